#include "storage/line_stream.h"

#include <algorithm>

namespace zorbelix {

namespace {
constexpr char endOfFileByte = 26;
}

BytesLineSource::BytesLineSource(std::string_view bytes)
    : bytes_(bytes), end_(std::min(bytes.find(endOfFileByte), bytes.size())) {}

std::string_view BytesLineSource::readLine() {
    const std::size_t start = position_;
    std::size_t stop = start;
    while (stop < end_ && bytes_[stop] != '\r' && bytes_[stop] != '\n') ++stop;
    const std::string_view line = bytes_.substr(start, stop - start);
    position_ = stop;
    if (stop < end_) {
        ++position_;
        if (bytes_[stop] == '\r' && position_ < end_ && bytes_[position_] == '\n') ++position_;
    }
    return line;
}

void StringLineSink::writeLine(std::string_view text) {
    bytes_.append(text);
    bytes_.append("\r\n");
}

}  // namespace zorbelix
