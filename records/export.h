#pragma once

// Every shared library and plug-in is built with hidden visibility; the names that cross a
// library boundary (exports, module entries, exception types, host interfaces) carry this.
#define ORVAN_EXPORT __attribute__((visibility("default")))

// Module entries are bound by name with dlsym, so they keep unmangled names.
#define ORVAN_ENTRY extern "C" ORVAN_EXPORT
