#include "engine/core/Random.h"

#include <cmath>
#include <stdexcept>

namespace engine {

Random::Random(std::uint64_t seed) : seed_(seed), gen_(seed) {}

double Random::next() {
    if (!queue_.empty()) {
        double v = queue_.front();
        queue_.pop_front();
        return v;
    }
    // Top 53 bits give every double in [0, 1) on a 2^-53 grid, identically on every platform
    // (std::uniform_real_distribution differs between standard libraries).
    return double(gen_() >> 11) * 0x1.0p-53;
}

int Random::nextInt(int n) {
    if (n <= 0) return 0;
    int i = int(std::floor(next() * n));
    return i < n ? i : n - 1;
}

void Random::seed(std::uint64_t seed) {
    seed_ = seed;
    gen_.seed(seed);
    queue_.clear();
}

void Random::feed(const std::vector<double>& values) {
    for (double v : values) {
        if (!(v >= 0.0 && v < 1.0)) throw std::invalid_argument("random values must lie in [0, 1)");
        queue_.push_back(v);
    }
}

}  // namespace engine
