#pragma once
// The fitted value scale (--scale fit), beside the classic one of chart/chart_scale.h
// (multiples of 5, widened by a quarter): the axis fitted to the values with a round step
// (1, 2 or 5 times a power of ten) between its grid lines, labels with as many decimals as
// the step needs, each fitting its columns.
//
//   closes 11 .. 14, 10 intervals           -> 11 .. 16, step 0.5:  "11.0" ... "16.0"
//   prices about 0.0125 (0.0120 .. 0.0131)  -> 0.012 .. 0.014, step 0.0002: "0.0120" ...
//   changes -3.2 .. 2.7                     -> -4 .. 6, step 1:  "-4" ... "6"

#include <string>

#include "chart/chart_scale.h"

namespace zorbelix {

// Which scale a chart's value axis takes: the classic one (the default) or the fitted one.
enum class ScaleStyle { Classic, Fit };

struct FittedScale {
    ChartScale scale;  // axisMin = a multiple of step, axisMax = axisMin + intervals x step
    double step = 1;
    int decimals = 0;  // of the step: 0 for 5 or 500, 1 for 0.5, 4 for 0.0002
};

// The smallest round step for which `intervals` steps from the multiple of the step at or
// below the smallest value reach the largest. Equal values get a span of a tenth of their
// size (1 around zero), centred on them. A bound beyond +-1e30 or not finite gives the
// classic scale's widened bounds and a step of their span / intervals (at least 1).
FittedScale fittedScale(ChartScale range, int intervals);

// The label of `value` on a fitted scale of `step`, right-aligned in `width` characters:
// the value with the step's decimals ("-0" written as "0"); when that is wider than
// `width`, in thousands, millions or billions with K, M or G and the decimals the step
// needs in that unit (65000 of step 1000 in 4 columns -> " 65K", 2500000 of step 500000
// -> "2.5M").
std::string fittedLabel(double value, double step, int width);

}  // namespace zorbelix
