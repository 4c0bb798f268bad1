#pragma once

namespace desktop {

// Where a picture of the content size sits in a window: scaled to fit, aspect kept, centred.
struct Letterbox {
    float x = 0, y = 0;  // top-left corner in window pixels
    float scale = 1;

    // A window point (top-left origin) in content pixels (top-left origin).
    void windowToContent(float wx, float wy, float& cx, float& cy) const {
        cx = (wx - x) / scale;
        cy = (wy - y) / scale;
    }
};

Letterbox fitLetterbox(float contentWidth, float contentHeight, float windowWidth,
                       float windowHeight);

}  // namespace desktop
