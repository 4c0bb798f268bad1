/*
 * Scales a level down for tall screens and works out the previous button's position from FitScale
 * and I5_Height.
 */
#include "levels/conversation/chat_layout.h"

#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/level_view.h"

namespace {
constexpr float TallScreenSqueeze = 0.8f;
}

void squeezeBothWaysWhenWide(LevelView* level) {
    level->squeezeForTallScreen(LevelView::Squeeze::Vertical);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A window that is not wider than it is high keeps its horizontal scale.
    if (isIphone5 && window.width > window.height) {
        level->setScaleX(TallScreenSqueeze);
    }
}

engine::Vec2 chatPreviousButtonPosition() {
    const engine::Vec2 fit = FitScale();
    return {160.35f * fit.x, 970.0f * fit.y + 3.0f * static_cast<float>(I5_Height)};
}
