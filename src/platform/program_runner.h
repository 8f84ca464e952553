#pragma once
// Starting another program in place of this one: the companion programs of F6 and F8,
// and the main program again when a companion is left.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zorbelix {

class ProgramRunner {
  public:
    virtual ~ProgramRunner() = default;
    // Whether runProgram(name) would find an executable to start.
    virtual bool hasProgram(std::string_view name) const = 0;
    // Replaces this program by the executable named `name` (any case). Returns only by
    // throwing ProgramFailure(FileNotFound) when there is none or it cannot be started.
    virtual void runProgram(std::string_view name) = 0;
};

class ExecProgramRunner : public ProgramRunner {
  public:
    // A program is looked for in `workingDirectory`, then in `programDirectory` (the
    // directory of this program's binary; empty: nowhere else). `beforeExec` restores
    // the terminal (and closes what must be closed) just before the exec. `arguments`
    // follow argv[0] (the options this program was started with, handed on).
    ExecProgramRunner(std::filesystem::path workingDirectory, std::function<void()> beforeExec,
                      std::filesystem::path programDirectory = {},
                      std::vector<std::string> arguments = {});
    // Looked for once a name: the main menu asks at every drawing, and a program put in
    // place while this one runs shows from its next start. runProgram looks again.
    bool hasProgram(std::string_view name) const override;
    void runProgram(std::string_view name) override;

  private:
    std::filesystem::path find(std::string_view name) const;

    std::filesystem::path workingDirectory_;
    std::function<void()> beforeExec_;
    std::filesystem::path programDirectory_;
    std::vector<std::string> arguments_;
    mutable std::map<std::string, bool, std::less<>> found_;
};

// The directory of the running program's binary (/proc/self/exe), else of `argument0`
// when it names a path; empty when neither says.
std::filesystem::path runningProgramDirectory(std::string_view argument0);

}  // namespace zorbelix
