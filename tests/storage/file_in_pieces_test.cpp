#include "storage/file_in_pieces.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/program_failure.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

using testing::TempDirectory;

TEST(FileInPieces, GivesTheFileAPieceAtATimeWithoutMovingIt) {
    TempDirectory dir;
    std::string content;
    for (int i = 0; content.size() < 600 * 1024; ++i) content += std::to_string(i) + ",";
    dir.write("p.csv", content);
    FileInPieces file(dir.path() / "p.csv", realFileOperations());
    ASSERT_FALSE(file.missing());
    std::string& bytes = file.bytes();
    const char* start = bytes.data();
    int pieces = 0;
    while (file.readMore(bytes)) ++pieces;
    EXPECT_EQ(bytes, content);
    EXPECT_EQ(pieces, 3);  // 256 KiB each
    EXPECT_EQ(bytes.data(), start);
    EXPECT_FALSE(file.readMore(bytes));
}

TEST(FileInPieces, AMissingFileIsMissingAndADirectoryIsRefused) {
    TempDirectory dir;
    EXPECT_TRUE(FileInPieces(dir.path() / "none.csv", realFileOperations()).missing());
    try {
        FileInPieces file(dir.path(), realFileOperations());
        ADD_FAILURE() << "a directory was opened";
    } catch (const ProgramFailure& failure) {
        EXPECT_EQ(failure.number(), static_cast<int>(Failure::BadFileMode));
    }
}

}  // namespace
}  // namespace zorbelix
