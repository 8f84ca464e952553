// The storage code's line reader against the disk's, on any bytes: the same lines. Then
// one sort sweep over them: as many lines out as in, each cut to 63 characters.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "scratch_directory.h"
#include "storage/date_sort.h"
#include "storage/line_stream.h"

using namespace zorbelix;

using fuzzing::scratchDirectory;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::vector<std::string_view> lines;
    BytesLineSource source(bytes);
    while (!source.atEnd()) lines.push_back(source.readLine());

    {
        std::ofstream out(scratchDirectory() / "F.TXT", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    Disk disk(scratchDirectory());
    InputFile file = disk.openForInput("F.TXT");
    std::size_t count = 0;
    while (!file.atEnd()) {
        const std::string line = file.readLine();
        if (count >= lines.size() || line != lines[count]) std::abort();
        ++count;
    }
    if (count != lines.size()) std::abort();

    std::string sorted;
    BytesLineSource again(bytes);
    StringLineSink sink(sorted);
    sortSweep(again, sink);
    BytesLineSource result(sorted);
    std::size_t out = 0;
    for (; !result.atEnd(); ++out)
        if (result.readLine().size() > 63) std::abort();
    if (out != lines.size()) std::abort();
    return 0;
}
