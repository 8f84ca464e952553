#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace zorbelix {

namespace {

constexpr long secondsPerDay = 24L * 60 * 60;

std::string twoDigits(long value) {
    char text[24];  // room for any long
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

std::string timeOfDayText(long secondsOfDay) {
    return twoDigits(secondsOfDay / 3600) + ":" + twoDigits(secondsOfDay / 60 % 60) + ":" +
           twoDigits(secondsOfDay % 60);
}

std::string calendarDateText(int month, int day, int year) {
    char text[40];  // room for any int, so that the compiler sees no truncation
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
    return text;
}

// Local time now; `roundedToSecond` moves half a second on first, so that the seconds
// shown are rounded to the nearest rather than cut.
std::tm localNow(bool roundedToSecond) {
    using namespace std::chrono;
    auto now = system_clock::now();
    if (roundedToSecond) now += milliseconds(500);
    const std::time_t seconds = system_clock::to_time_t(time_point_cast<std::chrono::seconds>(now));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

std::string SystemClock::timeText() const {
    const std::tm local = localNow(true);
    return timeOfDayText(local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec);
}

std::string SystemClock::dateText() const {
    const std::tm local = localNow(false);
    return calendarDateText(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

// The seconds shown are rounded: the text changes at each half second of the system clock.
// A few milliseconds more, so that the wake comes after the change, not just before it.
std::chrono::milliseconds SystemClock::untilNextSecond() const {
    using namespace std::chrono;
    constexpr milliseconds margin{3};
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    const milliseconds intoSecond = (sinceEpoch + milliseconds(500)) % seconds(1);
    return seconds(1) - intoSecond + margin;
}

FixedClock::FixedClock(int hour, int minute, int second, int month, int day, int year)
    : secondsOfDay_(hour * 3600L + minute * 60L + second), month_(month), day_(day), year_(year) {}

// Moves the time on (or back, for a negative count); passing midnight changes the date.
void FixedClock::advance(int seconds) {
    using namespace std::chrono;
    long total = secondsOfDay_ + seconds;
    long dayShift = total / secondsPerDay;
    total %= secondsPerDay;
    if (total < 0) {
        total += secondsPerDay;
        --dayShift;
    }
    secondsOfDay_ = total;
    if (dayShift != 0) {
        const year_month_day date{sys_days{year{year_} / month{static_cast<unsigned>(month_)} /
                                           day{static_cast<unsigned>(day_)}} +
                                  days{dayShift}};
        year_ = static_cast<int>(date.year());
        month_ = static_cast<int>(static_cast<unsigned>(date.month()));
        day_ = static_cast<int>(static_cast<unsigned>(date.day()));
    }
}

std::string FixedClock::timeText() const { return timeOfDayText(secondsOfDay_); }

std::string FixedClock::dateText() const { return calendarDateText(month_, day_, year_); }

}  // namespace zorbelix
