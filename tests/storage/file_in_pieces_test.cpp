/*
 * Checks that FileInPieces hands a file over piece by piece into one string that never moves. It
 * also checks that what cannot be read whole is refused under the display name it was given rather
 * than the path.
 */
#include "storage/file_in_pieces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/disk.h"
#include "support/temp_directory.h"

namespace zorbelix {
namespace {

using testing::TempDirectory;

TEST(FileInPieces, GivesTheFileAPieceAtATimeWithoutMovingIt) {
    TempDirectory dir;
    std::string content;
    // About 600 KiB of counters: two full 256 KiB pieces and a partial third.
    for (int i = 0; content.size() < 600 * 1024; ++i) content += std::to_string(i) + ",";
    dir.write("p.csv", content);
    Expected<FileInPieces, FileRefusal> file =
        FileInPieces::open(dir.path() / "p.csv", "p.csv", realFileOperations());
    ASSERT_TRUE(file);
    std::string& bytes = file->bytes();
    const char* start = bytes.data();
    int pieces = 0;
    while (file->readMore(bytes)) ++pieces;
    EXPECT_EQ(bytes, content);
    EXPECT_EQ(pieces, 3);  // 256 KiB each
    // The string never reallocated, so its capacity covered the whole file before the first piece.
    EXPECT_EQ(bytes.data(), start);
    EXPECT_FALSE(file->readMore(bytes));
}

TEST(FileInPieces, WhatCannotBeReadWholeIsRefusedByName) {
    TempDirectory dir;
    dir.write("big.csv", "");
    // One byte past the limit, without writing the bytes.
    std::filesystem::resize_file(dir.path() / "big.csv", largestReadableFileBytes + 1);
    struct Case {
        const char* file;  // "": the directory itself
        FileRefusal::Reason reason;
    };
    for (const Case& c :
         {Case{"none.csv", FileRefusal::Missing}, Case{"", FileRefusal::NotAHistory},
          Case{"big.csv", FileRefusal::TooLarge}}) {
        const Expected<FileInPieces, FileRefusal> file =
            FileInPieces::open(dir.path() / c.file, "p.csv", realFileOperations());
        ASSERT_FALSE(file) << c.file;
        EXPECT_EQ(file.error().reason, c.reason) << c.file;
        // Each refusal names "p.csv", the second argument, not the path opened.
        EXPECT_EQ(file.error().file, "p.csv");
    }
}

}  // namespace
}  // namespace zorbelix
