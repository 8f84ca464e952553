#include "app/finish_file_change.h"

#include <string>

#include "app/file_selection.h"
#include "app/program.h"
#include "platform/number_text.h"
#include "storage/date_sort.h"

namespace zorbelix {

namespace {

constexpr int passRow = 14;

}  // namespace

void sortStockFileShowingPasses(Program& program) {
    Screen& screen = program.machine.screen;
    program.activityText = "SORTING FILE - ";
    showTitleBanner(screen, program.bannerState());
    // Each pass overwrites the message of the one before.
    sortStockFile(program.machine.disk, program.file, [&screen](int pass) {
        const std::string message = "SORTING -- PASS NUMBER " + integerText(pass);
        screen.moveCursor(passRow, centredColumn(message.size()));
        screen.putCharacters(message);
        screen.endLine();
    });
}

void finishFileChange(Program& program) {
    sortStockFileShowingPasses(program);
    reloadStockFile(program);
}

}  // namespace zorbelix
