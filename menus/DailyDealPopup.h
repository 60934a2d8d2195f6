#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "progress/DailyRecord.h"
#include "ui_kit/Popup.h"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

// Today's daily deal: the day, the streak, today's best, this month's calendar with the stars of
// every day played, and the buttons to play it and to copy the result for sharing. Showing it
// never writes a file.
class DailyDealPopup : public Popup {
  public:
    enum class Next { Stay, Play };

    static constexpr int32_t CALENDAR_COLUMNS = 7;
    static constexpr int32_t CALENDAR_CELLS = 42;

    static DailyDealPopup* Build(engine::Node* layer);

    // Opens on the day the clock says, with the record as it is now.
    void OpenDailyDeal(const engine::DateTime& today, const DailyRecord& record);
    Next NextStep() const { return next_; }

    // What the card shows, for the tests.
    std::string DateText() const;
    std::string StreakText() const;
    std::string TodayText() const;
    // The calendar cell of that day of the month: its number shown, and its stars (-1: not played).
    int32_t StarsOfDay(int32_t day) const;

    void OnButtonDailyDealPlayClicked();
    void OnButtonDailyDealCopyClicked();
    void OnButtonDailyDealCloseClicked();

  private:
    struct Cell {
        engine::Node* node = nullptr;
        engine::Image* back = nullptr;
        engine::Label* number = nullptr;
        std::vector<engine::Image*> stars;
        int32_t day = 0;
        int32_t shownStars = -1;
    };

    engine::Label* date_ = nullptr;
    engine::Label* streak_ = nullptr;
    engine::Label* today_ = nullptr;
    engine::Label* playCaption_ = nullptr;
    std::vector<engine::Image*> todayStars_;
    std::vector<Cell> cells_;
    int32_t todayKey_ = 0;
    DailyResult todayResult_;
    Next next_ = Next::Stay;
};
