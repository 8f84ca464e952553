#include "host/print_command.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "host/file_descriptor.h"

extern char** environ;

namespace zorbelix {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds waitStep{50};
constexpr milliseconds stopGrace{1000};  // between SIGTERM and SIGKILL
constexpr std::size_t errorTextKept = 4096;

struct PipeEnds {
    FileDescriptor read;
    FileDescriptor write;
};

// Close-on-exec both ends: the command gets only the end it is given as 0 or 2.
bool openPipe(PipeEnds& ends) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    ends.read.reset(fds[0]);
    ends.write.reset(fds[1]);
    return true;
}

void makeNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The last non-empty line of what the command wrote on its standard error, printable
// ASCII only (anything else becomes '?').
std::string lastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of("\r\n \t");
    if (end == std::string::npos) return {};
    const std::size_t start = text.find_last_of("\r\n", end);
    std::string line = text.substr(start == std::string::npos ? 0 : start + 1,
                                   end - (start == std::string::npos ? 0 : start + 1) + 1);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    return line;
}

// Reads whatever the command's standard error holds now; false once it is closed.
bool drainErrors(int fd, std::string& errors) {
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            errors.append(buffer, static_cast<std::size_t>(n));
            if (errors.size() > 2 * errorTextKept) errors.erase(0, errors.size() - errorTextKept);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Ends the command and everything it started (its process group; the command itself may
// have ended already) and collects it, so that no zombie and no late job is left behind.
void stopCommand(pid_t pid, bool collected = false) {
    ::kill(-pid, SIGTERM);
    const auto giveUp = Clock::now() + stopGrace;
    int status = 0;
    while (Clock::now() < giveUp) {
        if (!collected) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            collected = done == pid || (done < 0 && errno != EINTR);
        }
        if (collected && ::kill(-pid, 0) != 0) return;  // the group is gone
        std::this_thread::sleep_for(milliseconds{10});
    }
    ::kill(-pid, SIGKILL);
    while (!collected && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// write() that meets no SIGPIPE when the pipe has no reader left: EPIPE instead.
ssize_t writeWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const ssize_t count = ::write(fd, data, size);
    const int error = errno;
    if (count < 0 && error == EPIPE && !sigismember(&before, SIGPIPE)) {
        const timespec now{};
        ::sigtimedwait(&pipeSignal, nullptr, &now);  // the SIGPIPE this write raised
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return count;
}

class Spawn {
  public:
    Spawn() {
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawnattr_init(&attributes);
    }
    Spawn(const Spawn&) = delete;
    Spawn& operator=(const Spawn&) = delete;
    ~Spawn() {
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

// Starts the command with `input` as 0, /dev/null as 1 and `errors` as 2, all signals
// unblocked and the ones this program handles or ignores back at their defaults.
int spawnCommand(pid_t& pid, const std::vector<std::string>& words, int input, int errors) {
    Spawn spawn;
    ::posix_spawn_file_actions_adddup2(&spawn.actions, input, STDIN_FILENO);
    ::posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&spawn.actions, errors, STDERR_FILENO);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD})
        sigaddset(&defaults, signal);
    ::posix_spawnattr_setsigmask(&spawn.attributes, &none);
    ::posix_spawnattr_setsigdefault(&spawn.attributes, &defaults);
    // A process group of its own: whatever it starts can be stopped with it.
    ::posix_spawnattr_setpgroup(&spawn.attributes, 0);
    ::posix_spawnattr_setflags(
        &spawn.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> arguments;
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    return ::posix_spawnp(&pid, arguments[0], &spawn.actions, &spawn.attributes, arguments.data(),
                          environ);
}

std::string durationText(milliseconds duration) {
    if (duration.count() % 1000 == 0) return std::to_string(duration.count() / 1000) + " seconds";
    return std::to_string(duration.count()) + " ms";
}

PrintJobResult failed(std::string problem) { return {false, std::move(problem)}; }

// The command ended with status 0 before the job was all read: a process it started (a
// spooler that forks and returns at once) may still be reading. Watched through a write
// end of the job pipe of this process's own once its read end is closed: printed when the
// pipe is drained; not printed when nobody holds the pipe any more; unknown at the
// deadline (the group is then stopped).
PrintJobResult awaitOtherReaders(pid_t pid, const std::string& name, PipeEnds& jobPipe,
                                 std::string_view job, std::size_t written,
                                 const std::function<void()>& whileWaiting,
                                 Clock::time_point deadline, milliseconds timeout) {
    const PrintJobResult notRead = failed(name + ": did not read the whole job");
    if (!jobPipe.write.isOpen()) {
        const std::string self = "/proc/self/fd/" + std::to_string(jobPipe.read.get());
        jobPipe.write.reset(::open(self.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        if (!jobPipe.write.isOpen()) return notRead;
    }
    jobPipe.read.reset();
    const int fd = jobPipe.write.get();
    for (;;) {
        pollfd output{fd, POLLOUT, 0};
        ::poll(&output, 1, 0);
        if (output.revents & POLLERR) return notRead;  // no reader holds the pipe
        while (written < job.size()) {
            const ssize_t n = writeWithoutSigpipe(fd, job.data() + written, job.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                if (n < 0 && errno == EPIPE) return notRead;
                break;  // full for now
            }
        }
        int unread = 0;
        if (written == job.size() && ::ioctl(fd, FIONREAD, &unread) == 0 && unread == 0)
            return {true, {}};
        if (Clock::now() >= deadline) {
            stopCommand(pid, true);
            return failed(name + ": may have been printed (still reading after " +
                          durationText(timeout) + ")");
        }
        try {
            whileWaiting();
        } catch (...) {
            stopCommand(pid, true);
            throw;
        }
        output = {fd, POLLOUT, 0};
        ::poll(&output, 1, static_cast<int>(waitStep.count()));
    }
}

}  // namespace

PrintJobResult runPrintCommand(const std::vector<std::string>& words, std::string_view job,
                               const std::function<void()>& whileWaiting, milliseconds timeout) {
    if (words.empty() || words[0].empty()) return failed("no print command");
    const std::string name = std::filesystem::path(words[0]).filename().string();

    PipeEnds jobPipe;
    PipeEnds errorPipe;
    if (!openPipe(jobPipe) || !openPipe(errorPipe))
        return failed(name + ": " + std::strerror(errno));
    pid_t pid = 0;
    const int spawnError = spawnCommand(pid, words, jobPipe.read.get(), errorPipe.write.get());
    errorPipe.write.reset();
    if (spawnError != 0) return failed(name + ": " + std::strerror(spawnError));
    // The read end stays open here too: writing never meets SIGPIPE, and what the command
    // left unread can be counted when it ends.
    makeNonBlocking(jobPipe.write.get());
    makeNonBlocking(errorPipe.read.get());

    std::size_t written = 0;
    std::string errors;
    int status = 0;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        while (jobPipe.write.isOpen() && written < job.size()) {
            const ssize_t n =
                ::write(jobPipe.write.get(), job.data() + written, job.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break;  // full for now
        }
        if (jobPipe.write.isOpen() && written == job.size()) jobPipe.write.reset();  // end of job
        if (errorPipe.read.isOpen() && !drainErrors(errorPipe.read.get(), errors))
            errorPipe.read.reset();

        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return failed(name + ": " + std::strerror(errno));
        if (Clock::now() >= deadline) {
            stopCommand(pid);
            return failed(name + ": no answer within " + durationText(timeout));
        }
        try {
            whileWaiting();
        } catch (...) {
            stopCommand(pid);
            throw;
        }
        pollfd watched[2];
        nfds_t count = 0;
        if (errorPipe.read.isOpen()) watched[count++] = {errorPipe.read.get(), POLLIN, 0};
        if (jobPipe.write.isOpen()) watched[count++] = {jobPipe.write.get(), POLLOUT, 0};
        ::poll(watched, count, static_cast<int>(waitStep.count()));  // EINTR: look again
    }
    if (errorPipe.read.isOpen()) drainErrors(errorPipe.read.get(), errors);

    int unread = 0;
    if (::ioctl(jobPipe.read.get(), FIONREAD, &unread) != 0) unread = 0;
    if (WIFSIGNALED(status))
        return failed(name + ": ended by signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0) {
        std::string line = lastLine(errors);
        if (line.empty()) line = name + ": exit status " + std::to_string(WEXITSTATUS(status));
        return failed(std::move(line));
    }
    if (written < job.size() || unread > 0)
        return awaitOtherReaders(pid, name, jobPipe, job, written, whileWaiting, deadline, timeout);
    return {true, {}};
}

}  // namespace zorbelix
