/*
 * Builds a popup card with a fixed grid of 24 reusable cells and fills it with the level titles
 * and best times of one world. Build creates the nodes once and leaves the card inactive;
 * OpenBestTimes fills it through ShowWorld and then shows it. The two arrows call ShowWorld again
 * with a wrapped index. Each call reads the level list afresh and looks the times up in the
 * player's statistics, so the cells hold nothing but texts.
 */
#include "menus/BestTimesPopup.h"

#include <algorithm>
#include <optional>

#include "content/GameLevelDataList.h"
#include "content/GameStatistics.h"
#include "content/GameWorld.h"
#include "content/PlayerProgress.h"
#include "content/RequestUrl.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

namespace {

const Color CELL_COLOR{0.98f, 0.86f, 0.68f, 1};

// A missing catalogue counts as zero worlds, which callers test before they clamp or take a
// remainder.
int32_t WorldCount(PlayerProgress& playerProgress) {
    return playerProgress.gameWorldDataList
               ? static_cast<int32_t>(playerProgress.gameWorldDataList->dataList.size())
               : 0;
}

// The world's levels for reading only: the saved copy, else the shipped list.
std::optional<GameLevelDataList> LevelsToRead(PlayerProgress& playerProgress, const GameWorld& world) {
    // An empty saved list is treated like a missing one, so the shipped list is read instead.
    if (auto saved = world.LoadLocal(playerProgress); saved && !saved->dataList.empty())
        return std::move(*saved);
    std::optional<std::string> text = Resources::LoadText(RequestUrl::GetGameLevelUrl(world.worldID));
    // Without a list ShowWorld hides every cell and keeps the card one row tall.
    if (!text) return std::nullopt;
    std::string error;
    return GameLevelDataList::FromJsonText(*text, &error);
}

}  // namespace

BestTimesPopup* BestTimesPopup::Build(Node* layer, PlayerProgress& playerProgress) {
    namespace L = MenuLayout;
    Node* card = PopupCard(layer, "PanelBestTimes", "Best times", L::BEST_TIMES_CARD);
    auto* p = card->AddComponent<BestTimesPopup>(playerProgress);
    p->cancelable = false;
    UiBuilder::AddButton(card, RoundButtonDef("ButtonBestTimesPrevWorld", "ui/round_blue", "ui/ic_back",
                                              L::Round(Anchor::Top, {-340, -220}, 110),
                                              [p] { p->OnButtonBestTimesPrevWorldClicked(); }));
    // One arrow shape both ways: the next world's is the previous one's turned round.
    Button* next =
        UiBuilder::AddButton(card, RoundButtonDef("ButtonBestTimesNextWorld", "ui/round_blue", "ui/ic_back",
                                                  L::Round(Anchor::Top, {340, -220}, 110),
                                                  [p] { p->OnButtonBestTimesNextWorldClicked(); }));
    next->GetNode()->FindChild("Icon")->localRotation = 180;
    p->lbBestTimesWorld_ = AddLabel(card, "World", "", TitleStyle(58, PURPLE_EDGE),
                                    {.anchor = Anchor::Top, .offset = {0, -220}, .size = {520, 90}});
    const float cellW = L::TIME_CELL_WIDTH, cellH = L::TIME_CELL_HEIGHT;
    // The grid's centre in column units: (4 - 1) / 2 = 1.5, so the columns stand at -1.5, -0.5,
    // 0.5 and 1.5 steps from the card's middle.
    const float middle = (TIME_COLUMNS - 1) / 2.0f;
    for (int32_t i = 0; i < MAX_TIME_CELLS; ++i) {
        const float x = (static_cast<float>(i % TIME_COLUMNS) - middle) * (cellW + L::TIME_CELL_GAP);
        // Integer division gives the row: cell 5 lands in row 1, column 1. Lower rows have a more
        // negative y.
        const float y = -L::TIME_GRID_TOP - static_cast<float>(i / TIME_COLUMNS) * cellH;
        // The pivot on the top edge makes y the cell's top, and the 16 taken off the height leaves
        // a gap between rows.
        Node* node = UiBuilder::AddPanel(
            card, "Time Cell",
            {.anchor = Anchor::Top, .offset = {x, y}, .size = {cellW, cellH - 16}, .pivot = {0.5f, 1}});
        Image* back = node->AddComponent<Image>();
        back->SetPicture("ui/round_rect");
        back->SetBorder(24, 24, 24, 24);
        back->color = CELL_COLOR;
        back->raycastTarget = false;
        Cell cell{.node = node};
        cell.level = AddLabel(node, "Level", "", TitleStyle(46, ORANGE_EDGE),
                              {.anchor = Anchor::Top, .offset = {0, -40}, .size = {cellW - 20, 64}});
        cell.time = AddLabel(node, "Time", "-", BodyStyle(40, BROWN_TEXT),
                             {.anchor = Anchor::Top, .offset = {0, -108}, .size = {cellW - 20, 52}});
        // Stored in reading order, so a cell's index is also the index of its level in the world's
        // list.
        p->cells_.push_back(cell);
    }
    CloseButton(card, "ButtonBestTimesClose", [p] { p->OnButtonBestTimesCloseClicked(); });
    card->SetActive(false);
    return p;
}

void BestTimesPopup::OpenBestTimes(int32_t worldIndex) {
    // Filled before the card is activated, so it does not come up with the texts of the world
    // shown last.
    ShowWorld(worldIndex);
    GetNode()->SetActive(true);
    Show();
}

void BestTimesPopup::ShowWorld(int32_t worldIndex) {
    const int32_t count = WorldCount(playerProgress);
    // std::clamp needs a lower bound no greater than the upper one. With no worlds the upper bound
    // would be -1, so that case is set to 0 apart.
    worldIndex_ = count == 0 ? 0 : std::clamp(worldIndex, 0, count - 1);
    GameWorld* world = playerProgress.GetWorldAtIndex(worldIndex_);
    lbBestTimesWorld_->text = world ? world->title : "";
    std::optional<GameLevelDataList> levels = world ? LevelsToRead(playerProgress, *world) : std::nullopt;
    const GameStatistics& stats = playerProgress.Statistics();
    // The card ends below the last row in use.
    const size_t shown = levels ? std::min(levels->dataList.size(), cells_.size()) : 0;
    // Rounds up to whole rows, with at least one: 9 levels give (9 + 3) / 4 = 3 rows, no levels
    // give 1. Levels beyond the cells add no rows.
    const size_t rows = std::max<size_t>(1, (shown + TIME_COLUMNS - 1) / TIME_COLUMNS);
    if (auto* rect = GetNode()->GetComponent<RectTransform>())
        rect->sizeDelta.y = MenuLayout::TIME_GRID_TOP +
                            static_cast<float>(rows) * MenuLayout::TIME_CELL_HEIGHT +
                            MenuLayout::TIME_GRID_FOOT;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const bool used = levels && i < levels->dataList.size();
        if (cells_[i].node->ActiveSelf() != used) cells_[i].node->SetActive(used);
        // A hidden cell keeps the texts of the last world that used it, so LevelText and TimeText
        // are current only while CellShown is true.
        if (!used) continue;
        const GameLevel& level = levels->dataList[i];
        // Here world cannot be null, since levels holds a value only when a world was found.
        const LevelBestTime* best = stats.BestTimeOf(world->worldID, level.levelID);
        cells_[i].level->text = level.title;
        cells_[i].time->text = best ? GameStatistics::FormatTime(best->bestMillis) : "-";
    }
}

std::string BestTimesPopup::WorldTitle() const { return lbBestTimesWorld_->text; }
bool BestTimesPopup::CellShown(size_t cell) const {
    return cell < cells_.size() && cells_[cell].node->ActiveSelf();
}
std::string BestTimesPopup::LevelText(size_t cell) const {
    return cell < cells_.size() ? cells_[cell].level->text : std::string();
}
std::string BestTimesPopup::TimeText(size_t cell) const {
    return cell < cells_.size() ? cells_[cell].time->text : std::string();
}

void BestTimesPopup::OnButtonBestTimesPrevWorldClicked() {
    MenuServices::PlayButtonClicked();
    const int32_t count = WorldCount(playerProgress);
    // Adding count first keeps the dividend from going negative: with 5 worlds, index 0 gives (0 +
    // 5 - 1) % 5 = 4, the last one. The test on count also avoids a remainder by zero.
    if (count > 0) ShowWorld((worldIndex_ + count - 1) % count);
}

void BestTimesPopup::OnButtonBestTimesNextWorldClicked() {
    MenuServices::PlayButtonClicked();
    const int32_t count = WorldCount(playerProgress);
    // Wraps at the end: with 5 worlds, index 4 gives 5 % 5 = 0.
    if (count > 0) ShowWorld((worldIndex_ + 1) % count);
}

void BestTimesPopup::OnButtonBestTimesCloseClicked() {
    MenuServices::PlayButtonClicked();
    Close();
}
