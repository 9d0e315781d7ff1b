/*
 * Prints the place, the contract and the failed condition to stderr, then aborts the process.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void assertionFailed(const char* condition, const char* contract, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s (%s)\n", file, line, contract, condition);
    std::abort();
}

}  // namespace engine
