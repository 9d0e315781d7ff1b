#pragma once
#include "engine/display/ColorMatrixFilter.h"

namespace objects {

/// A colour filter with one brightness setting, rebuilt from the identity on every change so that a tween
/// of `brightness` from 1 to 0 blinks a picture white and lets it fade back. Attach it with setFilter.
class BrightFilter : public engine::ColorMatrixFilter {
public:
    BrightFilter() = default;

    /// 0 leaves the picture as it is, 1 makes it white; opacity is never touched.
    double brightness() const { return _brightness; }
    void setBrightness(double value);

private:
    double _brightness = 0;
};

}  // namespace objects
