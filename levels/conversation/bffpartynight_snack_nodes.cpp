/*
 * Builds the nodes of the snack game and switches which of them show. buildSnackGame creates the
 * panel, the arrows, the hidden foods, the thumbnails and the feeding targets; panel_show opens
 * the first page, and hideSnackPanel hides the panel, arrows and thumbnails again. The page arrows
 * keep their state in their own opacity, and showPage picks the thumbnails to show. thumbHome and
 * thumbSpot, filled here, are the places the placing methods move a thumbnail between.
 */
#include "levels/conversation/bffpartynight.h"
#include "levels/conversation/snack_layout.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"

namespace {

constexpr int FirstPage = 1;
constexpr int SecondPage = 2;
constexpr int EndlessHint = -1;

engine::Sprite* hiddenSprite(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                             int z) {
    engine::Sprite* sprite = createSprite(parent, file, at, z);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

void Bffpartynight::buildSnackGame() {
    const auto rowOffset = 1.5f * static_cast<float>(I5_Width);
    panel = createSprite(this, "BFF_panel.png", 372.0f, 117.0f, 1);
    if (isIphone5) {
        panel->setScaleY(1.4f);
        panel->setPosition(374.4f, 67.5f - static_cast<float>(I5_Width));
    }
    nextPageArrow = createSprite(this, "BFF_party_next.png", 704.03f, 185.03f - rowOffset, 1);
    nextPageArrow->setOpacity(ReadyOpacity);
    previousPageArrow = createSprite(this, "BFF_party_prev.png", 50.0f, 179.04f - rowOffset, 1);
    previousPageArrow->setOpacity(DimmedOpacity);

    // With the food built before the thumbnails, the plate and the pizza base lie below them at
    // the shared z-order 1, since siblings of equal z are drawn in the order they were added.
    buildFood();

    for (size_t i = 0; i < thumbs.size(); ++i) {
        const snack_layout::ThumbRow& row = snack_layout::Thumbs[i];
        thumbHome[i] = {row.homeX, row.homeYAboveRow - rowOffset};
        thumbSpot[i] = row.spot;
        thumbs[i] = createSprite(this, "BFF_object_thumb_" + std::to_string(i + 1) + ".png",
                                 thumbHome[i], 1);
        thumbs[i]->setScale(row.scale);
    }
    // The cold drink is served as the thumbnail itself, from its spot.
    food(Snack::ColdDrink).parts = {thumbs[0]};
    // Its home is the spot, not its place in the panel, so letting go returns it to where
    // standsOnSpot is true.
    food(Snack::ColdDrink).homes = {thumbSpot[0]};
    for (size_t i = 0; i < feedTarget.size(); ++i) {
        // Behind the background: only their boxes matter.
        feedTarget[i] = createSprite(this, "Setting_close.png", snack_layout::FeedTargets[i], -20);
    }
}

void Bffpartynight::buildFood() {
    using namespace snack_layout;
    // Homes and parts must match index for index, because letFoodGo reads homes[i] for parts[i].
    // File numbers count from 1: index 0 of the popcorn loads BFF_Popcorn_part_1.png.
    auto addParts = [this](Snack snack, const std::string& prefix,
                           const std::vector<engine::Vec2>& homes, int z) {
        Food& placed = food(snack);
        placed.homes = homes;
        for (size_t i = 0; i < homes.size(); ++i) {
            placed.parts.push_back(
                hiddenSprite(this, prefix + std::to_string(i + 1) + ".png", homes[i], z));
        }
    };
    addParts(Snack::Sandwiches, "BFF_sandwich_use_", {SandwichHomes.begin(), SandwichHomes.end()},
             2);
    sandwichPlate = hiddenSprite(this, "BFF_sandwich_plate.png", SandwichPlateHome, 1);
    addParts(Snack::Popcorn, "BFF_Popcorn_part_", {PopcornHome, PopcornHome, PopcornHome}, 2);
    addParts(Snack::Fries, "French_frie_part_", {FriesHomes.begin(), FriesHomes.end()}, 3);
    addParts(Snack::Water, "BFF_glass_sub_part_", {GlassHome, GlassHome, GlassHome}, 2);
    addParts(Snack::Pizza, "BFF_Pizza_part_", {PizzaHomes.begin(), PizzaHomes.end()}, 2);
    // Kept outside the food's parts, the base cannot be taken or served; z 1 puts it under the
    // slices at 2.
    pizzaBase = hiddenSprite(this, "BFF_Pizza_part_5.png", PizzaBaseHome, 1);
}

void Bffpartynight::hideSnackPanel() {
    for (engine::Sprite* thumb : thumbs) {
        thumb->setVisible(false);
    }
    panel->setVisible(false);
    nextPageArrow->setVisible(false);
    previousPageArrow->setVisible(false);
}

void Bffpartynight::panel_show() {
    showPage(FirstPage);
    panel->setVisible(true);
    nextPageArrow->setVisible(true);
    previousPageArrow->setVisible(true);
    const engine::Vec2 from = thumbs[0]->getPosition();
    const engine::Vec2 to = thumbSpot[0];
    hintLayer->OneWayHintAnimation(1.0f, from.x, from.y, to.x, to.y, EndlessHint, 1);
}

// Exact comparison works because placeThumb and letFoodGo assign the spot itself as the position;
// a thumbnail merely close to it does not count.
bool Bffpartynight::standsOnSpot(int thumb) const {
    const auto i = static_cast<size_t>(thumb - 1);
    return thumbs[i]->getPosition() == thumbSpot[i];
}

void Bffpartynight::showPage(int page) {
    for (int k = 1; k <= SnackCount; ++k) {
        // Thumbnails 1 to 3 belong to the first page: on the second page 2 gives true == false and
        // is hidden, while 4 gives false == false and is shown. A cold drink standing on its spot
        // stays visible on both.
        const bool onPage = (k <= 3) == (page == FirstPage);
        thumbs[static_cast<size_t>(k - 1)]->setVisible(onPage || standsOnSpot(k));
    }
}

void Bffpartynight::tryPageArrows() {
    auto answers = [this](engine::Sprite* arrow) {
        // A tap during the arrow's scale effect, or on the arrow that is dimmed for the current
        // page, is ignored.
        return arrow->isVisible() && arrow->getNumberOfRunningActions() == 0 &&
               arrow->getOpacity() == ReadyOpacity &&
               arrow->getBoundingBox().containsPoint(touchPoint);
    };
    if (answers(nextPageArrow)) {
        TapSound();
        ScaleInOutEffectOnce(nextPageArrow);
        previousPageArrow->setOpacity(ReadyOpacity);
        nextPageArrow->setOpacity(DimmedOpacity);
        showPage(SecondPage);
        return;
    }
    if (answers(previousPageArrow)) {
        TapSound();
        ScaleInOutEffectOnce(previousPageArrow);
        previousPageArrow->setOpacity(DimmedOpacity);
        nextPageArrow->setOpacity(ReadyOpacity);
        showPage(FirstPage);
    }
}
