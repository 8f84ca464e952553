#pragma once
// The moving average of the chart lines: the mean of the newest `length` values, the
// window primed with the first value so that the first points lean towards it.
//
//   MovingAverageWindow window;
//   primeMovingAverage(window, 3);
//   stepMovingAverage(window, 3, 3);   // 3
//   stepMovingAverage(window, 3, 6);   // (3 + 3 + 6) / 3 = 4
//   stepMovingAverage(window, 3, 9);   // 6
//   stepMovingAverage(window, 3, 12);  // 9
//
// Single precision: each mean is summed from the oldest entry of its window to the
// newest, starting from 0, then divided by the length. A running sum would be faster but
// rounds differently and moves points, so every mean is summed afresh.

#include <array>
#include <span>
#include <vector>

namespace zorbelix {

// Entries 0..1300; entry 1300 holds the newest value. Only the newest `length` entries
// (at most 650 by the analysis menu, at most 1300 here) are read; entry 0 never is.
struct MovingAverageWindow {
    std::array<float, 1301> entries{};
};

// Entries 1..1300 become `value`.
void primeMovingAverage(MovingAverageWindow& window, float value);

// Pushes `value` (the older entries move down one) and returns the mean of the newest
// `length` entries. A length of 1 or less returns `value` unchanged; one above 1300 is
// taken as 1300.
float stepMovingAverage(MovingAverageWindow& window, int length, float value);

// The same means for a whole line at once, bit for bit what primeMovingAverage(prime)
// followed by stepMovingAverage(values[k]) for k = 0, 1, ... gives: averages[k] is
// (((0 + x(k - length + 1)) + ...) + x(k)) / length with x(j) = prime for j < 0. Several
// means are summed side by side (each in its own order) so that a 1300-period line with
// a 650-period average costs well under a millisecond. `averages` has room for `values`.
void fillMovingAverage(float prime, std::span<const float> values, int length,
                       std::span<float> averages);

// The moving-average line of a chart: fillMovingAverage primed with the oldest of
// `values`, one mean per value (none for no values). {3, 6, 9, 12} with length 3 gives
// {3, 4, 6, 9}.
std::vector<float> movingAverageLine(std::span<const float> values, int length);

}  // namespace zorbelix
