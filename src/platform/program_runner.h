#pragma once
// Starting another program in place of this one (the companion programs of F6 and F8).

#include <filesystem>
#include <functional>
#include <string_view>

namespace zorbelix {

class ProgramRunner {
  public:
    virtual ~ProgramRunner() = default;
    // Replaces this program by the executable named `name` (any case) in the working
    // directory. Returns only by throwing ProgramFailure(FileNotFound) when there is none
    // or it cannot be started.
    virtual void runProgram(std::string_view name) = 0;
};

class ExecProgramRunner : public ProgramRunner {
  public:
    // `beforeExec` restores the terminal (and closes what must be closed) just before
    // the exec.
    ExecProgramRunner(std::filesystem::path workingDirectory, std::function<void()> beforeExec);
    void runProgram(std::string_view name) override;

  private:
    std::filesystem::path workingDirectory_;
    std::function<void()> beforeExec_;
};

}  // namespace zorbelix
