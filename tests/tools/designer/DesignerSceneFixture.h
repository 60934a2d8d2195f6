/*
 * Runs designer scenes without a window and gives tests helpers to open a scene, find nodes by
 * name and press buttons. The designer's options are shared by the whole process, so they are
 * reset both before and after each test.
 */
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "tests/engine/render/RenderFixture.h"
#include "tools/designer/DesignerOptions.h"
#include "tools/designer/DesignerScenes.h"

// The designer's scenes on the headless engine, with a temporary data folder and maps folder.
class DesignerSceneFixture : public RenderFixture {
  protected:
    // The base comes first because it sets up the engine that provides the temporary folder, and
    // mapsDir is built from that folder.
    void SetUp() override {
        RenderFixture::SetUp();
        data = engine_.UseTempDataFolder();
        DesignerOptions::Current() = DesignerOptions{};
        DesignerOptions::Current().mapsDir = data + "/maps";
        DesignerScenes::RegisterAll();
    }
    void TearDown() override {
        DesignerOptions::Current() = DesignerOptions{};
        RenderFixture::TearDown();
    }

    void Open(const std::string& scene) {
        ASSERT_TRUE(engine::Scenes::Load(scene));
        Step(2);
    }

    // Searches depth first and returns the first match, or null; with repeated names the earliest
    // in the tree wins.
    static engine::Node* Find(engine::Node* node, const std::string& name) {
        if (node->name == name) return node;
        for (size_t i = 0; i < node->ChildCount(); ++i) {
            if (engine::Node* found = Find(node->Child(i), name)) return found;
        }
        return nullptr;
    }
    template <class T>
    T* Get(const std::string& name) {
        engine::Node* node = Find(Root(), name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // What `press NAME` does in a script.
    void Press(const std::string& name) {
        auto* button = Get<engine::Button>(name);
        ASSERT_NE(button, nullptr) << name;
        button->Click();
        Step();
    }

    std::string data;
};
