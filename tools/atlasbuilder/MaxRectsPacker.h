#pragma once
#include <optional>
#include <vector>

namespace atlas {

struct PackRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Max-rects bin packing (best short side fit), no rotation. Deterministic: the same sizes give the same places.
class MaxRectsPacker {
public:
    /// Places every size in a bin of `binW` x `binH`; the result is in input order, or nothing if they do not fit.
    static std::optional<std::vector<PackRect>> pack(const std::vector<PackRect>& sizes, int binW, int binH);
    /// The same in the room that `fixed` (places already taken in the bin) leaves.
    static std::optional<std::vector<PackRect>> packAround(const std::vector<PackRect>& fixed,
                                                           const std::vector<PackRect>& sizes, int binW, int binH);

    /// Smallest power-of-two bin (least area, then the squarer one, then the wider one) up to `maxSide`
    /// that holds all sizes. Returns the bin size and the places, or nothing.
    struct Result {
        int width = 0, height = 0;
        std::vector<PackRect> places;
    };
    static std::optional<Result> packSmallest(const std::vector<PackRect>& sizes, int maxSide);
};

}  // namespace atlas
