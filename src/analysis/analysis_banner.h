#pragma once
// The title banner of the analysis screens: the file in use, its record count and what
// the screen is doing.

#include <string_view>

#include "platform/screen.h"
#include "storage/open_history.h"
#include "ui/title_banner.h"

namespace zorbelix {

// showTitleBanner with currentFileName, `activityText` ("" on the menu and the charts'
// messages) and recordCount.
inline void showAnalysisBanner(Screen& screen, const OpenHistory& history,
                               std::string_view activityText) {
    showTitleBanner(screen, {history.file.shownName(), activityText, history.table.recordCount});
}

}  // namespace zorbelix
