#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/RTTileMap.h"
#include "board_view/BoardViewBuilder.h"
#include "board_view/RTBaggedDataSource.h"
#include "board_view/RTLayerDataSource.h"
#include "board_view/RTTileDataSource.h"
#include "board_view/RTTileDataSourceComparer.h"
#include "board_view/RTTileMapDataSource.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TestEngine.h"
#include "engine/Time.h"
#include "engine/render/Texture.h"
#include "tests/board/BoardFixtures.h"

// A board shown by the real views on the test engine (simulated clock, 60 frames a second).
class BoardViewTest : public ::testing::Test {
  protected:
    static constexpr float SLOT = 1.28f;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::ClearHistory();
        for (int i = 0; i < 20; ++i)
            sprites.push_back(engine::Texture::Load("tiles/fruits/" + std::to_string(i)));
        controller = BoardViewBuilder::Build(engine.Root());
        tray = controller->BaggedView();
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    void Show(RTTileMap next) {
        board = std::move(next);
        controller->LoadTileMap(board, sprites);
        shown.clear();
        for (auto* view : controller->FlatTileMap())
            shown[{view->tileData->layerIndex, view->tileData->cellIndex}] = view;
        for (auto* view : tray->arrayTileDataSource)
            shown[{view->tileData->layerIndex, view->tileData->cellIndex}] = view;
    }

    // The view a tile had when the board was shown, wherever the tile is now.
    RTTileDataSource* View(int layer, int row, int column) const {
        auto it = shown.find({layer, column + row * 28});
        return it == shown.end() ? nullptr : it->second;
    }
    void Pick(int layer, int row, int column) {
        RTTileDataSource* view = View(layer, row, column);
        ASSERT_NE(view, nullptr);
        controller->OnUserClickOnTile(view);
    }

    engine::Vector2 SlotWorld(int slot) const {
        return tray->GetNode()->TransformPoint(tray->GetLocalPositionForIndex(slot));
    }
    static float X(const RTTileDataSource* view) { return view->GetNode()->WorldPosition().x; }

    // The free list must always be the views of the model's free tiles, each once.
    void ExpectFreeListMatchesBoard() const {
        std::set<const RTTileData*> listed;
        for (auto* view : controller->arrayUnlockedTiles) {
            EXPECT_TRUE(listed.insert(view->tileData.get()).second) << "listed twice";
            EXPECT_EQ(controller->ViewOf(view->tileData.get()), view);
        }
        std::set<const RTTileData*> model;
        for (const auto& tile : board.GetUnlockTiles()) model.insert(tile.get());
        EXPECT_EQ(listed, model);
    }

    std::string TrayLetters() const { return boardtest::Letters(board.baggedTiles.arrayTiles); }

    // Destroyed after the engine: the views point into it until their teardown.
    RTTileMap board;
    engine::TestEngine engine;
    TileSprites sprites;
    RTTileMapDataSource* controller = nullptr;
    RTBaggedDataSource* tray = nullptr;
    std::map<std::pair<int, int>, RTTileDataSource*> shown;
};
