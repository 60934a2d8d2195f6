/*
 * Builds the daily deal card once, hidden, and refills it from the player's record on each
 * opening. Build creates a fixed grid of day cells and keeps pointers to the labels and pictures
 * that change; OpenDailyDeal writes the day, streak, stars and calendar into them. It also keeps a
 * copy of today's result, which the copy button later turns into a line for the clipboard. The
 * play and close buttons only note the next step and close the card: the caller learns the choice
 * from NextStep.
 */
#include "menus/DailyDealPopup.h"

#include <array>

#include "content/GameStatistics.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilder.h"
#include "progress/DailyDeal.h"
#include "ui_kit/MenuLayout.h"
#include "ui_kit/MenuServices.h"
#include "ui_kit/MenuUi.h"

using namespace engine;
using namespace MenuUi;

namespace {

const Color CELL_PLAYED{0.98f, 0.86f, 0.68f, 1};
const Color CELL_EMPTY{0.95f, 0.9f, 0.82f, 0.55f};
// Today's colour wins over the other two, whether or not the day has been played.
const Color CELL_TODAY{0.75f, 0.9f, 0.62f, 1};

const std::array<const char*, 12> MONTHS = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
// Indexed by DayOfWeek, so Sunday must stay first here although the calendar's own heads start on
// Monday.
const std::array<const char*, 7> WEEKDAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
// The calendar's week starts on Monday.
const std::array<const char*, 7> WEEK_HEADS = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// Counts the days between the first of this month and the first of the next, which takes care of
// leap years: February 2024 runs to 1 March and gives 29.
int32_t DaysInMonth(int32_t year, int32_t month) {
    const DateTime first(year, month, 1);
    // December has no month 13 to step to, so it counts to 1 January of the next year.
    const DateTime next = month == 12 ? DateTime(year + 1, 1, 1) : DateTime(year, month + 1, 1);
    return static_cast<int32_t>(next.DaysSinceEpoch() - first.DaysSinceEpoch());
}

}  // namespace

// The card must be built before OpenDailyDeal, which uses the labels and cells made here without
// testing them. It's left inactive until then.
DailyDealPopup* DailyDealPopup::Build(Node* layer) {
    namespace L = MenuLayout;
    Node* card = PopupCard(layer, "PanelDailyDeal", "Daily deal", L::DAILY_DEAL_CARD);
    auto* p = card->AddComponent<DailyDealPopup>();
    p->cancelable = false;
    p->date_ = AddLabel(card, "Date", "", TitleStyle(54, PURPLE_EDGE),
                        {.anchor = Anchor::Top, .offset = {0, -200}, .size = {820, 80}});
    p->streak_ = AddLabel(card, "Streak", "", BodyStyle(42, BROWN_TEXT),
                          {.anchor = Anchor::Top, .offset = {0, -275}, .size = {820, 60}});
    // Three stars centred on the card: i - 1 gives offsets of -110, 0 and 110.
    for (int i = 0; i < 3; ++i) {
        Image* star = UiBuilder::AddImage(
            card, "Today Star", "ui/star_empty",
            {.anchor = Anchor::Top, .offset = {(i - 1) * 110.0f, -360}, .size = {96, 96}});
        star->raycastTarget = false;
        p->todayStars_.push_back(star);
    }
    p->today_ = AddLabel(card, "Today", "", BodyStyle(40, BROWN_TEXT),
                         {.anchor = Anchor::Top, .offset = {0, -445}, .size = {820, 56}});
    const float cellW = L::DAILY_CELL_WIDTH, cellH = L::DAILY_CELL_HEIGHT;
    // The middle column's index, 3 for seven columns, so columns 0 to 6 spread evenly from -3 to 3
    // cell widths around the card's centre.
    const float middle = (CALENDAR_COLUMNS - 1) / 2.0f;
    for (int32_t c = 0; c < CALENDAR_COLUMNS; ++c) {
        AddLabel(card, "Week Day", WEEK_HEADS[static_cast<size_t>(c)], BodyStyle(34, BROWN_TEXT),
                 {.anchor = Anchor::Top,
                  .offset = {(static_cast<float>(c) - middle) * cellW, -L::DAILY_GRID_TOP + 40},
                  .size = {cellW, 50}});
    }
    // Six rows of seven are enough for any month: at worst six blank cells come before the first
    // and 31 days follow, 37 in all.
    for (int32_t i = 0; i < CALENDAR_CELLS; ++i) {
        // The remainder picks the column and the quotient the row: cell 9 is column 2, row 1, so
        // it sits one cell width left of the centre and one cell height below the first row.
        const float x = (static_cast<float>(i % CALENDAR_COLUMNS) - middle) * cellW;
        const float y = -L::DAILY_GRID_TOP - static_cast<float>(i / CALENDAR_COLUMNS) * cellH;
        Cell cell;
        // The pivot at the top edge makes y the top of the cell, and the 10 units taken off its
        // size leave a gap between neighbours.
        cell.node = UiBuilder::AddPanel(
            card, "Day Cell",
            {.anchor = Anchor::Top, .offset = {x, y}, .size = {cellW - 10, cellH - 10}, .pivot = {0.5f, 1}});
        cell.back = cell.node->AddComponent<Image>();
        cell.back->SetPicture("ui/round_rect");
        cell.back->SetBorder(20, 20, 20, 20);
        cell.back->raycastTarget = false;
        cell.number = AddLabel(cell.node, "Day", "", BodyStyle(34, BROWN_TEXT),
                               {.anchor = Anchor::Top, .offset = {0, -30}, .size = {cellW - 20, 44}});
        for (int s = 0; s < 3; ++s) {
            Image* star = UiBuilder::AddImage(
                cell.node, "Star", "ui/star_full",
                {.anchor = Anchor::Bottom, .offset = {(s - 1) * 30.0f, 24}, .size = {30, 30}});
            star->raycastTarget = false;
            cell.stars.push_back(star);
        }
        // Cells are stored in grid order, left to right and then down; OpenDailyDeal works out
        // each cell's day from its index.
        p->cells_.push_back(cell);
    }
    PillButton(card,
               ButtonDef{.name = "ButtonDailyDealCopy",
                         .picture = "ui/btn_blue",
                         .place = {.anchor = Anchor::Bottom, .offset = {-215, 110}, .size = {380, 140}},
                         .onClick = [p] { p->OnButtonDailyDealCopyClicked(); }},
               "Copy result", BLUE_EDGE);
    Button* play =
        PillButton(card,
                   ButtonDef{.name = "ButtonDailyDealPlay",
                             .picture = "ui/btn_green",
                             .place = {.anchor = Anchor::Bottom, .offset = {215, 110}, .size = {380, 140}},
                             .onClick = [p] { p->OnButtonDailyDealPlayClicked(); }},
                   "Play", GREEN_EDGE);
    // The caption is looked up by node name and used without a test, so the button's text node has
    // to be called "Label".
    p->playCaption_ = play->GetNode()->FindChild("Label")->GetComponent<Label>();
    CloseButton(card, "ButtonDailyDealClose", [p] { p->OnButtonDailyDealCloseClicked(); });
    card->SetActive(false);
    return p;
}

// Rewrites everything that depends on the day or the record, so the same card can be opened again
// after a game or on another day.
void DailyDealPopup::OpenDailyDeal(const DateTime& today, const DailyRecord& record) {
    // Clears the choice of the last opening, or an earlier Play would still be reported.
    next_ = Next::Stay;
    todayKey_ = DailyDeal::DateKey(today);
    const DailyResult* result = record.Of(todayKey_);
    // A copy, so the copy button doesn't depend on the record staying alive or unchanged while the
    // card is open. A day without a result gets a default one.
    todayResult_ = result ? *result : DailyResult{};
    date_->SetText(std::string(WEEKDAYS[static_cast<size_t>(today.DayOfWeek())]) + ", " +
                   std::to_string(today.day) + " " + MONTHS[static_cast<size_t>(today.month - 1)]);
    const int32_t streak = record.Streak(todayKey_);
    streak_->SetText(streak == 0   ? "Win today to start a streak!"
                     : streak == 1 ? "Streak: 1 day"
                                   : "Streak: " + std::to_string(streak) + " days");
    // Star i is full while i is below the count: with two stars, 0 and 1 are full and 2 is empty.
    for (size_t i = 0; i < todayStars_.size(); ++i)
        todayStars_[i]->SetPicture(static_cast<int32_t>(i) < todayResult_.stars ? "ui/star_full"
                                                                                : "ui/star_empty");
    if (todayResult_.stars > 0) {
        today_->SetText(todayResult_.bestMillis > 0
                            ? "Today's best: " + GameStatistics::FormatTime(todayResult_.bestMillis)
                            : "Won today!");
    } else {
        // A result without stars means today was tried but not won; no result at all means it
        // hasn't been played.
        today_->SetText(result ? "Not won yet: one more go?" : "A fresh deal for everyone today");
    }

    // A won day can be played again for a quicker time; its reward is already paid.
    if (playCaption_) playCaption_->SetText(todayResult_.stars > 0 ? "Play again" : "Play");

    // Monday-first weeks: the first of the month sits under its weekday.
    const int32_t lead = (DateTime(today.year, today.month, 1).DayOfWeek() + 6) % 7;
    const int32_t days = DaysInMonth(today.year, today.month);
    const std::vector<DailyResult> month = record.Month(today.year, today.month);
    for (int32_t i = 0; i < CALENDAR_CELLS; ++i) {
        Cell& cell = cells_[static_cast<size_t>(i)];
        // Cells before the first get zero or less. If the month starts on a Wednesday, DayOfWeek
        // is 3 and lead is (3 + 6) % 7 = 2, so cell 2 is day 1 and cells 0 and 1 stay blank.
        const int32_t day = i - lead + 1;
        const bool inMonth = day >= 1 && day <= days;
        cell.node->SetActive(inMonth);
        // Day 0 marks a blank cell, so StarsOfDay can't match a real day to a cell left over from
        // an earlier month.
        cell.day = inMonth ? day : 0;
        cell.shownStars = -1;
        if (!inMonth) continue;
        // The last two digits of a result's date are its day, and the list is already limited to
        // this month, so comparing days is enough.
        for (const DailyResult& played : month)
            if (played.date % 100 == day) cell.shownStars = played.stars;
        cell.number->SetText(std::to_string(day));
        // Zero stars still counts as played; only -1 leaves the day in the empty colour.
        cell.back->color = day == today.day ? CELL_TODAY : cell.shownStars >= 0 ? CELL_PLAYED : CELL_EMPTY;
        // With -1 or 0 stars no index is below the count, so every star of the cell is hidden.
        for (size_t s = 0; s < cell.stars.size(); ++s)
            cell.stars[s]->GetNode()->SetActive(static_cast<int32_t>(s) < cell.shownStars);
    }
    GetNode()->SetActive(true);
    Show();
}

std::string DailyDealPopup::DateText() const { return date_ ? date_->text : ""; }
std::string DailyDealPopup::StreakText() const { return streak_ ? streak_->text : ""; }
std::string DailyDealPopup::TodayText() const { return today_ ? today_->text : ""; }

// A day outside the month shown matches no cell and gives -1, the same answer as a day not played.
int32_t DailyDealPopup::StarsOfDay(int32_t day) const {
    for (const Cell& cell : cells_)
        if (cell.day == day) return cell.shownStars;
    return -1;
}

void DailyDealPopup::OnButtonDailyDealPlayClicked() {
    MenuServices::PlayButtonClicked();
    // Set before Close, so that whatever runs as the card closes already reads the choice.
    next_ = Next::Play;
    Close();
}

void DailyDealPopup::OnButtonDailyDealCopyClicked() {
    MenuServices::PlayButtonClicked();
    // Without a win there's nothing to share: the player gets a hint and the card stays open.
    if (todayResult_.stars <= 0) {
        MenuServices::ShowToastDialog("Win today's deal first, then copy your result!", 2);
        return;
    }
    const std::string line = DailyRecord::ShareLine(todayKey_, todayResult_.stars, todayResult_.bestMillis,
                                                    todayResult_.boostersUsed);
    MenuServices::ShowToastDialog(Clipboard::SetText(line) ? "Copied! Paste it anywhere to share."
                                                           : "Oops... The clipboard is out of reach.",
                                  2);
}

void DailyDealPopup::OnButtonDailyDealCloseClicked() {
    MenuServices::PlayButtonClicked();
    next_ = Next::Stay;
    Close();
}
