#include "host/run_alongside.h"

#include <unistd.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <stop_token>
#include <thread>

namespace zorbelix {

namespace {

// The kept thread: waits for a job, runs it, says it is done.
class KeptThread {
  public:
    KeptThread() : thread_([this](std::stop_token stop) { serve(stop); }) {}
    ~KeptThread() {
        thread_.request_stop();  // wakes serve's wait
        thread_.join();
    }
    KeptThread(const KeptThread&) = delete;
    KeptThread& operator=(const KeptThread&) = delete;

    // False in a child forked after the thread started: the thread stayed with the parent.
    bool running() const { return ::getpid() == process_; }

    void start(const std::function<void()>& job) {
        const std::lock_guard lock(mutex_);
        job_ = &job;
        done_ = false;
        thrown_ = nullptr;
        changed_.notify_all();
    }

    // Waits for the job started last; what it threw, if anything.
    std::exception_ptr finish() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
        return thrown_;
    }

  private:
    void serve(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        while (changed_.wait(lock, stop, [this] { return job_ != nullptr; })) {
            const std::function<void()>* job = job_;
            job_ = nullptr;
            lock.unlock();
            std::exception_ptr thrown;
            try {
                (*job)();
            } catch (...) {
                thrown = std::current_exception();
            }
            lock.lock();
            thrown_ = thrown;
            done_ = true;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any changed_;
    const std::function<void()>* job_ = nullptr;
    bool done_ = true;
    std::exception_ptr thrown_;
    const pid_t process_ = ::getpid();
    std::jthread thread_;  // last: started once the rest is set up
};

}  // namespace

void runAlongside(const std::function<void()>& job, const std::function<void()>& meanwhile) {
    static KeptThread kept;
    if (!kept.running()) {
        job();
        meanwhile();
        return;
    }
    kept.start(job);
    try {
        meanwhile();
    } catch (...) {
        (void)kept.finish();  // the job may not outlive what it works on
        throw;
    }
    if (const std::exception_ptr thrown = kept.finish()) std::rethrow_exception(thrown);
}

}  // namespace zorbelix
