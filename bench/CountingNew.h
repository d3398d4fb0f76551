#pragma once
// A counting global operator new for a benchmark program: include it in exactly one of the
// program's files (it defines the replaced operators). Counts every thread's allocations,
// or, once a thread calls CountOnlyThisThread, that thread's alone (what the game's frame
// allocates, apart from an audio or driver thread).
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace CountingNew {

inline std::atomic<uint64_t> news{0};
inline std::atomic<bool> oneThread{false};
inline thread_local bool countedThread = false;

inline uint64_t Count() {
    return news.load(std::memory_order_relaxed);
}

inline void CountOnlyThisThread() {
    countedThread = true;
    oneThread.store(true, std::memory_order_relaxed);
}

inline void* Allocate(std::size_t n) {
    if (!oneThread.load(std::memory_order_relaxed) || countedThread)
        news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace CountingNew

void* operator new(std::size_t n) {
    return CountingNew::Allocate(n);
}
void* operator new[](std::size_t n) {
    return CountingNew::Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
