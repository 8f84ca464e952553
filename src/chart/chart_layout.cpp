/*
 * Builds the two fixed layouts as values; any field left unset stays 0. The series plot runs down
 * to 199 - 28 = 171, 159 points high and 480 wide.
 */
#include "chart/chart_layout.h"

namespace zorbelix {

ChartLayout seriesLayout() {
    ChartLayout layout;
    layout.plotTop = 12;
    layout.bottomMargin = 28;
    layout.plotRight = 550;
    layout.plotLeft = 70;
    layout.baseY = 199;
    layout.volumePanelHeight = 30;
    layout.titleRow = 1;
    layout.subtitleRow = 25;
    layout.captionColumn = 80;
    layout.dateLabelRow = 23;
    layout.valueLabelColumn = 70;
    layout.firstDateLabelColumn = 5;
    layout.lowestValueLabelRow = 22;
    return layout;
}

// Differs from the series layout only in baseY, dateLabelRow, firstDateLabelColumn,
// lowestValueLabelRow and volumeLabelRow. plotBottom becomes 184 - 28 = 156, which leaves 30
// points below the prices for the volume panel.
ChartLayout compositeLayout() {
    ChartLayout layout;
    layout.plotTop = 12;
    layout.bottomMargin = 28;
    layout.plotRight = 550;
    layout.plotLeft = 70;
    layout.baseY = 184;
    layout.volumePanelHeight = 30;
    layout.titleRow = 1;
    layout.subtitleRow = 25;
    layout.captionColumn = 80;
    layout.dateLabelRow = 25;
    layout.valueLabelColumn = 70;
    layout.firstDateLabelColumn = 6;
    layout.lowestValueLabelRow = 20;
    layout.volumeLabelRow = 21;
    return layout;
}

}  // namespace zorbelix
