#pragma once
// Ctrl-C as a request instead of an end: while a watch lives, SIGINT only marks that it came,
// and the program looks at the mark where it can stop cleanly. A read from the terminal that
// the signal breaks returns, so that a waiting prompt sees it at once.
#include <memory>

namespace brindle {

class InterruptWatch {
  public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // True once for each Ctrl-C since the last look.
    static bool take();

  private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace brindle
