// The bonfire's scenery and props, in the order the scene builds them.
#include <string>

#include "levels/outdoor/bonefire_view.h"
#include "levels/outdoor/bonefire_view_layout.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

using namespace bonfire_layout;

namespace {

constexpr const char* MarkerImage = "Setting_close.png";
constexpr const char* BarImage = "Img_mash_Rrom_progress.png";
constexpr const char* Font = "Arial Rounded MT Bold";
// In plain pixels and added after the fit, so a later move by the same 800 brings a prop to its
// scaled home whatever the fit is.
constexpr float OffToTheSide = 800.0f;

// Scales `at` itself, so callers pass design points and not fitted ones. With `running` false the
// emitter is stopped once it is in the tree and waits for a later start.
engine::ParticleSystemQuad* addParticles(engine::Node* parent, const std::string& file,
                                         const engine::Vec2& at, int z, bool running) {
    auto* particles = engine::ParticleSystemQuad::create(file);
    const engine::Vec2 fit = FitScale();
    particles->setScale(fit.x, fit.y);
    particles->setPosition(fitted(at));
    parent->addChild(particles, z);
    if (!running) {
        particles->stopSystem();
    }
    return particles;
}

// An invisible sprite still has a position and a bounding box, which is what the hit tests read.
// `at` is in the parent's space and is not scaled here; a marker hung on a prop moves, turns and
// scales with it.
engine::Sprite* addMarker(engine::Node* parent, const engine::Vec2& at, int z) {
    engine::Sprite* marker = createSprite(parent, MarkerImage, at, z);
    marker->setVisible(false);
    return marker;
}

// A bar that fills upward from its bottom.
engine::ProgressTimer* addUpwardBar(engine::Node* parent, const engine::Vec2& at, int z) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(BarImage));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // A change rate of 0 in x keeps the full width and 1 in y lets the height follow the
    // percentage; the midpoint's y of 0 pins the lower edge, so 50 shows the lower half.
    bar->setBarChangeRate({0.0f, 1.0f});
    bar->setMidpoint({1.0f, 0.0f});
    bar->setPercentage(0.0f);
    bar->setScale(avgFit());
    bar->setPosition(at);
    parent->addChild(bar, z);
    return bar;
}

engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width / 2.0f, size.height / 2.0f};
}

}  // namespace

// Has to run before the build methods that hang nodes on Content_Layer, since it creates that
// layer. background and bag also serve feedStep as timers through the actions run on them, so
// another action on either would hold back a bite.
void Bonefire_View::buildScenery() {
    const engine::Vec2 fit = FitScale();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    Content_Layer = engine::Layer::create();
    addChild(Content_Layer, 0);
    background = createSprite(Content_Layer, "Bonefire_View_BG_3.png", window.width / 2.0f,
                              window.height / 2.0f, 0);
    sky = addParticles(Content_Layer, "SkyParticle 2.plist", {521.0f, 1000.0f}, 0, true);
    bag = createSprite(Content_Layer, "Bone_Fire_Veiw_Bag.png", fitted({64.0f, 572.0f}), 25);
    cloth = createSprite(Content_Layer, "Img_Cloth.png", fitted({362.0f, 522.0f}), 25);
    Fire_Pit =
        createSprite(Content_Layer, "Bone_Fire_Veiw_Circle.png", fitted({392.0f, 258.0f}), 25);
    Fire_Pit->setOpacity(0);
    pileMarker =
        createSprite(Content_Layer, "Bone_Fire_Veiw_Circle_Mini.png", fitted({655.0f, 191.0f}), 0);
    Hoe = createSprite(Content_Layer, "Bone_Fire_Veiw_Hue.png", HoeHome.x * fit.x - OffToTheSide,
                       HoeHome.y * fit.y, 35);
    Hoe->setAnchorPoint({0.0f, 0.95f});
    Hoe->setTag(Collecting);
    Hoe_Marker = addMarker(Hoe, {70.0f, 20.0f}, 25);
    // Hung on the view, so it is drawn above the whole of Content_Layer, which has z 0, and does
    // not follow a zoom of that layer.
    Eat_Hint = createSprite(this, "Eat_hint.png", fitted({424.0f, 526.0f}), 175);
    Eat_Hint->setOpacity(0);
}

// The loops run to the size of the node arrays, so StickHomes, PitPoints, PitStickZ, RingSlots and
// StoneHomes need at least that many entries. The pictures are numbered from 1, the arrays from 0.
void Bonefire_View::buildFireItems() {
    const engine::Vec2 fit = FitScale();
    for (size_t i = 0; i < Sticks.size(); ++i) {
        Sticks[i] =
            createSprite(Content_Layer, "Bonefire_View_sand_p_" + std::to_string(i + 1) + ".png",
                         fitted(StickHomes[i]), 1);
        Sticks[i]->setTag(StickPlaced);
    }
    secondPileMarker =
        createSprite(Content_Layer, "Bone_Fire_Veiw_Circle_Mini.png", fitted({655.0f, 191.0f}), 0);
    Dust = addParticles(this, "Dust_Particl.plist", {406.0f, 260.0f}, 10000, false);
    for (size_t i = 0; i < Pit_Sticks.size(); ++i) {
        Pit_Sticks[i] =
            createSprite(Content_Layer, "Bonefire_View_sand_used_" + std::to_string(i + 1) + ".png",
                         fitted(PitPoints[i]), PitStickZ[i]);
        // Anchored at the middle of its foot, so growing from scale 0 and turning up from -90
        // degrees both leave the foot on its pit point.
        Pit_Sticks[i]->setAnchorPoint({0.5f, 0.0f});
        Pit_Sticks[i]->setScale(0.0f);
        Pit_Sticks[i]->setRotation(-90.0f);
    }
    for (size_t i = 0; i < Stones.size(); ++i) {
        // Made at their ring slots and moved to where they lie at once.
        Stones[i] = createSprite(Content_Layer,
                                 "Bonefire_View_stone_used_" + std::to_string(i + 1) + ".png",
                                 fitted(RingSlots[i]), 25);
        Stones[i]->setPosition(fitted(StoneHomes[i]));
    }
    Rub_Stick_1 = createSprite(Content_Layer, "Fire_stiker_1.png", 384.0f * fit.x + OffToTheSide,
                               335.0f * fit.y, 40);
    Rub_Stick_2 = createSprite(Content_Layer, "Fire_stiker_2.png",
                               RubStickHome.x * fit.x + OffToTheSide, RubStickHome.y * fit.y, 75);
    Rub_Marker = addMarker(Rub_Stick_2, centreOf(Rub_Stick_2), 40);
    smallFlame = engine::ParticleSystemQuad::create("fire1.plist");
    smallFlame->setScale(0.3f * fit.x, 0.3f * fit.y);
    smallFlame->setPosition(centreOf(Rub_Stick_2));
    Rub_Stick_2->addChild(smallFlame, -1);
    smallFlame->stopSystem();
    Fire_Bar_Back = createSprite(Content_Layer, "Boner_Fire_Progress_Back.png",
                                 153.0f * fit.x - OffToTheSide, 365.0f * fit.y, 30);
    Fire_Bar_Back->setScale(avgFit());
    // Starts at the same spot as its back picture but is a sibling of it, not a child, so both
    // have to be moved by the same distance.
    Fire_Bar = addUpwardBar(Content_Layer, {153.0f * fit.x - OffToTheSide, 365.0f * fit.y}, 6);
    Big_Fire = addParticles(Content_Layer, "fire1.plist", {381.0f, 312.0f}, 65, false);
    Smoke = addParticles(Content_Layer, "smok_part.plist", {381.0f, 243.0f}, 65, false);
}

void Bonefire_View::buildRoastingItems() {
    const engine::Vec2 fit = FitScale();
    for (engine::Sprite*& sausage : Sausages) {
        sausage = createSprite(Content_Layer, "mash_room.png", 835.0f * fit.x - 170.0f,
                               478.0f * fit.y, 25);
        sausage->setScale(0.0f);
    }
    // The skewer waits 1000 + I5_Width left of its home, and startRoasting moves it by exactly
    // that sum, so the two must be changed together.
    Skewer = createSprite(Content_Layer, "mash_Rom_Without.png",
                          SkewerHome.x * fit.x - 1000.0f - static_cast<float>(I5_Width),
                          SkewerHome.y * fit.y, 35);
    Skewer->setAnchorPoint({0.9f, 0.0f});
    Polythene = createSprite(Content_Layer, "Boner_Fire_Polythin.png", 650.0f * fit.x + 500.0f,
                             436.0f * fit.y, 25);
    Polythene->setAnchorPoint({0.8f, 0.0f});
    Polythene->setRotation(80.0f);
    // In the skewer's own space near its left end, while the anchor at 0.9 is near the right one:
    // the finger holds one end, the other picks up and roasts.
    Skewer_Tip = addMarker(Skewer, {30.0f, Skewer->getContentSize().height / 2.0f}, 40);
    Fire_Spot = addMarker(Content_Layer, fitted({380.0f, 517.0f}), 15);
    Fire_Spot->setScale(2.5f);
}

void Bonefire_View::buildCouple() {
    Girl = skeleton::SkeletonAnimation::createWithJsonFile("Bobefire_Girl.json",
                                                           "Bobefire_Girl.atlas", 1.0f);
    Girl->setPosition(fitted({564.0f, 462.0f}));
    Content_Layer->addChild(Girl, 25);
    Girl->setAnimation(1, "Idle", true);
    Boy = skeleton::SkeletonAnimation::createWithJsonFile("Bonefire_Boy.json", "Bonefire_Boy.atlas",
                                                          1.0f);
    Boy->setPosition(fitted({300.0f, 369.0f}));
    Content_Layer->addChild(Boy, 25);
    Boy->setAnimation(1, "Idle", true);

    const engine::Vec2 fit = FitScale();
    // Bar and cap are children of the back picture, so the single move of 500 in shakeOutSausages
    // brings in the three together.
    Roast_Bar_Back = createSprite(Content_Layer, "Fire_Back_Progress.png", 46.0f * fit.x - 500.0f,
                                  386.0f * fit.y, 30);
    Roast_Bar_Back->setScale(avgFit());
    Roast_Bar = addUpwardBar(Roast_Bar_Back, centreOf(Roast_Bar_Back), 31);
    roastBarCap =
        createSprite(Roast_Bar_Back, "Fire_Porgres_up_Part.png", centreOf(Roast_Bar_Back), 31);
    roastBarCap->setScale(avgFit());
}

void Bonefire_View::buildLabels() {
    const engine::Vec2 fit = FitScale();
    const engine::Color3B red{255, 0, 0};
    // Its tag holds the sausage's state, which feedStep, roastStep and releaseSkewer read; text
    // and opacity are for show.
    Hold_Label = createLabelSystem(this, "hold it", Font, 410.0f * fit.x, 570.0f * fit.y, 40.0f,
                                   red, NotReady);
    Hold_Label->setLocalZOrder(1000);
    Hold_Label->setOpacity(0);
    // Subtracted from y, so it lowers the text and its box by the same distance: with a fit of 1
    // and I5_Width 0 they stand at 261 and 215.
    const float lift = 220.0f + 1.5f * static_cast<float>(I5_Width);
    Subtitle_Label = createLabelSystem(this, "", Font, 357.0f * fit.x, 481.0f * fit.y - lift, 25.0f,
                                       red, engine::Node::INVALID_TAG);
    Subtitle_Label->setLocalZOrder(35);
    Subtitle_Label->setAnchorPoint({0.5f, 1.0f});
    Subtitle_Label->setDimensions(450.0f, 500.0f);
    Subtitle_Label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    Text_Box =
        createSprite(this, "common_Text_Popup.png", 351.0f * fit.x, 435.0f * fit.y - lift, 6);
    // moveSkewer carries it along and feedStep tests its bounding box against the mouths, so the
    // scale of 0.6 sets how close the food must come.
    Food_Marker = addMarker(this, fitted({530.0f, 165.0f}), 6);
    Food_Marker->setScale(0.6f);
}
