/*
 * Decides at start-up whether the processor can run the 256-bit loops, and lets callers switch
 * them off and on.
 */
#include "platform/render/wide.h"

namespace render::wide {

namespace {

bool supported() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

bool detail::switchedOn = supported();

void setEnabled(bool on) {
    detail::switchedOn = on && supported();
}

}  // namespace render::wide
