// Built-in options and leak suppressions for the AddressSanitizer runtime, in every
// program that links the platform layer (the game, the tests, the fuzzers); options
// given in ASAN_OPTIONS are read after these and win.
//
// intercept_tls_get_addr=0: the runtime's __tls_get_addr hook records each
// thread's dynamic TLS blocks (the OpenGL driver's and the libraries it loads) so
// that the leak checker can scan them. The runtime of GCC 12 finds a block's extent
// by a guess from glibc 2.19: a block that starts 16 bytes past a page boundary is
// taken to follow a header holding its start and size. Since glibc 2.25 those
// blocks come from malloc, and a block that lands there has the allocator's own
// chunk header in front of it, so the leak checker scans a range made of garbage
// and its tracer dies with SIGSEGV ("Tracer caught signal 11"). Where a block lands
// depends on everything allocated before it, so the fault came and went with the
// number of threads the driver started and the load on the machine.
// Nothing is lost by leaving the hook off: glibc keeps every dynamic TLS block in
// a malloc'd vector that the thread's static TLS points to, so the leak checker
// already reaches the blocks, and the pointers in them, through the heap.
#if defined(__SANITIZE_ADDRESS__)
#define GV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GV_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef GV_ADDRESS_SANITIZER
// The runtime's own declarations of the two hooks defined here.
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

// libdbus keeps process-wide allocations until dbus_shutdown(), which SDL's X11
// video driver (it opens the session bus for the screen saver and input methods)
// deliberately never calls, since other users of the library may share them. They
// are the system library's, not ours; every leak of our own still fails the run.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
#endif
