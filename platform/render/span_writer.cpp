#include "platform/render/span_writer.h"

#include <cmath>
#include <cstring>

#include "platform/render/blend_math.h"
#include "platform/render/canvas.h"
#include "platform/render/transparent_fragments.h"

namespace render {

namespace {

bool stencilPasses(const StencilState& s, uint8_t value) {
    switch (s.func) {
        case StencilFunc::Always:
            return true;
        case StencilFunc::Never:
            return false;
        case StencilFunc::Equal:
            return (value & s.readMask) == (s.ref & s.readMask);
        case StencilFunc::NotEqual:
            return (value & s.readMask) != (s.ref & s.readMask);
    }
    return true;
}

uint8_t applyOp(StencilOp op, uint8_t value, const StencilState& s) {
    uint8_t next = value;
    switch (op) {
        case StencilOp::Keep:
            return value;
        case StencilOp::Zero:
            next = 0;
            break;
        case StencilOp::Replace:
            next = s.ref;
            break;
        case StencilOp::Invert:
            next = static_cast<uint8_t>(~value);
            break;
    }
    return static_cast<uint8_t>((value & ~s.writeMask) | (next & s.writeMask));
}

}  // namespace

SpanWriter::SpanWriter(Canvas& canvas, BlendFunc blend) : canvas_(canvas), blend_(blend) {
    const StencilState& s = canvas.stencil_;
    bool stencilTests = s.func != StencilFunc::Always;
    stencilActive_ = stencilTests || writesStencil(s);
    if (canvas.alphaTest_ && *canvas.alphaTest_ >= 0.0f) {
        alphaTest_ = true;
        // The largest 8-bit alpha a with a / 255 <= threshold, compared as the test reads.
        float threshold = std::fmin(*canvas.alphaTest_, 1.0f);
        int limit = static_cast<int>(std::floor(threshold * 255.0f));
        while (limit < 255 && static_cast<float>(limit + 1) / 255.0f <= threshold) ++limit;
        while (limit > 0 && static_cast<float>(limit) / 255.0f > threshold) --limit;
        alphaLimit_ = static_cast<uint8_t>(limit);
    }
    const bool* m = canvas.colorMask_;
    plain_ = !alphaTest_ && !stencilActive_ && m[0] && m[1] && m[2] && m[3];
    skipsTransparent_ = leavesDestinationOnZero(blend.dst);
}

void SpanWriter::write(int row, int column, int count, const Color* fragments) {
    if (count <= 0) return;
    if (!plain_) {
        writeGeneral(row, column, count, fragments);
        return;
    }
    Color* dst = canvas_.target_->row(row) + column;
    if (blend_ == kPremultipliedAlpha) {
        blendOverSpan(fragments, dst, count);
    } else if (blend_ == kStraightAlpha) {
        blendStraightOverSpan(fragments, dst, count);
    } else if (blend_ == kBlendDisabled) {
        std::memcpy(static_cast<void*>(dst), fragments, sizeof(Color) * static_cast<size_t>(count));
    } else {
        for (int i = 0; i < count; ++i) {
            if (skipsTransparent_ && fragments[i] == kTransparent) continue;
            dst[i] = blendPixel(fragments[i], dst[i], blend_);
        }
    }
}

void SpanWriter::writeGeneral(int row, int column, int count, const Color* fragments) {
    const StencilState& s = canvas_.stencil_;
    const bool* mask = canvas_.colorMask_;
    Color* dst = canvas_.target_->row(row) + column;
    uint8_t* stencil = canvas_.stencilPlane_.data() +
                       static_cast<size_t>(row) * static_cast<size_t>(canvas_.width()) + column;
    for (int i = 0; i < count; ++i) {
        Color f = fragments[i];
        if (alphaTest_ && f.a <= alphaLimit_) continue;
        if (stencilActive_) {
            bool passes = stencilPasses(s, stencil[i]);
            stencil[i] = applyOp(passes ? s.pass : s.fail, stencil[i], s);
            if (!passes) continue;
        }
        if (skipsTransparent_ && f == kTransparent) continue;
        Color d = dst[i];
        Color out = blendPixel(f, d, blend_);
        dst[i] = {mask[0] ? out.r : d.r, mask[1] ? out.g : d.g, mask[2] ? out.b : d.b,
                  mask[3] ? out.a : d.a};
    }
}

}  // namespace render
