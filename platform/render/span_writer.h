#pragma once

#include <cstdint>

#include "platform/render/blend.h"
#include "platform/render/color.h"

namespace render {

class Canvas;

// Writes shaded fragments into the canvas: alpha test, stencil test and ops, blending
// and the colour mask, in GL order. Picks a fast loop when the state allows.
class SpanWriter {
  public:
    SpanWriter(Canvas& canvas, BlendFunc blend);

    // Fragments for columns [column, column + count) of row `row` (row 0 at the top).
    void write(int row, int column, int count, const Color* fragments);

  private:
    void writeGeneral(int row, int column, int count, const Color* fragments);

    Canvas& canvas_;
    BlendFunc blend_;
    bool plain_ = false;             // no alpha test, no stencil effect, full colour mask
    bool skipsTransparent_ = false;  // a fully transparent fragment leaves the pixel as it is
    uint8_t alphaLimit_ = 0;         // alpha test: fragments with a <= limit are dropped
    bool alphaTest_ = false;
    bool stencilActive_ = false;
};

}  // namespace render
