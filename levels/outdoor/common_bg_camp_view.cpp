/*
 * Builds a still backdrop from one picture and five tents, set at design points scaled by
 * FitScale.
 */
#include "levels/outdoor/common_bg_camp_view.h"

#include <string>

#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"

namespace {

// Tent 2 stands far off to the right: loaded, never seen.
constexpr engine::Vec2 TentPlaces[] = {
    {359.0f, 482.0f}, {800000.0f, 290.0f}, {749.0f, 286.0f}, {720.0f, 517.0f}, {29.0f, 437.0f}};
constexpr int FrontTentZ = 2;

}  // namespace

Common_Bg_campView* Common_Bg_campView::create() {
    return makeNode<Common_Bg_campView>();
}

bool Common_Bg_campView::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Vec2 fit = FitScale();
    campBackground = createSprite(this, "Bonefire_View_BG_3.png", 384.0f * fit.x, 512.0f * fit.y);
    campBackground->setScale(1.3f, 1.0f);
    for (size_t n = 0; n < campTents.size(); ++n) {
        campTents[n] = createSprite(this, "camp_view_bg_tent_" + std::to_string(n + 1) + ".png",
                                    10000.0f, 10000.0f, 0);
        // Anchored at the middle of its foot, so TentPlaces gives the spot where a tent meets the
        // ground.
        campTents[n]->setAnchorPoint({0.5f, 0.0f});
    }
    // The other tents stay at z 0, so where pictures overlap the first tent covers them.
    campTents[0]->setLocalZOrder(FrontTentZ);
    for (size_t n = 0; n < campTents.size(); ++n) {
        campTents[n]->setPosition(TentPlaces[n].x * fit.x, TentPlaces[n].y * fit.y);
    }
    return true;
}
