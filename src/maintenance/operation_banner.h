#pragma once
// The banner an operation on the history file starts its screen with.

#include <string_view>

#include "platform/screen.h"
#include "storage/open_history.h"

namespace zorbelix {

// showTitleBanner with the file's name, `activityText` and the table's record count.
void showOperationBanner(Screen& screen, const OpenHistory& history, std::string_view activityText);

}  // namespace zorbelix
