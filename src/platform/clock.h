#pragma once
// Time of day and date as the program shows them, from a clock tests can replace.

#include <chrono>
#include <string>

namespace zorbelix {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::string timeText() const = 0;  // "HH:MM:SS", 24-hour, seconds rounded
    virtual std::string dateText() const = 0;  // "MM-DD-YYYY"
    // How long until timeText() shows the next second (at most a second): a menu sleeps
    // that long in its key read, so that its clock changes on time with one wake a second.
    virtual std::chrono::milliseconds untilNextSecond() const = 0;
};

class SystemClock : public Clock {
  public:
    std::string timeText() const override;
    std::string dateText() const override;
    std::chrono::milliseconds untilNextSecond() const override;
};

// A clock that shows what it is told; advance() moves it on (tests of the menus' clock).
class FixedClock : public Clock {
  public:
    FixedClock(int hour = 9, int minute = 30, int second = 0, int month = 12, int day = 12,
               int year = 2026);
    void advance(int seconds);
    std::string timeText() const override;
    std::string dateText() const override;
    std::chrono::milliseconds untilNextSecond() const override { return std::chrono::seconds{1}; }

  private:
    long secondsOfDay_;
    int month_, day_, year_;
};

}  // namespace zorbelix
