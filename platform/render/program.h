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

// A row of fragments next to each other, as a program's row function gets them.
struct FragmentRow {
    const Color* samples = nullptr;  // premultiplied; opaque white when the draw has no texture
    Color vertexColor;               // the same for the whole row
    double u = 0;                    // texture coordinate of the first fragment
    double v = 0;
    double du = 0;  // per fragment along the row
    double dv = 0;
    int count = 0;
};

// A fragment program written in C++: returns the premultiplied colour that goes into
// blending (clamped to [0, 1] afterwards). Uniforms should be read once per draw by
// `bind`, which returns the per-pixel function. `bindRow`, when set, returns the same
// function over whole rows, which the canvas then prefers; makeFragmentProgram writes both.
struct FragmentProgram {
    using Shade = std::function<ColorF(const FragmentInput&)>;
    using Bind = std::function<Shade(const Uniforms&)>;
    using ShadeRow = std::function<void(const FragmentRow&, Color* out)>;
    using BindRow = std::function<ShadeRow(const Uniforms&)>;

    std::string name;
    Bind bind;
    BindRow bindRow;
};

namespace program_rows {

inline constexpr int kBlock = 64;

// A block of fragments in planes, one per channel, as a loop over pixels wants them.
struct Planes {
    alignas(16) float r[kBlock];
    alignas(16) float g[kBlock];
    alignas(16) float b[kBlock];
    alignas(16) float a[kBlock];
};

// in[0, count) to planes (count <= kBlock); the rest of the block is cleared.
void load(const Color* in, int count, Planes& planes);
// planes to bytes, each channel clamped and rounded as toByte does.
void store(const Planes& planes, int count, Color* out);

}  // namespace program_rows

// Runs a per-pixel function over a row with the function inlined (one call per row, not one
// per pixel), a block of pixels at a time in channel planes.
template <class Shader>
void shadeRow(const Shader& shade, const FragmentRow& row, Color* out) {
    using namespace program_rows;
    Planes planes;
    const ColorF vertex = toFloat(row.vertexColor);
    for (int start = 0; start < row.count; start += kBlock) {
        const int count = row.count - start < kBlock ? row.count - start : kBlock;
        load(row.samples + start, count, planes);
        for (int i = 0; i < kBlock; ++i) {
            const double k = start + i;
            const FragmentInput in{{planes.r[i], planes.g[i], planes.b[i], planes.a[i]},
                                   vertex,
                                   static_cast<float>(row.u + row.du * k),
                                   static_cast<float>(row.v + row.dv * k)};
            const ColorF result = shade(in);
            planes.r[i] = result.r;
            planes.g[i] = result.g;
            planes.b[i] = result.b;
            planes.a[i] = result.a;
        }
        store(planes, count, out + start);
    }
}

// A program from one binder: `bind(uniforms)` returns a callable ColorF(const FragmentInput&)
// (a lambda, not a std::function, so that the row form can inline it).
template <class Binder>
FragmentProgram makeFragmentProgram(std::string name, Binder bind) {
    FragmentProgram program;
    program.name = std::move(name);
    program.bind = [bind](const Uniforms& u) -> FragmentProgram::Shade { return bind(u); };
    program.bindRow = [bind](const Uniforms& u) -> FragmentProgram::ShadeRow {
        return [shade = bind(u)](const FragmentRow& row, Color* out) { shadeRow(shade, row, out); };
    };
    return program;
}

}  // namespace render
