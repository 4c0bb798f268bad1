/*
 * Supplies the clear value and stencil states that mark and then test nested clip levels, one bit
 * to a level.
 */
#include "platform/render/stencil.h"

namespace render {

uint8_t clipLayerClearValue(uint8_t layerBit, bool inverted) {
    return inverted ? layerBit : 0;
}

StencilState clipMaskWrite(uint8_t layerBit, bool inverted) {
    StencilState s;
    s.func = StencilFunc::Always;
    // With inverted, ref 0 makes the shape clear the bit that clipLayerClearValue set beforehand.
    s.ref = inverted ? 0 : layerBit;
    s.writeMask = layerBit;
    s.pass = StencilOp::Replace;
    return s;
}

StencilState clipContentTest(uint8_t activeBits) {
    StencilState s;
    // With activeBits 3, a pixel inside just one of the two levels reads 1 or 2 and is dropped.
    s.func = StencilFunc::Equal;
    s.ref = activeBits;
    s.readMask = activeBits;
    s.writeMask = 0;
    return s;
}

}  // namespace render
