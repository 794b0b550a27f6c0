// A call of the C library that the engine makes and this platform's library
// lacks: what it means in a browser page.

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

extern "C" {

// The engine reads the system's cryptographic source through getrandom,
// which this C library lacks; its getentropy is the browser's
// crypto.getRandomValues.
ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
    const size_t n = length < 256 ? length : 256;  // getentropy's most at once
    return getentropy(buffer, n) == 0 ? static_cast<ssize_t>(n) : -1;
}
}
