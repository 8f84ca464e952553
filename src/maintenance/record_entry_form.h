#pragma once
// The record entry form: the one screen on which a record is typed. Six labelled fields
// on rows 10-20, each shown with a default, then "IS THE DATA CORRECT [Y/N]: " on row 23.
//
//   FieldTexts defaults{"12/12/26", "________", "________", "________", "________",
//                       "________"};
//   FieldTexts entered = enterRecord(machine, defaults);
//
// The caller sets activityText and shows the title banner first; the form uses rows 10-23
// and stays on the screen when it returns. Each field is checked as it is entered
// (maintenance/field_check.h): a refused one gets its message on row 22 from column 22
// and is asked again with its default shown; the message goes when a field is taken.

#include "platform/machine.h"
#include "storage/field_texts.h"

namespace zorbelix {

// Entered texts are at most 8 characters; a default may be longer (it is cut like a typed
// entry when taken).
//
// Shows the form with `defaults` and returns the six entries once the user accepts them
// (Y, y or Enter alone); N draws the form again with the same defaults and asks all six
// again; any other answer asks only the confirmation again. Each field is typed from
// column 47 of its row after "? " at columns 45-46, with a full-block cursor; Enter alone
// takes the default; an entry is cut to its first 8 characters and shown followed by
// blanks to the end of the row (at least 14), so the row shows exactly what is returned.
// The form is drawn afresh after N, the rest of each row wiped, and an earlier answer is
// wiped before the question is asked again. A function key pressed meanwhile unwinds out
// of here (FunctionKeyPressed).
FieldTexts enterRecord(Machine& machine, const FieldTexts& defaults);

}  // namespace zorbelix
