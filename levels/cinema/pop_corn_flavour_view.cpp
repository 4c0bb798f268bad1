/*
 * Supplies the popcorn flavour step to DispenserView: a row of settings for the machine and its
 * seven dispensers, and overrides for the single tub, the hints and the drop. The flavour number
 * in choice, counted from 1, selects the drop position, the scale and the flavour picture. The tub
 * holds that picture under a plain one, and fill reveals it. storeChoice keeps the number in a
 * global for later scenes, and leave fades over to the juice view.
 */
#include "levels/cinema/pop_corn_flavour_view.h"

#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/numbered_name.h"
#include "levels/cinema/pop_corn_juice_view.h"
#include "screenkit/helpers.h"
#include "toolkit/hint_animation.h"

namespace {

// The function-local static is built once and outlives each view, so the base class can be given
// it before the rest of the view is constructed.
const DispenserRow& flavourRow() {
    static const DispenserRow row = [] {
        DispenserRow r;
        r.screenName = "quillmoor: PopCornFlavourView";
        r.touchOffAtStart = 3.2f;
        r.startVocalDelay = 0.8f;
        r.startVocals = {{"Add your favourite flavors to it.mp3", 0.0f},
                         {"So many delicious flavours of juices its hard to resist .mp3", 2.5f}};
        r.machineImage = "PCM_Machine.png";
        r.machineAt = {390.0f, 736.0f};
        // The names read the other way round, but these are the pictures' names.
        r.idleImage = "popcorn_flavour_ON_%d.png";
        r.pouringImage = "popcorn_flavour_Off_%d.png";
        // The entries do not run from left to right: the first is at x 456 and the second at 143.
        // A change of order here has to be made in pours and FlavourDrops as well.
        r.dispensersAt = {{{456.0f, 804.0f},
                           {143.0f, 782.0f},
                           {533.0f, 798.0f},
                           {217.0f, 798.0f},
                           {379.0f, 805.0f},
                           {298.0f, 801.0f},
                           {607.0f, 785.0f}}};
        r.pourSound = "salt tap.mp3";
        constexpr const char* Corn = "Phs7_Corn_Popcorn.plist";
        constexpr const char* Onion = "Phs7_Onion_Popcorn.plist";
        r.pours = {{{Corn, 1.0f, 775.0f, 1.6f},
                    {Onion, 8.0f, 775.0f, 1.6f},
                    {"Phs7_Butter_Popcorn.plist", -5.0f, 775.0f, 1.6f},
                    {Onion, 1.0f, 775.0f, 1.6f},
                    {Corn, 1.0f, 775.0f, 1.6f},
                    {"Phs7_Chilly_Popcorn.plist", 1.0f, 775.0f, 1.6f},
                    {Corn, -5.0f, 775.0f, 1.6f}}};
        r.pourZ = 100;
        return r;
    }();
    return row;
}

struct FlavourDrop {
    float scale;
    float y;
};
constexpr FlavourDrop FlavourDrops[7] = {{0.63f, 550.0f}, {0.58f, 575.0f}, {0.61f, 545.0f},
                                         {0.60f, 565.0f}, {0.65f, 550.0f}, {0.62f, 555.0f},
                                         {0.58f, 575.0f}};

}  // namespace

PopCornFlavourView::PopCornFlavourView() : DispenserView(flavourRow()) {}

void PopCornFlavourView::addExtras() {
    addHintLayer(100);
}

void PopCornFlavourView::buildContainers() {
    engine::Sprite* tub = createSprite(this, "PCV_Plate_3.png", {1284.0f, 171.0f}, 0);
    tub->setAnchorPoint({0.5f, 0.1f});
    tub->setScale(0.75f);
    const engine::Size size = tub->getContentSize();
    // This layer, the plain popcorn and the tub's upper part share depth 2, so the order of
    // creation decides which covers which.
    flavourLayer = createSprite(tub, "PCF_MachineParts_1.png", {120.0f, 260.0f}, 2);
    flavourLayer->setScale(1.5f);
    // Over the flavour until it fades away while the flavour pours.
    plainPopcorn =
        createSprite(tub, "PCF_Flavor_Machine_Flavor_Popcorn_Default.png", {120.0f, 260.0f}, 2);
    plainPopcorn->setScale(1.5f);
    createSprite(tub, "PCV_PlateUperPart_3.png", {size.width / 2.0f, size.height / 2.0f}, 2);
    engine::Sprite* shadow =
        createSprite(tub, "popcorn_shadow_image.png", {size.width / 2.0f + 4.0f, 80.0f}, -1);
    shadow->setScale(1.2f);
    containers = {tub};
    shadows = {shadow};
}

// The global outlives the change of scene; MovieView reads it for the tub's picture and for the
// boy's Popcorn animation.
void PopCornFlavourView::storeChoice(int k) {
    SelectedFlavourPopCorn = k;
}

void PopCornFlavourView::showTubHint(float delay) {
    const engine::Vec2 at = dispenserAt(choice);
    hintLayer->OneWayHintAnimation(delay, 350.0f, 243.0f, at.x - 40.0f, at.y - 230.0f, -1, 2);
}

void PopCornFlavourView::afterChoice() {
    showTubHint(1.5f);
}

bool PopCornFlavourView::maySelect() const {
    return tub()->getOpacity() == ReadyOpacity;
}

void PopCornFlavourView::onPick(size_t /*container*/) {
    hintLayer->HideHint();
}

// choice counts from 1, so flavour 2 takes the second row: scale 0.58 here and y 575 in dropPoint.
float PopCornFlavourView::dropScale() const {
    return FlavourDrops[choice - 1].scale;
}

engine::Vec2 PopCornFlavourView::dropPoint() const {
    return {dispenserAt(choice).x, FlavourDrops[choice - 1].y};
}

void PopCornFlavourView::fill() {
    // The picture changes while the plain popcorn still covers it; the two-second fade then brings
    // the flavour into view.
    flavourLayer->setTexture(numberedName("PCF_MachineParts_%d.png", choice));
    plainPopcorn->runAction(engine::FadeTo::create(2.0f, 0));
}

// onPick took the hint away, so letting go of the tub brings it back for the same dispenser.
void PopCornFlavourView::onRelease(size_t /*container*/) {
    showTubHint(0.35f);
}

void PopCornFlavourView::leave() {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(ChainFadeSeconds, PopCornJuiceView::createScene()));
}
