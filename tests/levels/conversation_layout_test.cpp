/*
 * Opens the conversation levels in a simulated window and compares what they build with tables of
 * expected values: the squeeze of the layer, the settings panel's previous button, and the
 * bubbles, labels and next button of the dialogue. Levels are opened one after another in the same
 * driver, so each later row must also hold after a different level has run. The window's shape is
 * fixed at launch, which is why the squeeze test starts a driver for each shape.
 */
#include <gtest/gtest.h>

#include "level_scripts.h"
#include "levels/conversation/bffpartynight.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "support/driver.h"
#include "toolkit/level_view.h"
#include "toolkit/setting_panel.h"

namespace leveltest {
namespace {

// Each vector holds the layer's x and y scale: portrait for the driver's default window, landscape
// for one of 1024 by 768.
struct Squeeze {
    int level;
    engine::Vec2 portrait;
    engine::Vec2 landscape;
};

// Level 1 squeezes along the window's longer side, levels 5 and 6 also sideways on a wide
// window, level 2 only vertically.
TEST(ConversationLayoutTest, EachLevelSqueezesItsLayerForTheWindowItIsGiven) {
    const std::vector<Squeeze> cases{{1, {1.0f, 0.8f}, {0.8f, 1.0f}},
                                     {2, {1.0f, 0.8f}, {1.0f, 0.8f}},
                                     {5, {1.0f, 0.8f}, {0.8f, 0.8f}},
                                     {6, {1.0f, 0.8f}, {0.8f, 0.8f}}};
    for (bool wide : {false, true}) {
        quilltest::LaunchOptions options;
        if (wide) options.frameSize = {1024, 768};
        quilltest::Driver driver(options);
        for (const Squeeze& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level) + (wide ? " wide" : " tall"));
            // The layer is used straight after this, so a level that fails to open ends the test
            // here and does not go on to compare the wrong layer.
            ASSERT_TRUE(driver.openLevel(c.level));
            engine::Node* layer = driver.runningLayer();
            const engine::Vec2 expected = wide ? c.landscape : c.portrait;
            EXPECT_FLOAT_EQ(layer->getScaleX(), expected.x);
            EXPECT_FLOAT_EQ(layer->getScaleY(), expected.y);
        }
    }
}

TEST(ConversationLayoutTest, TheSettingsPanelsPreviousButtonIsParkedOrMovedUp) {
    quilltest::Driver driver;
    for (int level : {1, 2, 5, 6}) {
        ASSERT_TRUE(driver.openLevel(level));
        auto* panel = driver.findFirst<SettingPanel>();
        ASSERT_NE(panel, nullptr) << level;
        // Outside level 1 the button sits three steps of 44 above 970, at y = 1102. Level 1 has it
        // at the shared parking position.
        const engine::Vec2 expected =
            level == 1 ? ParkedPosition : engine::Vec2(160.35f, 970.0f + 3.0f * 44.0f);
        EXPECT_EQ(panel->previousButton->getPosition(), expected) << level;
        EXPECT_EQ(panel->getLocalZOrder(), 1000) << level;
    }
}

// labelAt is measured inside the bubble, because the label is the bubble's child, and labelBox is
// the area its text must fit into.
struct BubbleLook {
    std::string image;
    engine::Vec2 labelAt;
    engine::Size labelBox;
};
// The bubbles of one level share a single place and z-order, so these are held once and not per
// bubble. The text colour is shared in the same way.
struct DialogueLook {
    int level;
    engine::Vec2 bubblesAt;
    int bubbleZ;
    std::vector<BubbleLook> bubbles;
    engine::Color3B text;
    engine::Vec2 nextAt;
};

// Where each level writes its lines: a colour or a box off by a little is a line nobody reads.
TEST(ConversationLayoutTest, EachLevelBuildsItsBubblesLabelsAndNextButton) {
    const engine::Color3B red{255, 0, 0};
    const engine::Color3B blue{0, 0, 255};
    const std::vector<DialogueLook> looks{
        {1,
         {376.01f, 220.0f},
         25,
         {{"Bff_party_popup_1.png", {175.55f, 90.0f}, {450.0f, 110.0f}},
          {"Bff_party_popup_2.png", {175.0f, 90.0f}, {450.0f, 110.0f}},
          {"Bff_party_popup_3.png", {175.0f, 90.0f}, {450.0f, 110.0f}}},
         red,
         {705.47f, 315.0f}},
        {2,
         {385.0f, 823.49f},
         3,
         {{"chatting_Popup_girl.png", {195.55f, 85.0f}, {420.0f, 110.0f}},
          {"chatting_Popup_boy.png", {195.55f, 85.0f}, {420.0f, 110.0f}}},
         blue,
         {710.0f, 785.57f}},
        {5,
         {385.0f, 823.49f},
         0,
         {{"chatting_Popup_girl.png", {180.55f, 90.0f}, {480.0f, 120.0f}},
          {"chatting_Popup_boy.png", {180.0f, 90.0f}, {480.0f, 120.0f}}},
         red,
         {719.0f, 751.0f}},
        {6,
         {385.0f, 823.49f},
         2,
         {{"chatting_Popup_girl.png", {165.55f, 90.0f}, {420.0f, 120.0f}},
          {"chatting_Popup_boy.png", {165.0f, 90.0f}, {450.0f, 120.0f}}},
         blue,
         {719.0f, 751.0f}},
    };
    quilltest::Driver driver;
    for (const DialogueLook& look : looks) {
        SCOPED_TRACE("level " + std::to_string(look.level));
        ASSERT_TRUE(driver.openLevel(look.level));
        auto* level = dynamic_cast<LevelView*>(driver.runningLayer());
        ASSERT_NE(level, nullptr);
        // The sizes must agree before the loop, which uses one index for both lists; a missing
        // bubble would otherwise be read past the end.
        ASSERT_EQ(levelscript::dialogueOf(level).bubbles.size(), look.bubbles.size());
        for (size_t i = 0; i < look.bubbles.size(); ++i) {
            SCOPED_TRACE("bubble " + std::to_string(i + 1));
            const SpeechBubble& speech = levelscript::dialogueOf(level).bubbles[i];
            const BubbleLook& bubble = look.bubbles[i];
            EXPECT_EQ(speech.bubble->getFileName(), bubble.image);
            EXPECT_EQ(speech.bubble->getParent(), level);
            EXPECT_EQ(speech.bubble->getPosition(), look.bubblesAt);
            EXPECT_EQ(speech.bubble->getLocalZOrder(), look.bubbleZ);
            // A freshly opened level shows no line yet: the bubbles are hidden and their labels
            // empty until the dialogue starts.
            EXPECT_FALSE(speech.bubble->isVisible());

            engine::Label* label = speech.label;
            EXPECT_EQ(label->getParent(), speech.bubble);
            EXPECT_EQ(label->getString(), "");
            EXPECT_EQ(label->getSystemFontName(), "Arial Rounded MT Bold");
            EXPECT_FLOAT_EQ(label->getSystemFontSize(), 40.0f);
            EXPECT_EQ(label->getDimensions(), bubble.labelBox);
            // The anchor is the middle of the left edge, so the label's x is where its box begins:
            // in level 1 the first box runs from 175.55 to 625.55.
            EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
            // The places are compared within a thousandth, since values such as 175.55 have no
            // exact float form.
            EXPECT_NEAR(label->getPositionX(), bubble.labelAt.x, 1e-3f);
            EXPECT_NEAR(label->getPositionY(), bubble.labelAt.y, 1e-3f);
            EXPECT_EQ(label->getOverflow(), engine::Label::Overflow::Shrink);
            const engine::Color4B colour = label->getTextColor();
            // The label reports a colour with alpha while the table holds none, so only red, green
            // and blue are compared.
            EXPECT_EQ(engine::Color3B(colour.r, colour.g, colour.b), look.text);
        }
        engine::Sprite* next = levelscript::dialogueOf(level).nextButton;
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getFileName(), "Thinking_next.png");
        EXPECT_EQ(next->getPosition(), look.nextAt);
        EXPECT_EQ(next->getLocalZOrder(), 100);
        // Like the bubbles, the next button is built with the level but stays hidden at first.
        EXPECT_FALSE(next->isVisible());
        EXPECT_EQ(levelscript::dialogueOf(level).carrier, level->background);
    }
}

}  // namespace
}  // namespace leveltest
