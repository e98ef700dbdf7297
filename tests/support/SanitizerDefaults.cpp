// The AddressSanitizer defaults of the sanitized test programs. The runtime of GCC 12 mistakes a
// dynamic TLS block that happens to start 16 bytes into a page for an old glibc header and reads
// bounds from before it; the module libraries the tests load and unload then make the leak
// checker's tracer crash at exit, depending only on where the heap put the block. Not
// intercepting __tls_get_addr avoids it; ASAN_OPTIONS from the environment still apply on top.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
