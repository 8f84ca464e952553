#include "companions/line_index.h"

#include <algorithm>

#include "platform/text_file.h"
#include "storage/line_stream.h"

namespace zorbelix {

LineIndex::LineIndex(std::string bytes)
    : bytes_(std::move(bytes)), end_(std::min(bytes_.find(endOfFileByte), bytes_.size())) {
    // A history line is 65 bytes with its CR LF: room for all of them at once.
    starts_.reserve(end_ / 65 + 1);
    for (BytesLineSource source(bytes_); !source.atEnd();)
        starts_.push_back(static_cast<std::uint32_t>(source.readLine().data() - bytes_.data()));
}

std::string_view LineIndex::line(long number) const {
    if (number < 1 || number > lineCount()) return {};
    const std::size_t start = starts_[static_cast<std::size_t>(number - 1)];
    const std::size_t limit =
        number < lineCount() ? starts_[static_cast<std::size_t>(number)] : end_;
    return {bytes_.data() + start, lineLength(bytes_.data() + start, limit - start)};
}

}  // namespace zorbelix
