// The test program's global operator new: plain malloc, unless a test armed a failure on its thread.
// Every non-aligned form is replaced so that allocation and release always pair up.
#include "allocation/failing_allocation.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace lt::engine::testing {

thread_local std::int64_t allocations_before_failure = -1;

}  // namespace lt::engine::testing

// Clipper is not exception-safe: a failed allocation inside it leaks what it had built so far. That
// is the library's own loss (the process goes on), so its leaks are not this program's findings.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpolyclipping.so\n"; }

namespace {

void* allocate(std::size_t size) {
  std::int64_t& left = lt::engine::testing::allocations_before_failure;
  if (left == 0) {
    left = -1;
    throw std::bad_alloc();
  }
  if (left > 0) --left;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* allocate_or_null(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate_or_null(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate_or_null(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace lt::engine {
namespace {

TEST(FailingAllocation, TheArmedAllocationFailsOnceAndOthersPass) {
  std::vector<int> kept(3, 1);
  testing::allocations_before_failure = 1;
  std::vector<int> first(4);  // allowed
  EXPECT_THROW(std::vector<int>(5), std::bad_alloc);
  EXPECT_LT(testing::allocations_before_failure, 0);
  std::vector<int> after(6);  // disarmed again
  EXPECT_EQ(first.size() + after.size() + kept.size(), 13u);
}

}  // namespace
}  // namespace lt::engine
