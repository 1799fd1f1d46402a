/*
 * Replaces the global operator new and delete so that every heap allocation of the binary passes
 * one counter, which grows only while a flag is set. Each new variant goes through allocate or
 * allocateAligned, which count and then take memory from malloc or aligned_alloc, and each delete
 * variant hands the pointer to free, which takes both. AllocationScope keeps the total at its
 * start and switches counting on; its count is the growth since then, and its destruction switches
 * counting off.
 */
#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};

void* allocate(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // Zero bytes become one, since new must give a non-null pointer and malloc(0) may return null,
  // which would read as a failure.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t n, std::align_val_t a) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t align = static_cast<std::size_t>(a);
  // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 100 bytes at 64
  // become 128, and zero becomes one unit.
  const std::size_t size = (n + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace bench {

void setAllocationCounting(bool on) { counting.store(on, std::memory_order_relaxed); }
std::size_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

AllocationScope::AllocationScope() : start_(allocationCount()) { setAllocationCounting(true); }
AllocationScope::~AllocationScope() { setAllocationCounting(false); }

}  // namespace bench

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
