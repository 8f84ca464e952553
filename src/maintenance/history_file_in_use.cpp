#include "maintenance/history_file_in_use.h"

#include "app/program.h"

namespace zorbelix {

bool historyFileInUse(const Program& program) {
    return program.file.currentFileName.find_first_not_of(' ') != std::string::npos;
}

}  // namespace zorbelix
