#pragma once
// A whole program on the test machine (support/test_machine.h), for the tests of the top
// layer and of the operations that still take the session state.
//
//   TestProgram t;
//   t.keys.type("XYZ\r");
//   t.dir.write("XYZ.STK", "...");
//   selectStockFile(t.program);
//   EXPECT_EQ(t.screen.rowText(12), ...);

#include "app/program.h"
#include "support/history_named.h"
#include "support/test_machine.h"

namespace zorbelix::testing {

struct TestProgram : TestMachine {
    Program program{machine};
};

}  // namespace zorbelix::testing
