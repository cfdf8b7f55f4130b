// Built into each program (the game and the test suite), not into a library: the sanitizer
// runtime looks for this function in the executable before main runs.
//
// The leak checker of GCC 12's runtime guesses the bounds of a thread's dynamically loaded TLS
// block: when the block starts 16 bytes into a page it takes the 16 bytes before it for a
// header that glibc stopped writing in 2.25, and there it reads the allocator's own chunk
// header. Mesa's software renderer loads LLVM, whose thread-local data the main thread touches
// when it compiles the first shader; where the heap puts that block depends on everything
// allocated before it, so now and then a run's block lands there and the leak check at exit
// crashes in its tracer ("Tracer caught signal 11"). Without the guess the leak checker still
// sees those blocks: since glibc 2.25 they are ordinary heap blocks reached from the thread's
// vector of TLS blocks, which the checker scans with the thread. Options given in ASAN_OPTIONS
// still apply on top.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
