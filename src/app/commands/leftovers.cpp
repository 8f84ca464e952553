/*
 * Removes stale replacement temporaries from the directory of a command's history file.
 */
#include "app/commands/leftovers.h"

#include "platform/program_failure.h"
#include "storage/atomic_replace.h"

namespace zorbelix {

void removeLeftovers(const Disk& disk, const HistoryName& history) {
    try {
        // The directory is the parent of the history's resolved path.
        removeLeftoverReplacements(disk.resolve(history.fileName()).parent_path(),
                                   disk.fileOperations());
    } catch (const ProgramFailure&) {
    }
}

}  // namespace zorbelix
