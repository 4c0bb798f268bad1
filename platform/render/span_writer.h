#pragma once

#include <cstdint>

#include "platform/render/blend.h"
#include "platform/render/color.h"

namespace render {

class Canvas;
struct ScratchRows;

// Writes shaded fragments into the canvas: alpha test, stencil test and ops, blending
// and the colour mask, in GL order. The tests run over whole spans first; blending then
// runs over the stretches that passed, so a mask costs little more than the blend itself.
class SpanWriter {
  public:
    // Works in `scratch`, the rows of the thread that writes.
    SpanWriter(Canvas& canvas, BlendFunc blend, ScratchRows& scratch);

    // Whether a draw changes anything at all (a colour channel or the stencil).
    bool writesAnything() const { return writesColor_ || stencilActive_; }
    // Whether the fragments' values matter (else only which pixels are covered does).
    bool readsFragments() const { return writesColor_ || alphaTest_; }

    // Fragments for columns [column, column + count) of row `row` (row 0 at the top).
    void write(int row, int column, int count, const Color* fragments);

  private:
    // Runs the alpha and stencil tests (and the stencil ops) of a span; passes[i] is 0xff
    // where fragment i goes on to blending, else 0.
    void test(int row, int column, int count, const Color* fragments, uint8_t* passes);
    // Blends a stretch of fragments, writing only the channels of the colour mask.
    void blend(Color* dst, const Color* fragments, int count);

    Canvas& canvas_;
    BlendFunc blend_;
    ScratchRows& scratch_;
    bool alphaTest_ = false;
    uint8_t alphaLimit_ = 0;  // alpha test: fragments with a <= limit are dropped
    bool stencilActive_ = false;
    bool writesColor_ = true;
    bool fullMask_ = true;
    uint32_t channelBits_ = 0xffffffffu;  // the bytes of the written channels
};

}  // namespace render
