// zorbelix: trading histories and trend charts in a terminal.
#include <malloc.h>

#include <exception>

#include "app/startup.h"

int main(int argc, char** argv) {
    // A change of a history file makes a few copies of it (650 KB each for 10,000 lines, 2.3
    // MB for a century of days): they stay in the heap and are used again, instead of being
    // mapped, faulted in page by page and given back at every change.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    // The last resort: whatever escapes has already unwound past the terminal's owner, so the
    // terminal is restored before the message is printed.
    try {
        return zorbelix::runZorbelix(argc, argv);
    } catch (...) {
        return zorbelix::reportEscaped(std::current_exception());
    }
}
