#pragma once
// The box of ten function keys that both menus draw, rows 7-19 from column 12:
//
//                        ┌─────────────┐
//                        │  MAIN MENU  │            <- the 13-character title
//   ┌────┬───────────────┴──────┬────┬─┴────────────────────┐
//   │ F1 │ APPEND DATA          │ F2 │ MODIFY DATA          │
//   ├────┼──────────────────────┼────┼──────────────────────┤
//   ...                                                      (F3-F8 likewise)
//   │ F9 │ DELETE DATA          │ F10│ EXIT TO SYSTEM       │
//   └────┴──────────────────────┴────┴──────────────────────┘

#include <array>
#include <string_view>

#include "platform/screen.h"

namespace zorbelix {

// `title` is exactly the 13 characters inside the tab; each label at most 21 characters
// (a label cell is a blank and 21 characters).
void drawMenuBox(Screen& screen, std::string_view title,
                 const std::array<std::string_view, 10>& labels);

}  // namespace zorbelix
