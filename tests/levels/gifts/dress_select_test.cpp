/*
 * Drives the dress shop, level 11, with simulated taps and time, then checks the level's fields,
 * the process-wide colour tables, the sounds played and pixels of the rendered frame. A swatch
 * picks a hue for the dress, a tap on the dress brings the tick, and the tick leads to the
 * well-done popup about 5 s later. The test from the card walks the whole path; the others start
 * from openShop, past the time when touches are held. Swatches count from 1 and pages from 0, and
 * the tests turn to a swatch's page before tapping it.
 */
#include <cmath>

#include "item_panel_fixture.h"
#include "levels/gifts/dress_select.h"
#include "platform/render/image.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace gifttest {
namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr const char* ClosingVoice =
    "Oh wonderful!! You have selected a beautiful dress for Zavuzi.mp3";
constexpr const char* OpeningVoice =
    "Help Vidaz to choose the most beautiful dress for her girlfriend.mp3";
const std::vector<std::string> PraiseVoices{"Wow beautiful dress.mp3", "Good choice.mp3",
                                            "Nice one.mp3", "Fantastic colour.mp3",
                                            "Thats really pretty.mp3"};

class DressShopTest : public GiftLevelTest {
  protected:
    // Past the story and the 5 s of the opening voice: every tap answers.
    Dress_select* openShop() {
        auto* level = openGift<Dress_select>(11);
        skipStory(level, 2.0f + 5.0f + 3 * Frame);
        return level;
    }
    void tapSwatch(Dress_select* level, int n) { tapNode(level->swatch(n)); }
    void turnPage(Dress_select* level, engine::Sprite* arrow) {
        tapNode(arrow);
        driver_->advance(0.25f);
        (void)level;
    }
    // Reads the drawn colour at the middle of the dress, so a hue that is stored but not rendered
    // still fails.
    render::Color dressPixel(Dress_select* level) const {
        const render::Image frame = engine::Director::getInstance()->renderFrame();
        const engine::Vec2 centre = driver_->worldCentre(level->dressSprite);
        // World y grows upwards while image rows count from the top, hence the flip: in a frame
        // 1024 high, a centre at y 500 is read from row 523.
        return frame.at(static_cast<int>(centre.x),
                        frame.height() - 1 - static_cast<int>(centre.y));
    }
    static std::vector<int> visibleSwatches(Dress_select* level) {
        std::vector<int> shown;
        for (int n = 1; n <= level->colourCount; ++n) {
            if (level->swatch(n)->isVisible()) shown.push_back(n);
        }
        return shown;
    }
    // Takes any running action as the pulse and looks at hidden swatches too, so a pulse left on
    // another page is also reported.
    static std::vector<int> pulsingSwatches(Dress_select* level) {
        std::vector<int> pulsing;
        for (int n = 1; n <= level->colourCount; ++n) {
            if (level->swatch(n)->getNumberOfRunningActions() > 0) pulsing.push_back(n);
        }
        return pulsing;
    }
};

// Pure red turned by the hue rotation, as 8-bit channels clamped to the screen's range.
render::Color redTurnedBy(float hue) {
    // Rotation by hue radians about the grey axis, applied to (1, 0, 0), leaves c + k, k + t and k
    // - t. For 0.2: c = 0.980, k = 0.007, t = 0.115, giving 0.987, 0.121 and -0.108, so the colour
    // is (252, 31, 0).
    const float c = std::cos(hue);
    const float k = (1.0f - c) / 3.0f;
    const float t = std::sin(hue) / std::sqrt(3.0f);
    // Clamping comes before the narrowing: the -0.108 of hue 0.2 would otherwise wrap round in a
    // uint8_t instead of becoming 0.
    auto channel = [](float v) {
        return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    return render::Color{channel(c + k), channel(k + t), channel(k - t), 255};
}

// Two steps of slack per channel absorb rounding differences between the renderer and the formula;
// alpha is not compared.
void expectNear(const render::Color& drawn, const render::Color& expected) {
    EXPECT_NEAR(drawn.r, expected.r, 2);
    EXPECT_NEAR(drawn.g, expected.g, 2);
    EXPECT_NEAR(drawn.b, expected.b, 2);
}

TEST_F(DressShopTest, FromTheCardThroughADressAndAColourToTheWellDonePopupAndBack) {
    ASSERT_TRUE(levelscript::openFromCard(*driver_, 11, "Dress_select"));
    auto* level = driver_->layerAs<Dress_select>();
    EXPECT_EQ(replace_scene_value, 11);
    driver_->runUntil([] { return yes_open; }, 1.0f);
    EXPECT_EQ(played("10.1 Dresses_INTRO.mp3"), 1);
    skipStory(level, 2.0f + 2 * Frame);
    EXPECT_EQ(played(OpeningVoice), 1);

    // The opening voice holds every touch for 5 s.
    tapNode(level->nextDressArrow);
    EXPECT_EQ(level->dressNumber, 1);
    driver_->advance(5.0f);
    tapNode(level->nextDressArrow);
    EXPECT_EQ(level->dressNumber, 2);
    EXPECT_EQ(level->dressSprite->getFileName(), "DS_dress_2.png");
    EXPECT_EQ(playedAnyOf(PraiseVoices), 1);
    EXPECT_EQ(level->previousDressArrow->getOpacity(), ReadyOpacity);
    driver_->advance(0.7f);

    tapSwatch(level, 3);
    EXPECT_FLOAT_EQ(level->dressSprite->getHue(), HueValue[3]);
    EXPECT_EQ(Which_ColorPanel_Thumb_Selected, 3);

    tapNode(level->dressSprite);
    EXPECT_EQ(level->dressSprite->getOpacity(), MarkedOpacity);
    EXPECT_EQ(level->tickButton->getPosition(), (engine::Vec2{708.0f, 1094.0f}));
    EXPECT_GT(level->tickButton->getNumberOfRunningActions(), 0u) << "the tick pulses";

    tapNode(level->tickButton);
    EXPECT_EQ(level->tickButton->getOpacity(), MarkedOpacity);
    EXPECT_FALSE(dispatcherOn());
    // The advances from here add up to 0.55 s without the burst, 0.65 s with it, 4.95 s with input
    // back but no popup, and 5.05 s with the popup. Changing one of them shifts all the later
    // checkpoints.
    driver_->advance(0.55f);
    EXPECT_EQ(played("PARTICLE.mp3"), 0);
    driver_->advance(0.1f);
    EXPECT_EQ(played("PARTICLE.mp3"), 1);
    driver_->advance(4.3f);
    EXPECT_TRUE(dispatcherOn()) << "input is back 4.9 s after the tick";
    EXPECT_EQ(level->getChildByTag(ExitPopupTag), nullptr);
    driver_->advance(0.1f);
    expectWellDoneAt(level, 10000, ClosingVoice);
    backToLevels(level);
}

TEST_F(DressShopTest, TheChosenSwatchTurnsTheHueOfTheDrawnDressAndTheFirstGivesItsColoursBack) {
    auto* level = openShop();
    expectNear(dressPixel(level), {255, 0, 0, 255});

    tapSwatch(level, 2);
    expectNear(dressPixel(level), redTurnedBy(HueValue[2]));
    tapSwatch(level, 7);
    expectNear(dressPixel(level), redTurnedBy(HueValue[7]));
    // Were HueValue[7] zero, both sides of the comparison above would be plain red and agree; this
    // check rules that out.
    EXPECT_NE(dressPixel(level).g, 0) << "turned away from pure red";

    turnPage(level, level->itemPanel.nextPageArrow);
    tapSwatch(level, 12);
    expectNear(dressPixel(level), redTurnedBy(HueValue[12]));

    turnPage(level, level->itemPanel.previousPageArrow);
    // Each hue is set from the table and not added to the last one, so swatch 1 with its 0 undoes
    // the turn of swatch 12.
    tapSwatch(level, 1);
    expectNear(dressPixel(level), {255, 0, 0, 255});
}

TEST_F(DressShopTest, FortyTwoHuesFollowTheDefaultOnSixPages) {
    auto* level = openShop();
    EXPECT_EQ(level->colourCount, 43);
    EXPECT_FLOAT_EQ(HueValue[1], 0.0f);
    EXPECT_FLOAT_EQ(HueValue[2], 0.2f);
    // Compared exactly, unlike the two checks above, so a table whose sums round differently fails
    // here. The value lies about 0.067 past a full turn of 6.283.
    EXPECT_EQ(HueValue[43], 6.3500023f);
    EXPECT_EQ(HueValue[44], 0.0f);
    EXPECT_EQ(visibleSwatches(level), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    for (int page = 1; page <= Dress_select::LastPage; ++page) {
        turnPage(level, level->itemPanel.nextPageArrow);
        EXPECT_EQ(level->currentPage, page);
    }
    // Eight swatches to a page: 43 = 5 * 8 + 3, which leaves three for the sixth page.
    EXPECT_EQ(visibleSwatches(level), (std::vector<int>{41, 42, 43}));
    EXPECT_EQ(level->itemPanel.nextPageArrow->getOpacity(), DimmedOpacity);
    turnPage(level, level->itemPanel.nextPageArrow);
    EXPECT_EQ(level->currentPage, Dress_select::LastPage) << "the last page cannot go on";
}

TEST_F(DressShopTest, AHueKeepsPulsingAcrossPageTurnsWhileTheDefaultPulsesOnce) {
    auto* level = openShop();
    tapSwatch(level, 4);
    EXPECT_EQ(pulsingSwatches(level), (std::vector<int>{4}));
    turnPage(level, level->itemPanel.nextPageArrow);
    EXPECT_EQ(visibleSwatches(level).front(), 9);
    turnPage(level, level->itemPanel.previousPageArrow);
    // Two seconds outlast the default's single pulse, which is over within 0.85 s further down, so
    // a pulse still running here must be a repeating one.
    driver_->advance(2.0f);
    EXPECT_EQ(pulsingSwatches(level), (std::vector<int>{4}));
    EXPECT_EQ(level->itemPanel.previousPageArrow->getOpacity(), DimmedOpacity);

    tapSwatch(level, 1);
    EXPECT_EQ(pulsingSwatches(level), (std::vector<int>{1}));
    driver_->advance(0.85f);
    EXPECT_TRUE(pulsingSwatches(level).empty());
    turnPage(level, level->itemPanel.nextPageArrow);
    EXPECT_TRUE(pulsingSwatches(level).empty()) << "the default is no hue to keep";
}

TEST_F(DressShopTest, ChangingTheDressDropsTheColourAndShowsTheFirstPageAgain) {
    auto* level = openShop();
    turnPage(level, level->itemPanel.nextPageArrow);
    tapSwatch(level, 11);
    tapNode(level->nextDressArrow);
    EXPECT_EQ(level->dressNumber, 2);
    EXPECT_FLOAT_EQ(level->dressSprite->getHue(), 0.0f);
    EXPECT_EQ(level->currentPage, 0);
    EXPECT_EQ(Which_ColorPanel_Thumb_Selected, 1);
    EXPECT_EQ(color_value[11], 0);
    EXPECT_EQ(visibleSwatches(level), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The default is selected again by the dress change, not by a tap, so it doesn't even give its
    // single pulse.
    EXPECT_TRUE(pulsingSwatches(level).empty());
    EXPECT_EQ(level->itemPanel.nextPageArrow->getOpacity(), ReadyOpacity);
    EXPECT_EQ(level->itemPanel.previousPageArrow->getOpacity(), 155);
}

TEST_F(DressShopTest, TheDressArrowsStopAtTheFirstAndTheTenthDress) {
    auto* level = openShop();
    tapNode(level->previousDressArrow);
    EXPECT_EQ(level->dressNumber, 1);
    for (int dress = 2; dress <= Dress_select::DressCount; ++dress) {
        tapNode(level->nextDressArrow);
        // Nine changes at 0.65 s advance about 5.9 s, which stays inside the 10 s praise guard. A
        // longer wait here could let a second praise in and break the count at the end.
        driver_->advance(0.65f);
        EXPECT_EQ(level->dressNumber, dress);
    }
    EXPECT_EQ(level->nextDressArrow->getOpacity(), DimmedOpacity);
    tapNode(level->nextDressArrow);
    EXPECT_EQ(level->dressNumber, Dress_select::DressCount);
    // One praise in the first change; the guard holds 10 s.
    EXPECT_EQ(playedAnyOf(PraiseVoices), 1);
}

TEST_F(DressShopTest, OnlyTheFirstTapOnTheDressBringsTheTick) {
    auto* level = openShop();
    tapNode(level->dressSprite);
    driver_->advance(0.2f);
    const engine::Vec2 shownAt = level->tickButton->getPosition();
    // Moved away by hand, so that a second tap which placed the tick again would show up as a
    // changed position.
    level->tickButton->setPosition(ParkedPosition);
    tapNode(level->dressSprite);
    EXPECT_EQ(level->tickButton->getPosition(), ParkedPosition);
    EXPECT_EQ(shownAt, (engine::Vec2{708.0f, 1094.0f}));
}

// The swatch marks are process-wide; a new visit starts from the dress's own colours.
TEST_F(DressShopTest, ANewVisitMarksNoSwatchOfTheLastOne) {
    auto* level = openShop();
    tapSwatch(level, 6);
    EXPECT_EQ(color_value[6], 1);
    driver_->openLevel(11);
    driver_->frames(1);
    auto* again = driver_->layerAs<Dress_select>();
    ASSERT_NE(again, nullptr);
    // A different object proves that the level was really built anew; otherwise the cleared marks
    // below would say nothing about a new visit.
    ASSERT_NE(again, level);
    EXPECT_EQ(color_value[6], 0);
    EXPECT_EQ(Which_ColorPanel_Thumb_Selected, 1);
    skipStory(again, 7.0f + 3 * Frame);
    // Leaving the page and coming back is when a chosen hue must still pulse, so a mark left over
    // from the last visit would show here.
    turnPage(again, again->itemPanel.nextPageArrow);
    turnPage(again, again->itemPanel.previousPageArrow);
    EXPECT_TRUE(pulsingSwatches(again).empty());
}

TEST_F(DressShopTest, TheProcessResetPutsTheShopsTablesBack) {
    auto* level = openShop();
    turnPage(level, level->itemPanel.nextPageArrow);
    tapSwatch(level, 10);
    ASSERT_EQ(color_value[10], 1);
    // Ends the driver, so only process-wide tables are read from here on and level must not be
    // used.
    driver_.reset();
    EXPECT_EQ(color_value[10], 0);
    EXPECT_EQ(Which_ColorPanel_Thumb_Selected, 1);
    // An open shop has 0.2 here, so the hues are filled in for the level and the reset empties
    // them again.
    EXPECT_EQ(HueValue[2], 0.0f);
}

TEST_F(DressShopTest, TheReminderCallsAfterTwentySecondsAndKeepsSilentUnderThePopup) {
    auto* level = openShop();
    // Counting from 1 s after the skip: past 30 frames, then every 20 s.
    driver_->advance(14.0f);
    // openShop has used 7.05 s. The call is due 1 + 0.5 + 20 = 21.5 s after the skip, so it is
    // still missing at 21.05 s and has come at 22.05 s.
    EXPECT_EQ(playedAnyOf(reminderVoices()), 0);
    driver_->advance(1.0f);
    EXPECT_EQ(playedAnyOf(reminderVoices()), 1);
    driver_->touchBegin(0, driver_->worldCentre(level->background));
    driver_->advance(30.0f);
    EXPECT_EQ(playedAnyOf(reminderVoices()), 1) << "a finger held down keeps it silent";
    driver_->touchEnd(0, driver_->worldCentre(level->background));
    // The wait starts afresh when the finger lifts: 30 frames, then 20 s, with two frames to
    // spare.
    driver_->advance(20.0f + 32 * Frame);
    EXPECT_EQ(playedAnyOf(reminderVoices()), 2);

    tapNode(level->dressSprite);
    tapNode(level->tickButton);
    driver_->advance(5.1f);
    ASSERT_NE(level->getChildByTag(ExitPopupTag), nullptr);
    const int before = playedAnyOf(reminderVoices());
    // Spans more than two reminder periods, so the silence can't be a matter of timing.
    driver_->advance(60.0f);
    EXPECT_EQ(playedAnyOf(reminderVoices()), before);
}

}  // namespace
}  // namespace gifttest
