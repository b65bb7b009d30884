// Leaks inside system libraries that the window tests start: the desktop bus keeps one connection
// buffer for the process's life, whatever the caller does. Our own code is never suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
