/*
 * Writes the pictures the gift levels load, each a plain block of one colour, and holds the steps
 * and checks shared by the gift tests. SetUp runs the base set-up and then writes the whole set of
 * pictures, so they are in place before a test body opens a level. The helpers act through
 * driver_, which moves time on, sends touches and keeps the sound log that the sound helpers read
 * back.
 */
#include "item_panel_fixture.h"

#include <algorithm>

#include "state/globals.h"
#include "toolkit/exit_popup.h"

namespace gifttest {

namespace {

// The colours are packed as red, green, blue, alpha from the high byte down, so both of these are
// fully opaque.
constexpr uint32_t Red = 0xff0000ffu;
constexpr uint32_t Grey = 0x808080ffu;

// Numbers start at 1 and carry no leading zeros: "DS_dress_" with a count of 10 gives
// DS_dress_1.png to DS_dress_10.png. The prefix must bring its own underscore, and the default
// colour is opaque white.
void numbered(quilltest::Fixtures& fixtures, const std::string& prefix, int count, int width,
              int height, uint32_t rgba = 0xffffffffu) {
    for (int n = 1; n <= count; ++n) {
        fixtures.png(prefix + std::to_string(n) + ".png", width, height, rgba);
    }
}

void writeSorryCardFixtures(quilltest::Fixtures& fixtures) {
    fixtures.png("ph1_card_bg.png", 768, 1024, Grey);
    fixtures.png("ph1_card_paper.png", 420, 560);
    fixtures.png("ph1_card_panel.png", 150, 900);
    numbered(fixtures, "ph1_card_MainpanelThumb_", 7, 100, 60);
    fixtures.png("ph1_card_next.png", 60, 40);
    fixtures.png("ph1_card_pec.png", 60, 40);
    fixtures.png("Setting_done.png", 70, 50);
    // Every category gets all three kinds of art, so the loop need not know which ones offer
    // pictures and which offer texts. For k = 3 the thumbnails are ph1_card_SubPanelThumb3_1.png
    // to ph1_card_SubPanelThumb3_8.png.
    for (int k = 1; k <= 7; ++k) {
        const std::string category = std::to_string(k);
        numbered(fixtures, "ph1_card_SubPanelThumb" + category + "_", 8, 110, 110);
        numbered(fixtures, "ph1_card_SubPanelUse" + category + "_", 8, 120, 120);
        numbered(fixtures, "ph1_card_TextUse" + category + "_", 3, 300, 200);
        fixtures.png("ph1_cardview_pensil" + category + ".png", 40, 160);
    }
}

void writeDressShopFixtures(quilltest::Fixtures& fixtures) {
    fixtures.png("DS_bg.jpg", 768, 1024, Grey);
    numbered(fixtures, "DS_dress_", 10, 200, 400, Red);
    fixtures.png("DS_prev.png", 80, 80);
    fixtures.png("DS_next.png", 80, 80);
    fixtures.png("Color_Panel_Back.png", 100, 660);
    fixtures.png("Color_Panel_Prev.png", 60, 40);
    fixtures.png("Color_Panel_Next.png", 60, 40);
    fixtures.png("Color_Panel_Thumb_Default.png", 60, 60, Red);
    fixtures.png("Color_Panel_Thumb.png", 60, 60, Red);
}

void writeGiftWrappingFixtures(quilltest::Fixtures& fixtures) {
    fixtures.png("GF_panel.png", 160, 420);
    for (const char* image : {"GF_box.png", "GF_cover.png", "GF_ribbun.png"}) {
        fixtures.png(image, 100, 100);
    }
    fixtures.png("GF_down.png", 60, 30);
    fixtures.png("GF_up.png", 60, 30);
    // The box names have no underscore before the number (GF_thumb_box1.png), unlike the covers
    // and ribbons (GF_thumb_cover_1.png).
    numbered(fixtures, "GF_thumb_box", 5, 100, 100);
    numbered(fixtures, "GF_thumb_cover_", 5, 100, 100);
    numbered(fixtures, "GF_thumb_ribbn_", 5, 100, 100);
}

void writeRingDesignerFixtures(quilltest::Fixtures& fixtures) {
    fixtures.png("JW_panel.png", 300, 800);
    for (const char* image : {"JW_Ring.png", "JW_Dimond.png", "JW_Perl.png", "JW_Stone.png"}) {
        fixtures.png(image, 150, 150);
    }
    fixtures.png("BV_next.png", 80, 40);
    fixtures.png("JW_ringbtn1.png", 100, 60);
    fixtures.png("JW_ringbtn2.png", 100, 60);
    // The paging tests count on these numbers: at two a page, ten diamonds fill five pages, and
    // five pearls or stones fill three with a single one on the last.
    numbered(fixtures, "JW_thumb_gold_ring_", 8, 150, 150);
    numbered(fixtures, "JW_thumb_silver_ring_", 8, 150, 150);
    numbered(fixtures, "JW_thumb_dimond_", 10, 150, 150);
    numbered(fixtures, "JW_thumb_perl_", 5, 150, 150);
    numbered(fixtures, "JW_thumb_stone_", 5, 150, 150);
    // The frame fits the gem pictures; the handles sit on its corners.
    fixtures.png("stiker_frame.png", 150, 150);
    for (const char* handle : {"setting_close_F.png", "setting_update.png", "imgStikerFlip.png",
                               "imgStiker_Rotation.png"}) {
        fixtures.png(handle, 40, 40);
    }
}

}  // namespace

void writeGiftFixtures(quilltest::Fixtures& fixtures) {
    fixtures.png("Setting_Level.png", 80, 80);
    fixtures.png("Setting_Right.png", 80, 80);
    fixtures.png("Setting_close.png", 60, 60);
    writeSorryCardFixtures(fixtures);
    writeDressShopFixtures(fixtures);
    writeGiftWrappingFixtures(fixtures);
    writeRingDesignerFixtures(fixtures);
}

void GiftLevelTest::SetUp() {
    LevelTest::SetUp();
    writeGiftFixtures(*fixtures_);
}

// The story's skip button is null until the story has put it up, hence the wait of up to 1 s
// before the tap. `after` counts from the tap, not from the opening of the level.
void GiftLevelTest::skipStory(LevelView* level, float after) {
    driver_->runUntil([level] { return level->story.skipButton != nullptr; }, 1.0f);
    driver_->frames(1);
    tapNode(level->story.skipButton);
    driver_->advance(after);
}

// A failed ASSERT leaves only this helper, so the calling test still runs on; it is there to keep
// a null popup from being dereferenced. The cast checks the class as well, since a tag could sit
// on any node.
void GiftLevelTest::expectWellDoneAt(engine::Node* level, int z, const std::string& closingVoice) {
    engine::Node* popup = level->getChildByTag(ExitPopupTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(dynamic_cast<ExitPopup*>(popup), nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), z);
    EXPECT_TRUE(IsWellDonePopup);
    EXPECT_EQ(played(closingVoice), 1);
}

// Adds up plays, not distinct voices: one voice played twice counts as 2. An empty list gives 0.
int GiftLevelTest::playedAnyOf(const std::vector<std::string>& voices) const {
    int count = 0;
    for (const std::string& voice : voices) {
        count += played(voice);
    }
    return count;
}

std::vector<quilltest::SoundEvent> GiftLevelTest::soundsSinceMark() const {
    const auto all = driver_->sounds();
    // The clamp gives an empty result when the log is shorter than the mark, instead of an
    // iterator past its end. With the mark at 12 and 15 events logged, the last three come back.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(soundMark_, all.size())), all.end()};
}

bool GiftLevelTest::dispatcherOn() const {
    return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
}

const std::vector<std::string>& reminderVoices() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> voices{"Hey come back where are you.mp3",
                                                 "Hey come back.mp3", "Hey where are you.mp3"};
    return voices;
}

}  // namespace gifttest
