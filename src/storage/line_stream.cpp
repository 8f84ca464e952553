/*
 * Reads and writes lines held in memory. BytesLineSource hands out views into one buffer, stopping
 * at the first end-of-file byte and finding each line's end with lineLength. LineSlots copies each
 * written line into a fixed-width slot, and bytes() joins the slots again with CR LF.
 * StringLineSink appends each line to a caller's string with CR LF.
 */
#include "storage/line_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/text_file.h"

namespace zorbelix {

BytesLineSource::BytesLineSource(std::string_view bytes)
    : bytes_(bytes), end_(std::min(bytes.find(endOfFileByte), bytes.size())) {}

std::string_view BytesLineSource::readLine() {
    const std::size_t start = position_;
    const std::size_t stop = start + lineLength(bytes_.data() + start, end_ - start);
    const std::string_view line = bytes_.substr(start, stop - start);
    position_ = stop;
    if (stop < end_) {
        ++position_;
        // The end byte is skipped, and an LF right after a CR is skipped too, so CR LF ends one
        // line, not two.
        if (bytes_[stop] == '\r' && position_ < end_ && bytes_[position_] == '\n') ++position_;
    }
    return line;
}

void LineSlots::writeLine(std::string_view text) {
    Slot& slot = slots_.emplace_back();
    // Text past slotWidth is dropped; the length fits in an unsigned char.
    const std::size_t length = std::min(text.size(), slotWidth);
    slot.length = static_cast<unsigned char>(length);
    std::memcpy(slot.text, text.data(), length);
}

std::string LineSlots::bytes() const {
    std::string bytes;
    bytes.reserve(slots_.size() * (slotWidth + 2));
    for (std::size_t i = 0; i < slots_.size(); ++i) bytes.append(line(i)).append("\r\n");
    return bytes;
}

void StringLineSink::writeLine(std::string_view text) {
    bytes_.append(text);
    bytes_.append("\r\n");
}

}  // namespace zorbelix
