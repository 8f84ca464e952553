#include "platform/after_frame.h"

#include <utility>
#include <vector>

namespace zorbelix {

namespace {

struct Queue {
    std::vector<std::function<void()>> work;
    // What no frame came to do is done as the program ends.
    ~Queue() { run(); }
    void run() {
        std::vector<std::function<void()>> now;
        now.swap(work);
        for (const std::function<void()>& each : now) each();
    }
};

Queue& queue() {
    static Queue theQueue;
    return theQueue;
}

}  // namespace

void doAfterFrame(std::function<void()> work) { queue().work.push_back(std::move(work)); }

void doWorkAfterFrame() { queue().run(); }

}  // namespace zorbelix
