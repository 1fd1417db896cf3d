#pragma once
// The rule check of the fuzz targets: a broken rule is a crash, so that libFuzzer stops and
// keeps the input that broke it, with the rule's words on the error output.
#include <cstdio>
#include <cstdlib>

namespace zelmar::fuzz {

inline void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "rule broken: %s\n", what);
        std::abort();
    }
}

} // namespace zelmar::fuzz
