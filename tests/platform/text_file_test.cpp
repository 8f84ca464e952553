#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>

namespace zorbelix {
namespace {

// The first stop at every place around the word and stretch boundaries, among bytes that
// differ from a stop only in their high bit or by one.
TEST(TextFile, LineLengthFindsTheFirstStopWherever) {
    for (const char stop : {'\r', '\n', endOfFileByte}) {
        for (const std::size_t at : {0, 1, 7, 8, 9, 15, 16, 62, 63, 64, 127, 128, 129, 300, 700}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(stop)) + " at " + std::to_string(at));
            std::string text;
            for (std::size_t i = 0; i < 800; ++i)
                text += static_cast<char>("\x8D\x8A\x9A\x0C\x0E\x19\x1B A"[i % 9]);
            text[at] = stop;
            text[at + 50] = '\n';  // a later stop never wins
            EXPECT_EQ(lineLength(text.data(), text.size()), at);
            EXPECT_EQ(lineLength(text.data(), at), at) << "no stop within the length";
        }
    }
    EXPECT_EQ(lineLength("", 0), 0u);
    EXPECT_EQ(lineLength("AB\r\nC", 5), 2u);
}

}  // namespace
}  // namespace zorbelix
