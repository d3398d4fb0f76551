// A preload library that counts every heap allocation of the process it is loaded into: C's
// malloc family (which C++'s operator new reaches too, as do Bullet, SDL and Mesa), on every
// thread. At exit it writes the counts to the file named by SCRAPDASH_ALLOCATIONS_OUT:
//     malloc N calloc N realloc N aligned N main N other N total N
// (main: the process's first thread, which runs the game's frames; other: every other thread,
// the audio thread's work falling where the wall clock puts it).
// With SCRAPDASH_ALLOCATIONS_TRACE=FROM:COUNT it also writes a backtrace of COUNT allocations
// from the FROM-th on to standard error, to find where they come from.
// It only reads the environment and writes through plain system calls, so it allocates
// nothing itself.
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {

std::atomic<uint64_t> g_malloc{0}, g_calloc{0}, g_realloc{0}, g_aligned{0};
std::atomic<uint64_t> g_total{0};
std::atomic<uint64_t> g_main{0}, g_other{0};
long g_mainThread = 0;
thread_local int t_isMain = -1;
uint64_t g_traceFrom = 0, g_traceCount = 0;
std::atomic<bool> g_ready{false};
thread_local bool t_tracing = false;

void Trace(uint64_t index) {
    if (!g_ready.load(std::memory_order_relaxed) || t_tracing) return;
    if (index < g_traceFrom || index >= g_traceFrom + g_traceCount) return;
    t_tracing = true;  // backtrace may allocate once on its first call
    void* frames[24];
    const int n = backtrace(frames, 24);
    char head[64];
    const int len = std::snprintf(head, sizeof head, "-- allocation %llu\n",
                                  static_cast<unsigned long long>(index));
    if (write(2, head, static_cast<size_t>(len)) < 0) {
    }
    backtrace_symbols_fd(frames, n, 2);
    t_tracing = false;
}

void Count(std::atomic<uint64_t>& kind) {
    kind.fetch_add(1, std::memory_order_relaxed);
    if (t_isMain < 0) t_isMain = syscall(SYS_gettid) == g_mainThread ? 1 : 0;
    (t_isMain ? g_main : g_other).fetch_add(1, std::memory_order_relaxed);
    Trace(g_total.fetch_add(1, std::memory_order_relaxed));
}

uint64_t ReadNumber(const char*& p) {
    uint64_t n = 0;
    while (*p >= '0' && *p <= '9') n = n * 10 + static_cast<uint64_t>(*p++ - '0');
    return n;
}

__attribute__((constructor)) void Start() {
    g_mainThread = syscall(SYS_gettid);
    t_isMain = 1;
    if (const char* trace = std::getenv("SCRAPDASH_ALLOCATIONS_TRACE")) {
        g_traceFrom = ReadNumber(trace);
        if (*trace == ':') ++trace;
        g_traceCount = ReadNumber(trace);
        void* warm[1];
        t_tracing = true;
        backtrace(warm, 1);
        t_tracing = false;
    }
    g_ready = true;
}

__attribute__((destructor)) void Finish() {
    const char* path = std::getenv("SCRAPDASH_ALLOCATIONS_OUT");
    if (!path) return;
    char line[200];
    const int len = std::snprintf(
        line, sizeof line,
        "malloc %llu calloc %llu realloc %llu aligned %llu main %llu other %llu total %llu\n",
        static_cast<unsigned long long>(g_malloc.load()),
        static_cast<unsigned long long>(g_calloc.load()),
        static_cast<unsigned long long>(g_realloc.load()),
        static_cast<unsigned long long>(g_aligned.load()),
        static_cast<unsigned long long>(g_main.load()),
        static_cast<unsigned long long>(g_other.load()),
        static_cast<unsigned long long>(g_total.load()));
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (write(fd, line, static_cast<size_t>(len)) < 0) {
    }
    close(fd);
}

}  // namespace

extern "C" {

void* malloc(size_t n) {
    Count(g_malloc);
    return __libc_malloc(n);
}

void* calloc(size_t n, size_t size) {
    Count(g_calloc);
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t n) {
    Count(g_realloc);
    return __libc_realloc(p, n);
}

void* memalign(size_t alignment, size_t n) {
    Count(g_aligned);
    return __libc_memalign(alignment, n);
}

void* aligned_alloc(size_t alignment, size_t n) {
    Count(g_aligned);
    return __libc_memalign(alignment, n);
}

int posix_memalign(void** out, size_t alignment, size_t n) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count(g_aligned);
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t n) {
    Count(g_aligned);
    return __libc_memalign(static_cast<size_t>(sysconf(_SC_PAGESIZE)), n);
}

}  // extern "C"
