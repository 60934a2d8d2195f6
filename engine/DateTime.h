#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A local calendar date and time of day, to the second.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    DateTime() = default;
    DateTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
        : year(y), month(mo), day(d), hour(h), minute(mi), second(s) {}

    // Patterns use yyyy, MM, dd, HH, mm and ss; other characters stand as they are:
    // Format("yyyyMMdd") -> "20260315".
    std::string Format(const std::string& pattern) const;
    // Reads text that follows the pattern exactly (digits in every field, a real
    // calendar date); nullopt otherwise.
    static std::optional<DateTime> Parse(const std::string& text, const std::string& pattern);

    DateTime AddDays(int64_t days) const;
    DateTime AddSeconds(int64_t seconds) const;
    // Days since 1970-01-01 (negative before).
    int64_t DaysSinceEpoch() const;
    int64_t SecondsSinceEpoch() const;
    static DateTime FromSecondsSinceEpoch(int64_t seconds);
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;

    auto operator<=>(const DateTime&) const = default;
    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
