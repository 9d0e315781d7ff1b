#pragma once

/// POMI_ASSERT(condition, contract): checks one of the engine's stated preconditions in debug builds
/// (NDEBUG not defined) and stops there, naming the contract; release builds compile it away.
#ifdef NDEBUG
#define POMI_ASSERT(condition, contract) ((void)0)
#else
#define POMI_ASSERT(condition, contract) \
    ((condition) ? (void)0 : ::engine::assertionFailed(#condition, contract, __FILE__, __LINE__))
#endif

namespace engine {

[[noreturn]] void assertionFailed(const char* condition, const char* contract, const char* file, int line);

}  // namespace engine
