#pragma once

#include <cstddef>

// Counts the heap allocations the benchmark binary makes (operator new and
// its variants are replaced in alloc_count.cpp). Off until switched on, so
// the other benchmarks pay only a flag test.
namespace bench {

void setAllocationCounting(bool on);
std::size_t allocationCount();

// Allocations made while it lives.
class AllocationScope {
 public:
  AllocationScope();
  ~AllocationScope();
  AllocationScope(const AllocationScope&) = delete;
  AllocationScope& operator=(const AllocationScope&) = delete;
  std::size_t count() const { return allocationCount() - start_; }

 private:
  std::size_t start_;
};

}  // namespace bench
