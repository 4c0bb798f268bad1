#pragma once

#include <cstdint>

namespace render {

enum class StencilFunc { Always, Never, Equal, NotEqual };
enum class StencilOp { Keep, Zero, Replace, Invert };

// GL-style stencil state: a fragment passes when (stencil & readMask) func (ref & readMask);
// the op for its outcome then rewrites the bits of writeMask.
struct StencilState {
    StencilFunc func = StencilFunc::Always;
    uint8_t ref = 0;
    uint8_t readMask = 0xff;
    uint8_t writeMask = 0xff;
    StencilOp pass = StencilOp::Keep;
    StencilOp fail = StencilOp::Keep;
};

// Whether drawing under `s` may change the stencil plane.
inline bool writesStencil(const StencilState& s) {
    return s.writeMask != 0 && (s.pass != StencilOp::Keep || s.fail != StencilOp::Keep);
}

// Clipping with one stencil bit a nesting level. `layerBit` is this level's bit; `activeBits`
// holds it and the bits of every enclosing level.
//
//   canvas.clearStencil(clipLayerClearValue(bit, inverted), bit);
//   canvas.setStencil(clipMaskWrite(bit, inverted)); canvas.setAlphaTest(threshold);
//   canvas.setColorMask(false, false, false, false);  ... draw the stencil node ...
//   canvas.setColorMask(true, true, true, true); canvas.setAlphaTest(std::nullopt);
//   canvas.setStencil(clipContentTest(activeBits));   ... draw the content ...
//
// A set bit means "inside the visible region of that level", so an inverted level starts
// all set and the stencil shape clears its bit.
uint8_t clipLayerClearValue(uint8_t layerBit, bool inverted);
StencilState clipMaskWrite(uint8_t layerBit, bool inverted);
StencilState clipContentTest(uint8_t activeBits);

}  // namespace render
