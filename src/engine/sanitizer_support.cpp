// Sanitizer builds only: shared libraries stay loaded for the life of the process.
//
// The OpenGL driver is loaded when a window opens and unloaded when it closes. Unloaded, the few
// bytes it keeps for good would be reported as leaks from "<unknown module>", where no
// suppression can name them and they hide our own; loaded, they stay reachable from the driver.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) {
    return 0;
}
#endif
