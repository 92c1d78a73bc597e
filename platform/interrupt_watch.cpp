#include "platform/interrupt_watch.hpp"

#include <csignal>

namespace brindle {

namespace {

// A signal handler can reach nothing but a flag of static storage.
volatile std::sig_atomic_t interruptSeen = 0;

extern "C" void markInterrupt(int) {
    interruptSeen = 1;
}

}  // namespace

struct InterruptWatch::Saved {
    struct sigaction previous {};
};

InterruptWatch::InterruptWatch() : saved_(std::make_unique<Saved>()) {
    struct sigaction mark {};
    mark.sa_handler = markInterrupt;
    sigemptyset(&mark.sa_mask);
    mark.sa_flags = 0;  // no SA_RESTART: a waiting read returns
    sigaction(SIGINT, &mark, &saved_->previous);
}

InterruptWatch::~InterruptWatch() {
    sigaction(SIGINT, &saved_->previous, nullptr);
}

bool InterruptWatch::take() {
    if (interruptSeen == 0) return false;
    interruptSeen = 0;
    return true;
}

}  // namespace brindle
