// Sanitizer builds only: dlclose does nothing, so no library is unloaded before the leak check at exit.
// A leak inside a library that is gone by then (Mesa's GL driver, unloaded when the display closes) is reported
// against "<unknown module>", which no suppression can name; kept loaded, it is named and suppressed by library
// (tests/sanitizer/lsan.supp), and a leak of our own is still reported. Defined in the program, this dlclose is
// found before libc's by every library that calls it.
extern "C" int dlclose(void*) { return 0; }
