// A preload that counts the process's heap allocations (malloc, calloc, realloc, memalign and
// friends, from every thread) and, apart, C++'s operator new (ours: Mesa and SDL are C, and
// the driver's C++ runs only to compile shaders), and prints the totals at exit:
//     cc -O2 -shared -fPIC -o count_mallocs.so count_mallocs.c -ldl
//     LD_PRELOAD=./count_mallocs.so COUNT_MALLOCS_OUT=file program ...
// Two runs that differ only in length give the allocations per frame as the difference.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static atomic_long g_calls;
static atomic_long g_bytes;
static atomic_long g_news;

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);

static void note(size_t bytes) {
    atomic_fetch_add_explicit(&g_calls, 1, memory_order_relaxed);
    atomic_fetch_add_explicit(&g_bytes, (long)bytes, memory_order_relaxed);
}

void* malloc(size_t n) { note(n); return __libc_malloc(n); }
void* calloc(size_t c, size_t n) { note(c * n); return __libc_calloc(c, n); }
void* realloc(void* p, size_t n) { note(n); return __libc_realloc(p, n); }
void* memalign(size_t a, size_t n) { note(n); return __libc_memalign(a, n); }
void* aligned_alloc(size_t a, size_t n) { note(n); return __libc_memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) {
    note(n);
    void* p = __libc_memalign(a, n);
    if (!p) return 12;
    *out = p;
    return 0;
}

// operator new and new[], plain and nothrow: counted, then taken from malloc as libstdc++ does.
static void* counted_new(size_t n) {
    atomic_fetch_add_explicit(&g_news, 1, memory_order_relaxed);
    return malloc(n ? n : 1);
}
void* _Znwm(size_t n) { return counted_new(n); }
void* _Znam(size_t n) { return counted_new(n); }
void* _ZnwmRKSt9nothrow_t(size_t n, const void* tag) { (void)tag; return counted_new(n); }
void* _ZnamRKSt9nothrow_t(size_t n, const void* tag) { (void)tag; return counted_new(n); }

__attribute__((destructor)) static void report(void) {
    const char* path = getenv("COUNT_MALLOCS_OUT");
    FILE* f = path ? fopen(path, "w") : stderr;
    if (!f) return;
    fprintf(f, "allocations %ld bytes %ld news %ld\n", atomic_load(&g_calls), atomic_load(&g_bytes),
            atomic_load(&g_news));
    if (path) fclose(f);
}
