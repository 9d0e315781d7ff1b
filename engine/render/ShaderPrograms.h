#pragma once
#include <array>

#include <GLES2/gl2.h>

#include "engine/display/Painter.h"

namespace engine {

/// The renderer's GLES2 programs over one vertex layout (attribute 0 position, 1 texture coordinates,
/// 2 premultiplied colour): textured colour, the same through a colour matrix, and the stencil write of a
/// mask. Programs and uniforms are only set when they change.
class ShaderPrograms {
public:
    enum class Kind { Normal, ColorMatrix, MaskWrite };

    /// Compiles and links all of them in the current context; throws std::runtime_error on failure.
    void create();
    /// Deletes them; the context must be current.
    void destroy();

    /// Makes `kind` current with `projection` (target space to clip space: x and y scale, then offset).
    void use(Kind kind, const std::array<float, 4>& projection);
    /// The matrix of the ColorMatrix program, which must be current.
    void setColorMatrix(const ColorMatrix& matrix);

private:
    struct Program {
        GLuint id = 0;
        GLint proj = -1, matrix = -1, offset = -1;
        std::array<float, 4> projValue{};
        ColorMatrix matrixValue{};
        bool projSet = false, matrixSet = false;
    };
    Program programs_[3];
    Program* current_ = nullptr;
};

}  // namespace engine
