#include "Arc4RandomSource.h"

#include <cstdlib>
#ifdef __EMSCRIPTEN__
#include <unistd.h>
#endif

uint32_t Arc4RandomSource::next() {
#ifdef __EMSCRIPTEN__
    // The browser's C library has no arc4random; getentropy draws from the page's crypto source
    // and cannot fail for four bytes.
    uint32_t value = 0;
    getentropy(&value, sizeof value);
    return value;
#else
    return arc4random();
#endif
}
