// zorbelix: trading histories and trend charts in a terminal.
#include <exception>

#include "app/startup.h"

int main(int argc, char** argv) {
    // The last resort: whatever escapes has already unwound past the terminal's owner, so the
    // terminal is restored before the message is printed.
    try {
        return zorbelix::runZorbelix(argc, argv);
    } catch (...) {
        return zorbelix::reportEscaped(std::current_exception());
    }
}
