/*
 * Computes simple moving averages in two ways: a window that is primed once and stepped one value
 * at a time, and a batch fill over a span that puts length - 1 copies of a priming value in front.
 * Lengths of 1 or less pass the values through unchanged, and lengths above 1300 are capped.
 */
#include "analysis/moving_average.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zorbelix {

namespace {

constexpr int newestEntry = 1300;

int usableLength(int length) { return std::min(length, newestEntry); }

}  // namespace

void primeMovingAverage(MovingAverageWindow& window, float value) {
    std::fill(window.entries.begin() + 1, window.entries.end(), value);
}

float stepMovingAverage(MovingAverageWindow& window, int length, float value) {
    if (length <= 1) return value;
    const int m = usableLength(length);
    auto& entry = window.entries;
    // Moves the newest m entries one place toward the front, dropping the oldest, so the new value
    // can take the last place.
    for (int i = newestEntry - m; i <= newestEntry - 1; ++i) entry[i] = entry[i + 1];
    entry[newestEntry] = value;
    float sum = 0.0f;
    for (int i = newestEntry + 1 - m; i <= newestEntry; ++i) sum = sum + entry[i];
    return sum / static_cast<float>(m);
}

void fillMovingAverage(float prime, std::span<const float> values, int length,
                       std::span<float> averages) {
    const std::size_t count = std::min(values.size(), averages.size());
    if (length <= 1) {
        std::copy_n(values.begin(), count, averages.begin());
        return;
    }
    const auto m = static_cast<std::size_t>(usableLength(length));
    // line[m - 1 + k] is value k, the m - 1 entries before it the primed window; the mean
    // of position k sums line[k] .. line[k + m - 1] in that order.
    std::vector<float> line(m - 1, prime);
    line.insert(line.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    constexpr std::size_t lanes = 8;
    std::size_t k = 0;
    // Works on eight positions at once; each lane adds its entries in the same order as the loop
    // below, so the sums equal a one-at-a-time sum exactly.
    for (; k + lanes <= count; k += lanes) {
        float sums[lanes] = {};
        for (std::size_t i = 0; i < m; ++i) {
            const float* entries = line.data() + k + i;
            for (std::size_t lane = 0; lane < lanes; ++lane)
                sums[lane] = sums[lane] + entries[lane];
        }
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            averages[k + lane] = sums[lane] / static_cast<float>(m);
        }
    }
    for (; k < count; ++k) {
        float sum = 0.0f;
        for (std::size_t i = 0; i < m; ++i) sum = sum + line[k + i];
        averages[k] = sum / static_cast<float>(m);
    }
}

std::vector<float> movingAverageLine(std::span<const float> values, int length) {
    std::vector<float> averages(values.size());
    // An empty input gives an empty line; otherwise the first value primes the window.
    if (!values.empty()) fillMovingAverage(values.front(), values, length, averages);
    return averages;
}

}  // namespace zorbelix
