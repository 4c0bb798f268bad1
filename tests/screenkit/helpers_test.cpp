/*
 * Tests the screens' free helper functions inside a launched app with generated assets. The
 * fixture writes a 40 x 20 image and a skeleton with two animations and four slots, starts the
 * driver on that folder and enters a scene holding stage, the layer under which tests place their
 * nodes. Timed effects are checked by advancing the driver and then reading the node's state.
 */
#include <gtest/gtest.h>

#include "screenkit/helpers.h"
#include "support/driver.h"

namespace {

using quilltest::Driver;

class HelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures.png("box.png", 40, 20);
        fixtures.skeleton("doll", {{"Idle", 1.5f}, {"Laughing", 0.75f}},
                          {"body", "left_glass", "right_glass", "hat"});
        quilltest::LaunchOptions options;
        options.assets = assets.path();
        driver = std::make_unique<Driver>(options);
        stage = engine::Layer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(stage);
        ASSERT_TRUE(driver->enterScene(scene));
    }

    // Order matters: fixtures needs the path of assets at construction, and destruction in reverse
    // lets the driver go before the folder it uses.
    quilltest::TempFolder assets;
    quilltest::Fixtures fixtures{assets.path()};
    std::unique_ptr<Driver> driver;
    engine::Layer* stage = nullptr;
};

TEST_F(HelpersTest, CreateSpritePlacesAddsAndScalesOnLayers) {
    engine::Sprite* plain = createSprite(stage, "box.png", 10, 20);
    engine::Sprite* ordered = createSprite(stage, "box.png", engine::Vec2{30, 40}, 7);
    engine::Sprite* child = createSprite(plain, "box.png", 5, 6, -1);
    EXPECT_EQ(plain->getParent(), stage);
    EXPECT_EQ(plain->getPosition(), (engine::Vec2{10, 20}));
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    EXPECT_EQ(ordered->getLocalZOrder(), 7);
    EXPECT_EQ(child->getParent(), plain);
    EXPECT_EQ(child->getLocalZOrder(), -1);
    EXPECT_EQ(plain->getContentSize().width, 40);
    EXPECT_EQ(FitScale(), (engine::Vec2{1, 1})) << "exact fit makes the factors 1";
    EXPECT_FLOAT_EQ(avgFit(), 1.0f);
}

TEST_F(HelpersTest, CreateLabelSystemSetsAnchorTagColourAndZ) {
    engine::Label* label =
        createLabelSystem(stage, "Hi", "Arial", 100, 200, 30, engine::Color3B{10, 20, 30}, 42);
    EXPECT_EQ(label->getString(), "Hi");
    // The anchor and the z order of 1 are not arguments; the helper fixes them.
    EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0.5f, 0.7f}));
    EXPECT_EQ(label->getTag(), 42);
    EXPECT_EQ(label->getLocalZOrder(), 1);
    EXPECT_EQ(label->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 30);
}

TEST_F(HelpersTest, TapSoundsPlayTheirFilesOnce) {
    // Drops sounds recorded earlier, so the count below covers these two calls alone.
    driver->clearSounds();
    TapSound();
    TapButtonSound();
    const auto sounds = driver->sounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].file, "Tap Button.mp3");
    EXPECT_EQ(sounds[1].file, "Other button.mp3");
    EXPECT_FALSE(sounds[0].loop || sounds[1].loop);
}

TEST_F(HelpersTest, PulsesDipFromTheScaleOfTheirStart) {
    engine::Sprite* once = createSprite(stage, "box.png", 100, 100);
    once->setScale(0.8f);
    ScaleInOutEffectOnce(once);
    ASSERT_NE(once->getActionByTag(PulseActionTag), nullptr);
    driver->advance(0.2f);
    // The dip subtracts 0.1 from the starting scale and does not multiply it: 0.8 goes to 0.7,
    // where a factor of 0.9 would give 0.72. After 0.41 s in total the pulse is over and the scale
    // is back.
    EXPECT_NEAR(once->getScaleX(), 0.7f, 0.01f);
    EXPECT_NEAR(once->getScaleY(), 0.7f, 0.01f);
    driver->advance(0.21f);
    EXPECT_NEAR(once->getScale(), 0.8f, 1e-4f);
    EXPECT_EQ(once->getNumberOfRunningActions(), 0u);

    engine::Sprite* forever = createSprite(stage, "box.png", 200, 100);
    forever->setScale(1.0f, 2.0f);
    ScaleInOutEffect(forever);
    driver->advance(2.5f);
    // The same 0.1 comes off each axis, so unequal scales of 1 and 2 reach 0.9 and 1.9.
    EXPECT_NEAR(forever->getScaleX(), 0.9f, 0.01f);
    EXPECT_NEAR(forever->getScaleY(), 1.9f, 0.01f);
    EXPECT_NE(forever->getActionByTag(PulseActionTag), nullptr);
    forever->stopActionByTag(PulseActionTag);
    EXPECT_EQ(forever->getNumberOfRunningActions(), 0u);
}

TEST_F(HelpersTest, TapEffectEndsAtTheMeanFitScale) {
    engine::Sprite* sprite = createSprite(stage, "box.png", 100, 100);
    // Starting at 0.5 shows that the final scale is absolute and does not depend on the start.
    sprite->setScale(0.5f);
    TapEffect(sprite);
    driver->advance(0.45f);
    EXPECT_NEAR(sprite->getScale(), 1.0f, 1e-4f);
}

TEST_F(HelpersTest, ObjectIntersectAcrossSpaces) {
    engine::Sprite* box = createSprite(stage, "box.png", 100, 100);  // 40 x 20 around (100, 100)
    engine::Node* holder = engine::Node::create();
    holder->setPosition(300, 300);
    holder->setScale(2.0f);
    stage->addChild(holder);
    engine::Sprite* inner = createSprite(holder, "box.png", 10, 10);  // world centre (320, 320)

    struct Case {
        engine::Vec2 point;
        engine::Node* object;
        engine::Node* space;
        bool hit;
    };
    // The box covers x 80 to 120 and y 90 to 110. In stage space inner keeps its 40 x 20 around
    // (320, 320), so x ends at 340 and 345 misses, although its scaled width of 80 reaches 360. In
    // holder space it is centred on (10, 10) and x ends at 30.
    const std::vector<Case> cases = {
        {{100, 100}, box, stage, true},
        {{119, 109}, box, stage, true},
        {{121, 100}, box, stage, false},
        {{100, 111}, box, stage, false},
        {{320, 320}, inner, stage, true},
        // The box keeps the object's size in its parent's space (40 x 20), not the world's.
        {{339, 329}, inner, stage, true},
        {{345, 320}, inner, stage, false},
        {{10, 10}, inner, holder, true},
        {{31, 10}, inner, holder, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isObjectIntersect(c.point, c.object, c.space), c.hit)
            << c.point.x << "," << c.point.y;
        // When the space is the object's own parent, the answer must agree with the engine's
        // bounding box.
        if (c.object->getParent() == c.space) {
            EXPECT_EQ(c.hit, c.object->getBoundingBox().containsPoint(c.point));
        }
    }
}

TEST_F(HelpersTest, SkeletonDurationsAndSlots) {
    auto* doll = skeleton::SkeletonAnimation::createWithJsonFile("doll.json", "doll.atlas", 1);
    stage->addChild(doll);
    ASSERT_FALSE(doll->isPlaceholder());
    EXPECT_FLOAT_EQ(GetAnimationDuration(doll, "Idle"), 1.5f);
    EXPECT_FLOAT_EQ(GetAnimationDuration(doll, "Laughing"), 0.75f);
    EXPECT_FLOAT_EQ(GetAnimationDuration(doll, "Dance"), 0.0f);

    HideSlot(doll, "left_glass");
    HideSlot(doll, "right_glass");
    HideSlot(doll, "hat");
    EXPECT_FLOAT_EQ(doll->findSlot("left_glass")->getColor().a, 0.0f);
    // The match is on part of the slot name: cup fits none and changes nothing, while glass fits
    // both glasses and leaves hat hidden.
    ShowSlotSubStr(doll, "cup");
    EXPECT_FLOAT_EQ(doll->findSlot("left_glass")->getColor().a, 0.0f);
    ShowSlotSubStr(doll, "glass");
    EXPECT_FLOAT_EQ(doll->findSlot("left_glass")->getColor().a, 1.0f);
    EXPECT_FLOAT_EQ(doll->findSlot("right_glass")->getColor().a, 1.0f);
    EXPECT_FLOAT_EQ(doll->findSlot("hat")->getColor().a, 0.0f);
    ShowSlot(doll, "hat");
    EXPECT_FLOAT_EQ(doll->findSlot("hat")->getColor().a, 1.0f);
    // An unknown slot name must be tolerated.
    HideSlot(doll, "no_such_slot");

    // Cleared so that the line found comes from this call, which prints name and duration with six
    // decimals.
    engine::clearLog();
    PrintAllAnimation(doll);
    const auto lines = engine::getLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Idle,1.500000"), lines.end());
}

}  // namespace
