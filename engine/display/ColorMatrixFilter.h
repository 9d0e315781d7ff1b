#pragma once
#include "engine/display/Painter.h"

namespace engine {

/// A 4 × 5 colour matrix (rows r, g, b, a; the fifth column an offset in 0..1 units) applied to an
/// object's drawing. `brightness` is kept apart from the rest of the matrix so a tween can animate it:
/// the matrix in effect is the base matrix followed by a brightness offset on r, g and b.
class ColorMatrixFilter {
public:
    ColorMatrixFilter();
    explicit ColorMatrixFilter(const ColorMatrix& base);

    /// Base matrix with the brightness offset applied.
    ColorMatrix matrix() const;
    const ColorMatrix& baseMatrix() const { return base_; }
    void setBaseMatrix(const ColorMatrix& m) { base_ = m; }

    /// Back to identity and brightness 0.
    void reset();
    /// Concatenates (applies after the current base) another matrix.
    void concat(const ColorMatrix& m);
    /// Adds `value` × 255 (in 0..255 terms) to red, green and blue, opacity unchanged; cumulative.
    void adjustBrightness(float value);

    /// The animatable brightness offset (-1..1); 0 leaves colours unchanged, 1 makes them white.
    float brightness() const { return brightness_; }
    void setBrightness(float v) { brightness_ = v; }

    static ColorMatrix identity();

private:
    ColorMatrix base_;
    float brightness_ = 0;
};

}  // namespace engine
