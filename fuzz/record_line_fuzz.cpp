// parseRecordLine and the field reader on any bytes: never a crash, never a value the
// table cannot hold, the shortcut for plain decimals always equal to the general
// reader, and a line cut into its pieces and laid out again reading back the same.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/number_text.h"
#include "storage/field_number.h"
#include "storage/record_line.h"

using namespace zorbelix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    const StockRecord record = parseRecordLine(line);
    for (float value : {record.volume, record.high, record.low, record.last, record.change})
        if (!std::isfinite(value)) std::abort();
    for (std::int16_t part : {record.month, record.day, record.year})
        if (part < -99 || part > 99) std::abort();

    const auto pieces = recordLinePieces(line);
    const std::string laidOut = formatRecordLine(pieces);
    if (laidOut.size() != 63 || !(parseRecordLine(laidOut) == record)) std::abort();

    const std::string_view field = line.substr(0, 16);
    const double general = readNumber(field);
    const double shortcut = readFieldNumber(field);
    if (std::memcmp(&general, &shortcut, sizeof general) != 0) std::abort();
    return 0;
}
