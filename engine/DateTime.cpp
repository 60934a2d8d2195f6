/*
 * Converts between calendar fields, a count of days or seconds from 1970-01-01, and text.
 * Arithmetic goes through the count: AddDays calls AddSeconds, which flattens the date to seconds
 * and rebuilds it, so month and year carries need no code of their own. Format and Parse walk a
 * pattern with the same field table, and Parse alone checks ranges.
 */
#include "engine/DateTime.h"

#include <cstdio>

namespace engine {

namespace {
// Howard Hinnant's civil-date algorithms: exact for every proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Division truncates towards zero, so negative days are shifted first to round down to the
    // right 400-year era.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following calendar year, undoing the shift in
    // DaysFromCivil.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2) {
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        return leap ? 29 : 28;
    }
    return days[m - 1];
}

struct Field {
    const char* token;
    int width;
    int DateTime::*member;
};

const Field kFields[] = {
    {"yyyy", 4, &DateTime::year}, {"MM", 2, &DateTime::month},  {"dd", 2, &DateTime::day},
    {"HH", 2, &DateTime::hour},   {"mm", 2, &DateTime::minute}, {"ss", 2, &DateTime::second},
};

// Matching is case-sensitive, which tells MM (month) from mm (minute). The index must not be past
// the end of the pattern, or compare throws.
const Field* FieldAt(const std::string& pattern, size_t i) {
    for (const auto& f : kFields) {
        if (pattern.compare(i, std::char_traits<char>::length(f.token), f.token) == 0) return &f;
    }
    return nullptr;
}
}  // namespace

std::string DateTime::Format(const std::string& pattern) const {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        if (const Field* f = FieldAt(pattern, i)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%0*d", f->width, this->*(f->member));
            out += buf;
            i += static_cast<size_t>(f->width);
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(const std::string& text, const std::string& pattern) {
    // Fields the pattern leaves out keep their defaults: "HH:mm" gives a time on 1970-01-01.
    DateTime result;
    size_t t = 0;
    for (size_t i = 0; i < pattern.size();) {
        if (const Field* f = FieldAt(pattern, i)) {
            int value = 0;
            // Exactly width digits are taken, so adjacent fields need no separator: "20260315"
            // splits into 2026, 03 and 15.
            for (int k = 0; k < f->width; ++k, ++t) {
                if (t >= text.size() || text[t] < '0' || text[t] > '9') return std::nullopt;
                value = value * 10 + (text[t] - '0');
            }
            result.*(f->member) = value;
            i += static_cast<size_t>(f->width);
        } else {
            if (t >= text.size() || text[t] != pattern[i]) return std::nullopt;
            ++t;
            ++i;
        }
    }
    if (t != text.size()) return std::nullopt;
    // The month is checked before the day because DaysInMonth uses it as an array index.
    if (result.month < 1 || result.month > 12) return std::nullopt;
    if (result.day < 1 || result.day > DaysInMonth(result.year, result.month)) return std::nullopt;
    if (result.hour > 23 || result.minute > 59 || result.second > 59) return std::nullopt;
    return result;
}

int64_t DateTime::DaysSinceEpoch() const { return DaysFromCivil(year, month, day); }

int64_t DateTime::SecondsSinceEpoch() const {
    return DaysSinceEpoch() * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSecondsSinceEpoch(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // The remainder takes the sign of seconds, so times before 1970 borrow a day: -1 becomes day
    // -1 with 86399 left, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime r;
    CivilFromDays(days, r.year, r.month, r.day);
    r.hour = static_cast<int>(rest / 3600);
    r.minute = static_cast<int>(rest / 60 % 60);
    r.second = static_cast<int>(rest % 60);
    return r;
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds);
}

DateTime DateTime::AddDays(int64_t days) const { return AddSeconds(days * 86400); }

int DateTime::DayOfWeek() const {
    const int64_t d = DaysSinceEpoch();
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((d % 7) + 7 + 4) % 7);
}

}  // namespace engine
