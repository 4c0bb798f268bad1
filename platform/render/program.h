#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/color.h"

namespace render {

// 3 x 3 matrix stored column by column, as GL takes a matrix uniform untransposed.
struct Mat3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    float at(int row, int column) const { return m[static_cast<size_t>(column * 3 + row)]; }
    // M * (x, y, z).
    std::array<float, 3> apply(float x, float y, float z) const {
        return {m[0] * x + m[3] * y + m[6] * z, m[1] * x + m[4] * y + m[7] * z,
                m[2] * x + m[5] * y + m[8] * z};
    }
};

// Named uniform values of one draw. Absent names read as 0 and the identity.
class Uniforms {
  public:
    void setFloat(const std::string& name, float value);
    void setMat3(const std::string& name, const Mat3& value);
    float getFloat(const std::string& name) const;
    Mat3 getMat3(const std::string& name) const;
    bool hasFloat(const std::string& name) const;
    bool hasMat3(const std::string& name) const;

  private:
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Mat3>> matrices_;
};

// What a fragment function sees: the texture sample (premultiplied; opaque white when
// the draw has no texture), the interpolated vertex colour (premultiplied), and the
// texture coordinate in [0, 1] with v = 0 at the top row.
struct FragmentInput {
    ColorF sample;
    ColorF vertexColor;
    float u = 0;
    float v = 0;
};

// A fragment program written in C++: returns the premultiplied colour that goes into
// blending (clamped to [0, 1] afterwards). Uniforms should be read once per draw by
// `bind`, which returns the per-pixel function.
struct FragmentProgram {
    using Shade = std::function<ColorF(const FragmentInput&)>;
    using Bind = std::function<Shade(const Uniforms&)>;

    std::string name;
    Bind bind;
};

}  // namespace render
