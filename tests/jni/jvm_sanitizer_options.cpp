// Sanitizer defaults for a process that embeds a JVM. The runtime calls these
// hooks at start-up when the binary is built with the sanitizers; otherwise
// they are never called.

extern "C" {

__attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=1";
}

__attribute__((used, visibility("default"))) const char* __lsan_default_options() {
    return "suppressions=" VELMORA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

}  // extern "C"
