/*
 * Checks readSome against answers scripted by ScriptedCalls. It reads again only after EINTR and
 * returns the first other outcome: a byte count, 0 at the end of the file, or -1 with errno kept.
 * Each case checks the result, the errno, the bytes left in the buffer, and that no read is made
 * after the outcome.
 */
#include "host/read_some.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "scripted_calls.h"

namespace zorbelix {
namespace {

using testing::ScriptedCalls;

TEST(ReadSome, ReadsAgainAfterASignalAndPassesEverythingElseOn) {
    const struct Case {
        const char* name;
        std::vector<ScriptedCalls::Answer> answers;
        ssize_t result;
        int error;  // with a result of -1
    } cases[] = {
        {"all asked for", {{6, 0}}, 6, 0},
        {"fewer bytes than asked: no error, no second read", {{2, 0}}, 2, 0},
        {"the end of the file", {{0, 0}}, 0, 0},
        {"interrupted by signals, then bytes", {{-1, EINTR}, {-1, EINTR}, {3, 0}}, 3, 0},
        {"interrupted, then the end", {{-1, EINTR}, {0, 0}}, 0, 0},
        {"a read error", {{-1, EIO}}, -1, EIO},
        {"interrupted, then a read error", {{-1, EINTR}, {-1, EIO}}, -1, EIO},
        {"a descriptor with nothing for now: not waited on", {{-1, EAGAIN}}, -1, EAGAIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCalls operations(c.answers);
        char buffer[6] = {};
        const ssize_t result = readSome(operations, 3, buffer, sizeof buffer);
        // errno is taken straight after the call, before any gtest macro can change it.
        const int error = result < 0 ? errno : 0;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(error, c.error);
        // A -1 result counts as zero bytes. For the answer 3, ScriptedCalls fills the first three
        // of the six bytes with 'x', so the expected string is "xxx".
        const auto bytes = static_cast<std::size_t>(std::max<ssize_t>(result, 0));
        EXPECT_EQ(std::string(buffer, bytes), std::string(bytes, 'x'));
        // For example, the answers {EINTR, EINTR, 3} must be used up in exactly three reads.
        EXPECT_EQ(operations.callsMade(), c.answers.size()) << "no read after the outcome";
    }
}

}  // namespace
}  // namespace zorbelix
