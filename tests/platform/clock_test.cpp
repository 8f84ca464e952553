/*
 * Tests the two clocks. A FixedClock reports a time and a date it is given and can be moved by a
 * signed number of seconds. A SystemClock reads the real local time. The fixed cases check the
 * HH:MM:SS and MM-DD-YYYY texts and the carry through hours, days, months, years and a leap day,
 * both forwards and backwards. The system clock can only be checked for the shape of its texts and
 * against the C library's own reading of today's local date.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

namespace zorbelix {
namespace {

TEST(FixedClockTest, ShowsWhatItIsTold) {
    // The default clock has a standard moment. The six-argument form takes hour, minute, second,
    // month, day and year in that order, so 1, 2 shows as 01-02.
    const FixedClock standard;
    EXPECT_EQ(standard.timeText(), "09:30:00");
    EXPECT_EQ(standard.dateText(), "12-12-2026");
    const FixedClock morning(7, 5, 3, 1, 2, 1999);
    EXPECT_EQ(morning.timeText(), "07:05:03");
    EXPECT_EQ(morning.dateText(), "01-02-1999");
}

TEST(FixedClockTest, AdvanceMovesTimeAndDate) {
    struct Case {
        const char* what;
        FixedClock start;
        int seconds;
        const char* time;
        const char* date;
    };
    const Case cases[] = {
        {"one second", FixedClock(9, 30, 0, 12, 12, 2026), 1, "09:30:01", "12-12-2026"},
        {"into the next hour", FixedClock(9, 59, 59, 12, 12, 2026), 1, "10:00:00", "12-12-2026"},
        {"past midnight and the year", FixedClock(23, 59, 59, 12, 31, 2026), 1, "00:00:00",
         "01-01-2027"},
        {"onto a leap day", FixedClock(23, 0, 0, 2, 28, 2028), 3600, "00:00:00", "02-29-2028"},
        {"two days on", FixedClock(12, 0, 0, 3, 1, 2027), 2 * 86400, "12:00:00", "03-03-2027"},
        {"backwards over midnight", FixedClock(0, 0, 0, 3, 1, 2027), -1, "23:59:59", "02-28-2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy gives each case a fresh clock, because advance changes the clock it is called
        // on.
        FixedClock clock = c.start;
        clock.advance(c.seconds);
        EXPECT_EQ(clock.timeText(), c.time);
        EXPECT_EQ(clock.dateText(), c.date);
    }
}

TEST(SystemClockTest, TextsHaveTheirShape) {
    const SystemClock clock;
    const std::string time = clock.timeText();
    const std::string date = clock.dateText();
    // Only the shape can be checked, since the time moves: hours 00 to 23, minutes and seconds 00
    // to 59.
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(([01]\d|2[0-3]):[0-5]\d:[0-5]\d)"))) << time;
    EXPECT_TRUE(
        std::regex_match(date, std::regex(R"((0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])-\d{4})")))
        << date;
}

// Reads the local date independently, through localtime_r and strftime, in the same month-day-year
// order that dateText uses; the ten characters and the NUL fit in 16.
std::string localDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

TEST(SystemClockTest, DateIsTodaysLocalDate) {
    const SystemClock clock;
    // The local date is read before and after the clock. If the two readings differ, midnight fell
    // between them and the clock's answer cannot be judged, so the test tries once more. If the
    // second try also straddles midnight, the test ends without a check.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string before = localDate();
        const std::string date = clock.dateText();
        if (localDate() != before) continue;  // midnight passed meanwhile: ask again
        EXPECT_EQ(date, before);
        return;
    }
}

}  // namespace
}  // namespace zorbelix
