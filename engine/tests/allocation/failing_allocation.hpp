#pragma once
// Makes an allocation on the calling thread fail, so tests can show what a call does when memory
// runs out part way through. The engine test program replaces the global operator new for this; with
// nothing armed it allocates as usual.
#include <cstdint>

namespace lt::engine::testing {

// Allocations of this thread that still succeed before the next one throws std::bad_alloc;
// negative (the default) never fails. Reset to negative once one has failed.
extern thread_local std::int64_t allocations_before_failure;

// Calls `call` with allocation k failing, for k = 0, 1, ... until it gets through with every allocation
// it makes; `prepare` runs before each attempt with nothing armed, `refused` after each attempt that
// met the failure. Gives the number of allocations the call made.
template <class Prepare, class Call, class Refused>
std::int64_t fail_each_allocation_in_turn(Prepare&& prepare, Call&& call, Refused&& refused) {
  for (std::int64_t k = 0;; ++k) {
    prepare();
    allocations_before_failure = k;
    const auto result = call();
    const bool failed = allocations_before_failure < 0;
    allocations_before_failure = -1;
    if (!failed) return k;
    refused(k, result);
    if (k > 100000) return k;
  }
}

}  // namespace lt::engine::testing
