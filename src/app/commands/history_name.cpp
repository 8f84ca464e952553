#include "app/commands/history_name.h"

#include "app/file_selection.h"
#include "platform/ascii_case.h"

namespace zorbelix {

CurrentFile commandHistory(const std::string& name, const std::string& drive) {
    std::string letter = drive;
    if (letter.size() == 2 && letter[1] == ':') letter.pop_back();
    if (!letter.empty() && (letter.size() != 1 || std::string_view("ABCD").find(asciiUpper(
                                                      letter[0])) == std::string_view::npos))
        throw UsageError("--drive " + drive + ": the drive is A, B, C or D");

    constexpr std::string_view extension = ".STK";
    std::string stockName = name;
    if (stockName.size() > extension.size() &&
        sameIgnoringCase(std::string_view(stockName).substr(stockName.size() - extension.size()),
                         extension))
        stockName.resize(stockName.size() - extension.size());
    if (stockName.empty()) throw UsageError("no history file name");

    CurrentFile file;
    file.dataDrive = letter;
    file.stockName = stockName;
    file.currentFileName = composeFileName(letter, stockName);
    file.firstSelection = false;
    if (file.currentFileName.size() > longestFileName)
        throw UsageError(file.currentFileName + ": a name of at most " +
                         std::to_string(longestFileName) + " characters with its drive");
    return file;
}

}  // namespace zorbelix
