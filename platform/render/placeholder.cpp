#include "platform/render/placeholder.h"

#include <cmath>
#include <cstdint>

#include "platform/render/canvas.h"
#include "platform/render/text_layout.h"

namespace render {

namespace {

uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A bright, saturated colour for a hue in [0, 1).
Color fromHue(float hue) {
    // The hue picks one of six sectors, and the fraction within it moves one channel while the
    // others stay at 1 or `lo`. Hue 0.25 gives h = 1.5, so sector 1 with f = 0.5: r = 0.675, g =
    // 1, b = 0.35, before the darkening by 0.9.
    float h = hue * 6.0f;
    float f = h - std::floor(h);
    constexpr float lo = 0.35f;
    float up = lo + (1.0f - lo) * f;
    float down = 1.0f - (1.0f - lo) * f;
    float r = 1, g = 1, b = 1;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = 1;
            g = up;
            b = lo;
            break;
        case 1:
            r = down;
            g = 1;
            b = lo;
            break;
        case 2:
            r = lo;
            g = 1;
            b = up;
            break;
        case 3:
            r = lo;
            g = down;
            b = 1;
            break;
        case 4:
            r = up;
            g = lo;
            b = 1;
            break;
        default:
            r = 1;
            g = lo;
            b = down;
            break;
    }
    return toColor({r * 0.9f, g * 0.9f, b * 0.9f, 1});
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Color placeholderTint(const std::string& fileName) {
    // The remainder is at most 3599, which keeps the hue below 1.
    return fromHue(static_cast<float>(fnv1a(baseName(fileName)) % 3600u) / 3600.0f);
}

Image makePlaceholder(const std::string& fileName) {
    constexpr int kFrame = 3;
    constexpr float kSize = static_cast<float>(kPlaceholderSize);
    Image image(kPlaceholderSize, kPlaceholderSize, kBlack);
    Canvas canvas(image);
    Color tint = placeholderTint(fileName);
    // The inset leaves kFrame pixels of the black fill showing on each side as the frame.
    canvas.fillRect(kSize - 2 * kFrame, kSize - 2 * kFrame, Affine::translation(kFrame, kFrame),
                    tint, DrawState{kBlendDisabled});
    // A thin dark cross, so the box reads as "picture missing" even without the text.
    Color cross = vertexColor(0, 0, 0, 90);
    float diagonal = std::sqrt(2.0f) * (kSize - 2 * kFrame);
    for (float angle : {0.78539816f, -0.78539816f}) {
        // The bar is centred on the origin first, so that it turns about its own middle, and only
        // then moved to the middle of the picture.
        Affine line =
            concat(concat(Affine::translation(-diagonal / 2, -1), Affine::rotation(angle)),
                   Affine::translation(kSize / 2, kSize / 2));
        canvas.fillRect(diagonal, 2, line, cross);
    }
    TextStyle style;
    style.size = 16;
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Center;
    // Together with the offset of 2 * kFrame in the draw below, this leaves equal margins of 6
    // pixels, 3 of them inside the frame.
    style.boxWidth = kSize - 4 * kFrame;
    style.boxHeight = kSize - 4 * kFrame;
    style.shrinkToFit = true;
    TextLayout text = TextLayout::make(baseName(fileName), style);
    text.draw(canvas, Affine::translation(2 * kFrame, 2 * kFrame), kBlack);
    return image;
}

}  // namespace render
