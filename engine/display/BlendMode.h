#pragma once

namespace engine {

/// How a display object's pixels combine with what lies below.
/// Auto inherits the parent's mode; Erase removes destination alpha in proportion to the source alpha.
enum class BlendMode { Auto, Normal, Add, Multiply, Screen, Erase, None };

}  // namespace engine
