#include "platform/text_file.h"

#include <algorithm>
#include <cstring>

namespace zorbelix {

std::size_t lineLength(const char* text, std::size_t length) {
    constexpr std::size_t window = 256;
    for (std::size_t offset = 0; offset < length; offset += window) {
        std::size_t end = std::min(length, offset + window);
        for (const char stop : {'\r', '\n', endOfFileByte})
            if (const void* found = std::memchr(text + offset, stop, end - offset))
                end = static_cast<std::size_t>(static_cast<const char*>(found) - text);
        if (end < std::min(length, offset + window)) return end;
    }
    return length;
}

}  // namespace zorbelix
