#pragma once
// The failure number a call ends with: 0 when it throws no ProgramFailure.
//
//   EXPECT_EQ(failureOf([&] { disk.openForInput("NONE"); }), 53);

#include <functional>

#include "platform/program_failure.h"

namespace zorbelix::testing {

inline int failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const ProgramFailure& failure) {
        return failure.number();
    }
    return 0;
}

}  // namespace zorbelix::testing
