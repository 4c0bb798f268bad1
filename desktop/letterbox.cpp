/*
 * Fits content into a window with one scale for both axes and equal margins on opposite sides.
 */
#include "desktop/letterbox.h"

#include <algorithm>

namespace desktop {

Letterbox fitLetterbox(float contentWidth, float contentHeight, float windowWidth,
                       float windowHeight) {
    if (contentWidth <= 0 || contentHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
        return Letterbox{};
    }
    // The smaller ratio fits both sides: 100x50 in 400x300 scales by 4, leaving 50 above and
    // below.
    const float scale = std::min(windowWidth / contentWidth, windowHeight / contentHeight);
    return Letterbox{(windowWidth - contentWidth * scale) / 2,
                     (windowHeight - contentHeight * scale) / 2, scale};
}

}  // namespace desktop
