#include "maintenance/history_file_in_use.h"

namespace zorbelix {

bool historyFileInUse(const CurrentFile& file) {
    return file.currentFileName.find_first_not_of(' ') != std::string::npos;
}

}  // namespace zorbelix
