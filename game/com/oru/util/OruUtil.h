#pragma once
#include <memory>
#include <utility>

#include "engine/core/Random.h"

namespace engine {
class Bitmap;
class Renderer;
class Stage;
}  // namespace engine

namespace com::oru::util {

/// Shared helpers of the pop-ups, house ads and the photo feature.
class OruUtil {
public:
    /// Shuffles in place by n random swaps of two independently drawn indices. Deliberately not a uniform
    /// permutation (callers that want more mixing shuffle twice); lists of 0 or 1 elements stay as they are.
    template <class List>
    static void shuffle(List& list, engine::Random& random) {
        const int n = int(list.size());
        if (n < 2) return;
        for (int k = 0; k < n; ++k) {
            int i = int(random.next() * n);
            int j = int(random.next() * n);
            if (i != j) std::swap(list[i], list[j]);
        }
    }

    /// A new opaque bitmap of width × height holding that rectangle of the rendered game stage (logical
    /// pixels); parts beyond the viewport stay white. Null without a GPU.
    static std::unique_ptr<engine::Bitmap> captureStage(engine::Renderer* renderer, engine::Stage& stage, int x, int y,
                                                        int width, int height);
};

}  // namespace com::oru::util
