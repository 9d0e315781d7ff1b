/*
 * Turns one brightness number into the filter's colour matrix.
 */
#include "objects/BrightFilter.h"

namespace objects {

void BrightFilter::setBrightness(double value) {
    _brightness = value;
    // Without this, each tween step would build on the one before.
    reset();
    adjustBrightness(float(value));
}

}  // namespace objects
