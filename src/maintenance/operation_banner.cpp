/*
 * Draws the title banner from the file's shown name, the activity text and the table's current
 * record count.
 */
#include "maintenance/operation_banner.h"

#include "ui/title_banner.h"

namespace zorbelix {

void showOperationBanner(Screen& screen, const OpenHistory& history,
                         std::string_view activityText) {
    showTitleBanner(screen, {history.file.shownName(), activityText, history.table.recordCount});
}

}  // namespace zorbelix
