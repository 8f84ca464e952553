#pragma once
// Two pieces of work at once: `job` on a thread kept for the purpose, `meanwhile` on the
// caller's, such as a file's fsync, which waits on the disk, beside reading the content
// just written, which does not. Returns once both are over; what either threw is thrown
// then (meanwhile's first).
//
//   runAlongside([&] { error = syncFile(fd); }, [&] { loadTable(bytes); });
//
// The thread is started at the first call and kept for the rest of the run, so that its
// time stays counted with the process's and a call costs no thread of its own. One caller
// at a time.

#include <functional>

namespace zorbelix {

void runAlongside(const std::function<void()>& job, const std::function<void()>& meanwhile);

}  // namespace zorbelix
