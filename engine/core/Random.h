#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

/// The one source of randomness. Seedable, and tests can queue exact values to be drawn next.
class Random {
public:
    explicit Random(std::uint64_t seed = 1);

    /// Uniform in [0, 1). Queued values come first, in order; then the seeded generator.
    double next();
    /// floor(next() * n) for n > 0, i.e. an index in [0, n); 0 when n <= 0.
    int nextInt(int n);

    /// Restarts the generator from `seed` (queued values are dropped).
    void seed(std::uint64_t seed);
    std::uint64_t seedValue() const { return seed_; }
    /// Values to return from the next calls of next(), before the generator resumes.
    /// Each must be in [0, 1).
    void feed(const std::vector<double>& values);
    /// Queued values not drawn yet.
    std::size_t queued() const { return queue_.size(); }

private:
    std::uint64_t seed_;
    std::mt19937_64 gen_;
    std::deque<double> queue_;
};

}  // namespace engine
