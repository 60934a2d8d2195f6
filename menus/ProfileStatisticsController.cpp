/*
 * Shows the player's totals on the profile card and, in a second popup, the best time for each
 * level of one world. Build creates the labels and a fixed pool of grid cells for both, and
 * Refresh copies the totals into the labels. Opening the best times closes the profile first, then
 * has ShowWorld fill the grid before the popup appears; the arrow buttons call ShowWorld again
 * with a neighbouring index. worldIndex_ holds the world on show, and onBestTimesClosed is how the
 * owner learns that the second popup is gone.
 */
#include "menus/ProfileStatisticsController.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "content/GameLevelDataList.h"
#include "content/GameStatistics.h"
#include "content/GameWorld.h"
#include "content/GlobalData.h"
#include "content/RequestUrl.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "menus/MenuServices.h"
#include "menus/MenuUi.h"

using namespace engine;
using namespace MenuUi;

namespace {

const Color FAINT_TEXT{0.42f, 0.26f, 0.14f, 0.55f};
// Build places the cells with these two values and ShowWorld sizes the card with them, so both
// must use the same ones or the card's edge no longer fits the rows.
constexpr float TIME_GRID_TOP = 330;
constexpr float TIME_CELL_HEIGHT = 170;

// A catalogue that has not been loaded counts as zero worlds, which callers must check before
// using the count as a divisor.
int32_t WorldCount() {
    return GlobalData::gameWorldDataList
               ? static_cast<int32_t>(GlobalData::gameWorldDataList->dataList.size())
               : 0;
}

// The world's levels for reading only: the saved copy, else the shipped list. Browsing the
// times never writes a file.
std::optional<GameLevelDataList> LevelsToRead(const GameWorld& world) {
    // A saved list without levels counts as no saved list, so the shipped one is tried next.
    if (auto saved = world.LoadLocal(); saved && !saved->dataList.empty()) return std::move(*saved);
    std::optional<std::string> text = Resources::LoadText(RequestUrl::GetGameLevelUrl(world.worldID));
    if (!text) return std::nullopt;
    std::string error;
    // The parse message stays here; the caller learns only whether there is a list, and shows no
    // cells without one.
    return GameLevelDataList::FromJsonText(*text, &error);
}

// One figure: the value large, what it is beneath it.
Label* Figure(Node* card, const std::string& name, const std::string& caption, Vector2 pos) {
    // The value starts at zero and is returned for Refresh to fill; the caption never changes, so
    // its label is not kept.
    Label* value = Text(card, name, "0", 58, BROWN_TEXT, {0.5f, 1}, pos, {270, 74});
    Text(card, name + " Caption", caption, 32, FAINT_TEXT, {0.5f, 1}, {pos.x, pos.y - 66}, {270, 46});
    return value;
}

}  // namespace

ProfileStatisticsController* ProfileStatisticsController::Build(Node* profileCard, Node* layer) {
    // The component lives on the profile card, and the button lambdas below hold its pointer,
    // including those on the separate best-times card.
    auto* c = profileCard->AddComponent<ProfileStatisticsController>();
    c->panelProfile = profileCard;
    Title(profileCard, "Statistics Title", "Statistics", 50, ORANGE_EDGE, {0.5f, 1}, {0, -830}, {600, 76});
    const float left = -275, right = 275;
    c->lbGamesPlayed = Figure(profileCard, "Games Played", "Played", {left, -920});
    c->lbGamesWon = Figure(profileCard, "Games Won", "Wins", {0, -920});
    c->lbWinRate = Figure(profileCard, "Win Rate", "Win rate", {right, -920});
    c->lbCurrentStreak = Figure(profileCard, "Current Streak", "Streak", {left, -1080});
    c->lbBestStreak = Figure(profileCard, "Best Streak", "Best streak", {0, -1080});
    c->lbTilesCleared = Figure(profileCard, "Tiles Cleared", "Tiles cleared", {right, -1080});
    PillButton(profileCard, "ButtonBestTimes", "ui/btn_orange", "Best times", ORANGE_EDGE, {0.5f, 1},
               {0, -1260}, {440, 130}, [c] { c->OnButtonBestTimesClicked(); });

    Node* card = PopupCard(layer, "PanelBestTimes", "Best times", {900, 1420});
    c->panelBestTimes = card;
    RoundButton(card, "ButtonBestTimesPrevWorld", "ui/round_blue", "ui/ic_back", {0.5f, 1}, {-340, -220}, 110,
                [c] { c->OnButtonBestTimesPrevWorldClicked(); });
    RoundButton(card, "ButtonBestTimesNextWorld", "ui/round_blue", "ui/ic_play", {0.5f, 1}, {340, -220}, 110,
                [c] { c->OnButtonBestTimesNextWorldClicked(); });
    c->lbBestTimesWorld = Title(card, "World", "", 58, PURPLE_EDGE, {0.5f, 1}, {0, -220}, {520, 90});
    const float cellW = 190, cellH = TIME_CELL_HEIGHT;
    for (int32_t i = 0; i < MAX_TIME_CELLS; ++i) {
        // Centres the columns on the card: with four columns the offsets are -1.5, -0.5, 0.5 and
        // 1.5, times 200, giving -300, -100, 100 and 300. Dividing by 2.0f keeps the half that
        // integer division would lose.
        const float x = (static_cast<float>(i % TIME_COLUMNS) - (TIME_COLUMNS - 1) / 2.0f) * (cellW + 10);
        // Cells fill row by row: cell 5 is column 1 of row 1, so y is -330 - 170 = -500. The cell
        // itself is 16 shorter than the row step, which leaves the gap between rows.
        const float y = -TIME_GRID_TOP - static_cast<float>(i / TIME_COLUMNS) * cellH;
        Node* cell =
            UiBuilder::AddPanel(card, "Time Cell", {0.5f, 1}, {x, y}, {cellW, cellH - 16}, {0.5f, 1});
        Image* back = cell->AddComponent<Image>();
        back->SetPicture("ui/round_rect");
        back->SetBorder(24, 24, 24, 24);
        back->color = Color(0.98f, 0.86f, 0.68f, 1);
        back->raycastTarget = false;
        // The three arrays grow together, so one index means the same cell in each; ShowWorld
        // depends on that.
        c->arrayTimeCells.push_back(cell);
        c->arrayTimeLevels.push_back(
            Title(cell, "Level", "", 46, ORANGE_EDGE, {0.5f, 1}, {0, -40}, {cellW - 20, 64}));
        c->arrayTimeValues.push_back(
            Text(cell, "Time", "-", 40, BROWN_TEXT, {0.5f, 1}, {0, -108}, {cellW - 20, 52}));
    }
    RoundButton(card, "ButtonBestTimesClose", "ui/round_grey", "ui/ic_close", {1, 1}, {-30, -10}, 110,
                [c] { c->OnButtonBestTimesCloseClicked(); });
    card->SetActive(false);
    return c;
}

std::string ProfileStatisticsController::WinRateText(const GameStatistics& stats) {
    // With no games played there is no rate, so WinRatePercent is not asked for one.
    if (stats.gamesPlayed <= 0) return "-";
    return std::to_string(stats.WinRatePercent()) + "%";
}

void ProfileStatisticsController::Refresh() {
    const GameStatistics& stats = GlobalData::Statistics();
    // A label that was never built is skipped, so Refresh also works on a partly filled component.
    auto set = [](Label* label, const std::string& text) {
        if (label) label->text = text;
    };
    set(lbGamesPlayed, std::to_string(stats.gamesPlayed));
    set(lbGamesWon, std::to_string(stats.gamesWon));
    set(lbWinRate, WinRateText(stats));
    set(lbCurrentStreak, std::to_string(stats.currentStreak));
    set(lbBestStreak, std::to_string(stats.bestStreak));
    set(lbTilesCleared, std::to_string(stats.totalTilesCleared));
}

void ProfileStatisticsController::ShowWorld(int32_t worldIndex) {
    const int32_t count = WorldCount();
    // With no worlds the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; hence the separate case.
    worldIndex_ = count == 0 ? 0 : std::clamp(worldIndex, 0, count - 1);
    GameWorld* world = GlobalData::GetWorldAtIndex(worldIndex_);
    if (lbBestTimesWorld) lbBestTimesWorld->text = world ? world->title : "";
    std::optional<GameLevelDataList> levels = world ? LevelsToRead(*world) : std::nullopt;
    const GameStatistics& stats = GlobalData::Statistics();
    // The card ends below the last row in use.
    const size_t shown = levels ? std::min(levels->dataList.size(), arrayTimeCells.size()) : 0;
    // Rounds up to whole rows: 9 levels give (9 + 3) / 4 = 3 rows and a card height of 330 + 510 +
    // 50 = 890. With no levels one row's height is kept, so the card does not shrink to its
    // heading.
    const size_t rows = std::max<size_t>(1, (shown + TIME_COLUMNS - 1) / TIME_COLUMNS);
    if (auto* rect = panelBestTimes ? panelBestTimes->GetComponent<RectTransform>() : nullptr)
        rect->sizeDelta.y = TIME_GRID_TOP + static_cast<float>(rows) * TIME_CELL_HEIGHT + 50;
    for (size_t i = 0; i < arrayTimeCells.size(); ++i) {
        // Levels exist only when the world was found, so world can be used without a check once a
        // cell is in use. Levels past the last cell are not shown.
        const bool used = levels && i < levels->dataList.size();
        if (arrayTimeCells[i]->ActiveSelf() != used) arrayTimeCells[i]->SetActive(used);
        // A hidden cell keeps its old text, which is overwritten before the cell is used again.
        if (!used) continue;
        const GameLevel& level = levels->dataList[i];
        const LevelBestTime* best = stats.BestTimeOf(world->worldID, level.levelID);
        arrayTimeLevels[i]->text = level.title;
        arrayTimeValues[i]->text = best ? GameStatistics::FormatTime(best->bestMillis) : "-";
    }
}

void ProfileStatisticsController::OnButtonBestTimesClicked() {
    MenuServices::PlayButtonClicked();
    // The rest waits until the profile has closed. The grid is filled before the card is
    // activated, so the previous world's times do not appear first.
    MenuServices::ClosePopup(panelProfile, [this] {
        // The world the player has reached, to begin with.
        ShowWorld(std::max(GlobalData::GetConfigGameWorldIndex(), 0));
        if (panelBestTimes) panelBestTimes->SetActive(true);
        MenuServices::ShowPopup(panelBestTimes);
    });
}

void ProfileStatisticsController::OnButtonBestTimesPrevWorldClicked() {
    MenuServices::PlayButtonClicked();
    const int32_t count = WorldCount();
    // Adding count before the modulo keeps the value from going negative: from world 0 of 5 it
    // gives 4, the last one. The check keeps an empty catalogue from dividing by zero.
    if (count > 0) ShowWorld((worldIndex_ + count - 1) % count);
}

void ProfileStatisticsController::OnButtonBestTimesNextWorldClicked() {
    MenuServices::PlayButtonClicked();
    const int32_t count = WorldCount();
    // Wraps the other way: from world 4 of 5 the result is 0.
    if (count > 0) ShowWorld((worldIndex_ + 1) % count);
}

void ProfileStatisticsController::OnButtonBestTimesCloseClicked() {
    MenuServices::PlayButtonClicked();
    // The callback is optional; without it the popup closes and nothing follows.
    MenuServices::ClosePopup(panelBestTimes, [this] {
        if (onBestTimesClosed) onBestTimesClosed();
    });
}
