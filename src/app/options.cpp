/*
 * Parses the options through CommandLine and picks the print command's words from --printer or
 * from the environment variable.
 */
#include "app/options.h"

#include <stdexcept>

#include "app/command_line.h"
#include "platform/command_words.h"

namespace zorbelix {

Options parseOptions(const std::vector<std::string>& arguments) {
    return CommandLine().read(arguments);
}

std::vector<std::string> choosePrintCommand(Options& options, const char* environmentValue) {
    const bool fromOption = options.printer.has_value();
    if (!fromOption && environmentValue == nullptr) return {};
    try {
        // A given option, even an empty one, is split in place of the environment value; on a
        // split failure the problem is prefixed with its source and no words are returned.
        return splitCommandWords(fromOption ? *options.printer : environmentValue);
    } catch (const std::invalid_argument& problem) {
        options.action = Options::Action::Usage;
        options.problem =
            std::string(fromOption ? "--printer" : printerVariable) + ": " + problem.what();
        return {};
    }
}

}  // namespace zorbelix
