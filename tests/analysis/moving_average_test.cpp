/*
 * Tests the moving average. A window is primed with one value and then stepped one value at a
 * time, returning each mean; fillMovingAverage computes the whole line at once, and the two must
 * agree bit for bit. Priming fills entries 1 to 1300 and leaves entry 0 alone. Each step moves the
 * older entries down one place and puts the newest value at 1300. Lengths 0 and 1 give the values
 * themselves.
 */
#include "analysis/moving_average.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zorbelix {
namespace {

// Primes the window with `prime` and returns the mean after each step. Length 3 over 3, 6, 9, 12
// primed with 3 gives (3+3+3)/3 = 3, (3+3+6)/3 = 4, (3+6+9)/3 = 6 and (6+9+12)/3 = 9.
std::vector<float> stepThrough(float prime, const std::vector<float>& values, int length) {
    MovingAverageWindow window;
    primeMovingAverage(window, prime);
    std::vector<float> averages;
    for (const float value : values) averages.push_back(stepMovingAverage(window, length, value));
    return averages;
}

TEST(MovingAverage, WorkedExamples) {
    const struct Case {
        const char* name;
        int length;
        std::vector<float> values;
        std::vector<float> averages;
    } cases[] = {
        {"length 3 over 3, 6, 9, 12", 3, {3, 6, 9, 12}, {3, 4, 6, 9}},
        {"length 10 over 0, 10: the primed 0 counts nine times", 10, {0, 10}, {0, 1}},
        {"length 1: the values themselves", 1, {3, 6, 9}, {3, 6, 9}},
        {"length 0: the values themselves", 0, {3, 6, 9}, {3, 6, 9}},
        {"length 2", 2, {10, 20, 40}, {10, 15, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is primed with its first value, as the charts prime theirs.
        EXPECT_EQ(stepThrough(c.values.front(), c.values, c.length), c.averages);
        std::vector<float> filled(c.values.size());
        // The whole-line fill must give the same averages as stepping one value at a time.
        fillMovingAverage(c.values.front(), c.values, c.length, filled);
        EXPECT_EQ(filled, c.averages);
    }
}

TEST(MovingAverage, PrimingFillsEntriesOneToThirteenHundred) {
    MovingAverageWindow window;
    // Entry 0 is set beforehand, so the test can show that priming leaves it as it was.
    window.entries[0] = -1;
    primeMovingAverage(window, 7);
    EXPECT_EQ(window.entries[0], -1.0f);
    for (int i = 1; i <= 1300; ++i) ASSERT_EQ(window.entries[i], 7.0f) << i;
}

TEST(MovingAverage, StepMovesTheOlderEntriesDownByOne) {
    MovingAverageWindow window;
    primeMovingAverage(window, 1);
    stepMovingAverage(window, 3, 2);
    stepMovingAverage(window, 3, 3);
    // After priming with 1 and stepping 2 and 3, entries 1298 to 1300 hold 1, 2 and 3, newest
    // last.
    EXPECT_EQ(window.entries[1300], 3.0f);
    EXPECT_EQ(window.entries[1299], 2.0f);
    EXPECT_EQ(window.entries[1298], 1.0f);
}

// The whole-line average is the step-by-step one, bit for bit: each mean summed from its
// oldest entry to its newest in single precision, divided by the length.
TEST(MovingAverage, WholeLineEqualsStepByStepBitForBit) {
    // A fixed seed keeps the random prices the same on every run.
    std::mt19937 random(1984);
    std::uniform_real_distribution<float> price(0.01f, 500.0f);
    std::vector<float> values(1300);
    for (float& value : values) value = price(random);
    // The lengths run from 2 up to the full 1300 entries, and the counts run from one value up to
    // 1300, so short lines, long averages and a full window are all compared.
    for (const int length : {2, 3, 7, 8, 9, 17, 100, 650, 1300}) {
        for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{15},
                                    std::size_t{16}, std::size_t{37}, std::size_t{1300}}) {
            SCOPED_TRACE("length " + std::to_string(length) + ", n " + std::to_string(n));
            const std::vector<float> window(values.begin(), values.begin() + n);
            std::vector<float> filled(n);
            fillMovingAverage(window.front(), window, length, filled);
            ASSERT_EQ(filled, stepThrough(window.front(), window, length));
        }
    }
}

TEST(MovingAverage, SummingInOrderDiffersFromARunningSum) {
    // Why every mean is summed afresh: 1e8 + 1 is 1e8 in single precision, so a running
    // sum that later subtracts 1e8 again would have lost the 1 and give 0.5 here.
    const std::vector<float> values = {1e8f, 1, 1, 1};
    std::vector<float> filled(values.size());
    fillMovingAverage(values.front(), values, 2, filled);
    // Index 2 averages values 1 and 2 of the line, which are 1 and 1.
    EXPECT_EQ(filled[2], 1.0f);  // (1 + 1) / 2
    EXPECT_EQ(filled[3], 1.0f);
}

}  // namespace
}  // namespace zorbelix
