/*
 * Copies lines from an input file to an output file, either a given count or all that remain,
 * stopping at the input's end.
 */
#include "maintenance/line_copy.h"

namespace zorbelix {

int copyLines(InputFile& from, OutputFile& to, int count) {
    int copied = 0;
    while (copied < count && !from.atEnd()) {
        to.writeLine(from.readLine());
        ++copied;
    }
    return copied;
}

void copyRemainingLines(InputFile& from, OutputFile& to) {
    while (!from.atEnd()) to.writeLine(from.readLine());
}

}  // namespace zorbelix
