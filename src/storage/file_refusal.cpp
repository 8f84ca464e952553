#include "storage/file_refusal.h"

namespace zorbelix {

std::string_view reasonText(FileRefusal::Reason reason) {
    switch (reason) {
        case FileRefusal::Missing:
            return "no such history file";
        case FileRefusal::InUse:
            return "in use by another copy of the program";
        case FileRefusal::ChangedOnDisk:
            return "changed on the disk meanwhile";
        case FileRefusal::NotAHistory:
            return "not a regular file";
        case FileRefusal::TooLarge:
            return "too large (limit 64 MiB)";
        case FileRefusal::Unreadable:
            return "cannot be read";
    }
    return "refused";
}

}  // namespace zorbelix
