/*
 * Turns the general dispenser screen into the juice step: one data row describes the machine, and
 * overrides supply three glasses and their reactions to being picked, dropped, filled and
 * released. Everything belonging to a glass sits in parallel arrays indexed 0 to 2, so one index
 * must mean the same glass in containers, shadows, sizeLabels, juices and rims. Picture numbers
 * and juice choices count from 1. The opacity of the glasses doubles as state, since maySelect
 * reads it to tell whether a drop has happened.
 */
#include "levels/cinema/pop_corn_juice_view.h"

#include "bridge/demo_class.h"
#include "levels/cinema/bill_screen.h"
#include "levels/cinema/cinema_actions.h"
#include "levels/cinema/cinema_outing.h"
#include "levels/cinema/cinema_state.h"
#include "levels/cinema/numbered_name.h"
#include "screenkit/helpers.h"
#include "screenkit/round_fade_transition.h"
#include "toolkit/local_z_order_action.h"

namespace {

constexpr int GlassZ = 30;
// Higher than GlassZ, so the glass in hand passes in front of the ones at rest.
constexpr int DraggedGlassZ = 50;
constexpr uint8_t OtherGlassOpacity = 150;
constexpr uint8_t OtherShadowOpacity = 90;

// The row is a function-local static: it is filled on the first call and the same object is
// returned from then on, so the reference given to the base constructor stays valid for every
// later view.
const DispenserRow& juiceRow() {
    static const DispenserRow row = [] {
        DispenserRow r;
        r.screenName = "quillmoor: PopCornJuiceView";
        r.startVocalDelay = 1.0f;
        r.startVocals = {{"Select the juice you want to have.mp3", 0.0f}};
        r.machineImage = "PCJ_fruitsMachine.png";
        r.machineAt = {402.0f, 711.0f};
        r.idleImage = "Juice_off_%d.png";
        r.pouringImage = "Juice_On_%d.png";
        r.dispensersAt = {{{144.0f, 782.0f},
                           {221.0f, 796.0f},
                           {300.0f, 802.0f},
                           {380.0f, 807.0f},
                           {457.0f, 805.0f},
                           {533.0f, 797.0f},
                           {607.0f, 786.0f}}};
        r.pourSound = "Juice Pour.mp3";
        constexpr const char* Strawberry = "Phs7_Straberry_Pour.plist";
        constexpr const char* Grapes = "Phs7_Grapes_Pour.plist";
        constexpr const char* Pineapple = "Phs7_Pineapple_Pour.plist";
        r.pours = {{{Strawberry, 10.0f, 758.0f, 1.42f},
                    {Strawberry, 7.0f, 773.0f, 1.52f},
                    {Grapes, 2.0f, 777.0f, 1.45f},
                    {Grapes, 0.0f, 781.0f, 1.55f},
                    {Pineapple, 0.0f, 778.0f, 1.45f},
                    {Pineapple, -6.0f, 775.0f, 1.45f},
                    {Strawberry, -6.0f, 765.0f, 1.48f}}};
        r.pourZ = 50;
        return r;
    }();
    return row;
}

// Per glass size: the shadow's height and scale, how far the size label sits below the top, and
// where the juice sits with its scale.
struct GlassLook {
    float shadowY;
    float shadowScale;
    float labelDrop;
    engine::Vec2 juiceAt;
    engine::Vec2 juiceScale;
};
// Indexed by the zero-based glass. labelDrop is subtracted from the picture's height, so the first
// glass has its label 70 below its top and the third 110 below.
const GlassLook GlassLooks[3] = {
    {40.0f, 0.61f, 70.0f, {63.0f, 147.0f}, {0.7f, 0.85f}},
    {50.0f, 0.71f, 90.0f, {73.0f, 180.0f}, {0.85f, 0.9f}},
    {60.0f, 0.81f, 110.0f, {80.0f, 204.0f}, {1.0f, 0.95f}},
};

}  // namespace

PopCornJuiceView::PopCornJuiceView() : DispenserView(juiceRow()) {}

// The default is set before the base init runs, so a choice left from an earlier visit is replaced
// by juice 1 until storeChoice is called.
bool PopCornJuiceView::init() {
    SelectedJuice = 1;
    return DispenserView::init();
}

// Glasses start 256 apart, at x 1031, 1287 and 1543. Shadow, label, juice and rim are children of
// the glass, so they move with it.
void PopCornJuiceView::buildContainers() {
    for (size_t g = 0; g < 3; ++g) {
        const int number = static_cast<int>(g) + 1;
        const GlassLook& look = GlassLooks[g];
        engine::Sprite* glass =
            createSprite(this, numberedName("PCJ_CupBottle_%d.png", number),
                         {1031.0f + 256.0f * static_cast<float>(g), 171.0f}, GlassZ);
        glass->setAnchorPoint({0.5f, 0.1f});
        const engine::Size size = glass->getContentSize();
        engine::Sprite* shadow =
            createSprite(glass, "popcorn_shadow_image.png", {size.width / 2.0f, look.shadowY}, -1);
        shadow->setScale(look.shadowScale);
        sizeLabels[g] = createSprite(glass, numberedName("PCV_PopCornPLateText_%d.png", number),
                                     {size.width / 2.0f, size.height - look.labelDrop}, 500);
        // The juice lies under the rim (60 against 63) and starts fully transparent. Its first
        // picture follows the glass number and is only a placeholder: fill() swaps in the chosen
        // juice, while the scale set here keeps fitting the glass.
        juices[g] =
            createSprite(glass, numberedName("PCJ_JUceInGlass_%d.png", number), look.juiceAt, 60);
        juices[g]->setOpacity(0);
        juices[g]->setScale(look.juiceScale.x, look.juiceScale.y);
        rims[g] = createSprite(glass, numberedName("PCV_Glass_UpperPart_%d.png", number),
                               {size.width / 2.0f, size.height / 2.0f}, 63);
        containers.push_back(glass);
        shadows.push_back(shadow);
    }
}

void PopCornJuiceView::storeChoice(int k) {
    SelectedJuice = k;
}

void PopCornJuiceView::afterChoice() {
    demoClass::PlayVocal("Choose the size of the glass.mp3", 1.6f);
}

// Looking at one glass is enough because atDrop changes the opacity of all three, whichever was
// dropped. This relies on OtherGlassOpacity and MarkedOpacity both differing from ReadyOpacity.
bool PopCornJuiceView::maySelect() const {
    // Glass 1's opacity tells whether a glass has been dropped.
    return containers.front()->getOpacity() == ReadyOpacity;
}

void PopCornJuiceView::onPick(size_t container) {
    sizeLabels[container]->setVisible(false);
    containers[container]->setLocalZOrder(DraggedGlassZ);
}

void PopCornJuiceView::atDrop(size_t container) {
    for (size_t g = 0; g < containers.size(); ++g) {
        containers[g]->setOpacity(OtherGlassOpacity);
        rims[g]->setOpacity(OtherGlassOpacity);
        shadows[g]->setOpacity(OtherShadowOpacity);
    }
    // Must follow the loop, which has dimmed the dropped glass and its shadow along with the
    // others.
    containers[container]->setOpacity(MarkedOpacity);
    shadows[container]->setOpacity(MarkedOpacity);
}

engine::Vec2 PopCornJuiceView::dropPoint() const {
    return {dispenserAt(choice).x, 538.0f};
}

// Needs a container to be selected already, as selectedContainer is used as an index unchecked.
// The juice goes from opacity 0 to 255 in two seconds.
void PopCornJuiceView::fill() {
    engine::Sprite* juice = juices[static_cast<size_t>(selectedContainer)];
    juice->setTexture(numberedName("PCJ_JUceInGlass_%d.png", choice));
    juice->runAction(engine::FadeTo::create(2.0f, 255));
}

// Undoes onPick. The glass keeps its raised order for 0.35 s before it drops back to GlassZ, and
// the label returns at the same moment.
void PopCornJuiceView::onRelease(size_t container) {
    containers[container]->runAction(engine::Sequence::create(engine::DelayTime::create(0.35f),
                                                              LocalZOrderAction::create(GlassZ)));
    sizeLabels[container]->runAction(showAfter(0.35f));
}

void PopCornJuiceView::leave() {
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(ChainFadeSeconds, billScreen::createScene()));
}
