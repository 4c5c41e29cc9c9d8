#pragma once

// The shading step works in SSE2 lanes where the compiler may use them (the 64-bit builds and
// the native one) and in plain integers elsewhere (the 32-bit build, which runs on processors
// without SSE2); both give the same pixels. MESHVIEW_PLAIN_INTEGERS chooses the plain integers
// on any processor, so that the tests draw with both.
#if defined(__SSE2__) && !defined(MESHVIEW_PLAIN_INTEGERS)
#define MESHVIEW_LANES 1
#include <emmintrin.h>
#endif
