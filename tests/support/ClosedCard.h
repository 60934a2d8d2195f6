#pragma once

#include "engine/Node.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"

namespace testsupport {

// A closed popup's card as large as the game's, with a button, an icon and a title: what the
// work made ahead of an opening has to read and rasterise.
struct ClosedCard {
    void BuildCard(engine::Node* parent) {
        using namespace engine;
        card = UiBuilder::AddPanel(parent, "Card", {0.5f, 0.5f}, {0, 0}, {820, 1080});
        face = card->AddComponent<Image>();
        face->SetPicture("ui/panel");
        face->SetBorder(60, 60, 60, 60);
        button = UiBuilder::AddImage(card, "Button", "ui/btn_green", {0.5f, 0}, {0, 100}, {560, 150});
        icon = UiBuilder::AddImage(card, "Icon", "ui/ic_close", {1, 1}, {-60, -60}, {66, 66});
        title = UiBuilder::AddLabel(card, "Title", "PAUSED", "fonts/CherryBomb-Regular", 66,
                                    Color(1, 1, 1, 1), {0.5f, 1}, {0, -60}, {600, 110});
        card->localScale = {0, 0};
        card->SetActive(false);
    }
    bool AllRead() const {
        return face->texture->IsPrepared() && button->texture->IsPrepared() && icon->texture->IsPrepared();
    }

    engine::Node* card = nullptr;
    engine::Image* face = nullptr;
    engine::Image* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Label* title = nullptr;
};

}  // namespace testsupport
