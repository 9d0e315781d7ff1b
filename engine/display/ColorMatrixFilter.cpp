/*
 * Composes colour transforms as row-major 4 × 5 matrices: concat() folds each new step into the
 * base, while the separate brightness is added only to the copy that matrix() returns.
 */
#include "engine/display/ColorMatrixFilter.h"

namespace engine {

ColorMatrix ColorMatrixFilter::identity() { return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}; }

ColorMatrixFilter::ColorMatrixFilter() : base_(identity()) {}
ColorMatrixFilter::ColorMatrixFilter(const ColorMatrix& base) : base_(base) {}

ColorMatrix ColorMatrixFilter::matrix() const {
    ColorMatrix m = base_;
    m[4] += brightness_;
    m[9] += brightness_;
    m[14] += brightness_;
    return m;
}

void ColorMatrixFilter::reset() {
    base_ = identity();
    brightness_ = 0;
}

void ColorMatrixFilter::concat(const ColorMatrix& m) {
    // 5 × 5 product with an implied last row (0 0 0 0 1): m after base_.
    ColorMatrix out{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[size_t(i * 5 + k)] * base_[size_t(k * 5 + j)];
            // Only the offset column picks up m's own offset, through the implied 1: doubling plus
            // 0.1 over a base offset of 0.3 gives 2 × 0.3 + 0.1 = 0.7.
            if (j == 4) v += m[size_t(i * 5 + 4)];
            out[size_t(i * 5 + j)] = v;
        }
    }
    base_ = out;
}

void ColorMatrixFilter::adjustBrightness(float value) {
    ColorMatrix m = identity();
    m[4] = m[9] = m[14] = value;
    concat(m);
}

}  // namespace engine
