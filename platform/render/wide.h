#pragma once

namespace render::wide {

// Loops eight pixels at a time in 256-bit lanes, for processors that have them; they give
// exactly what the 128-bit loops give.

namespace detail {
extern bool switchedOn;
}

// Whether the wide loops run: the processor has them and they are not switched off.
inline bool enabled() {
    return detail::switchedOn;
}
// Switches them off (or back on where the processor has them), so that tests can check both.
void setEnabled(bool on);

}  // namespace render::wide
