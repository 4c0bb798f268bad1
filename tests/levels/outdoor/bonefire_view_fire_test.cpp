#include "bonefire_view_fixture.h"
#include "levels/outdoor/bonefire_view_layout.h"
#include "toolkit/hint_animation.h"

namespace outdoortest {
namespace {

using bonfire_layout::StickHomes;

TEST_F(BonfireTest, TheFirstStickStaysWhileCollectingAndAStickLetGoShortFliesHome) {
    openBonfire();
    skipToCollecting();
    dragTo(bonfire->Sticks[0]->getPosition(), {300.0f, 300.0f});
    EXPECT_EQ(played("common pick.mp3"), 0) << "the stick on the pile cannot be taken";
    EXPECT_EQ(bonfire->Sticks[0]->getPosition(), StickHomes[0]);

    engine::Sprite* stick = bonfire->Sticks[1];
    dragTo(StickHomes[1], StickHomes[1] + engine::Vec2{40.0f, 0.0f});
    EXPECT_EQ(played("common pick.mp3"), 1);
    EXPECT_EQ(stick->getFileName(), "Bone_Fire_view_Used_log_2.png");
    EXPECT_FALSE(bonfire->input.touchListener()->isEnabled());
    driver_->advance(0.3f + 2 * Frame);
    EXPECT_EQ(stick->getPosition(), StickHomes[1]);
    EXPECT_EQ(stick->getFileName(), "Bonefire_View_sand_p_2.png");
    EXPECT_EQ(stick->getLocalZOrder(), 27);
    driver_->advance(0.6f);
    EXPECT_TRUE(bonfire->input.touchListener()->isEnabled());
    EXPECT_EQ(bonfire->hintLayer->hand->getOpacity(), 255) << "the stick hint shows again";

    dragTo(StickHomes[1], {584.0f, 175.0f});
    EXPECT_EQ(played("stick put.mp3"), 1);
    EXPECT_EQ(stick->getTag(), Bonefire_View::StickPlaced);
    driver_->advance(0.4f + Frame);
    EXPECT_EQ(stick->getPosition(), bonfire_layout::PilePoints[1]);
    EXPECT_FLOAT_EQ(stick->getRotation(), -180.0f);
}

// Each move that holds the pit under the hoe's marker deepens it by 2 of opacity, over as many
// drags as it takes; the dig sound comes at most every 0.5 s and a move off the pit stops the dust.
TEST_F(BonfireTest, ThePitIsDugBy125CountedMovesOverSeveralDrags) {
    openBonfire();
    skipToCollecting();
    collectSticks();
    ASSERT_EQ(bonfire->Hoe->getTag(), Bonefire_View::Digging);
    dig(50);
    EXPECT_EQ(bonfire->Fire_Pit->getOpacity(), 100);
    EXPECT_EQ(played("rake dig.mp3"), 2);
    EXPECT_FALSE(bonfire->Dust->isActive());
    driver_->advance(0.8f + 2 * Frame);
    EXPECT_EQ(bonfire->Hoe->getPosition(), bonfire_layout::HoeHome);

    dragTo(bonfire->Hoe->getPosition() + engine::Vec2{64.0f, -60.0f}, {100.0f, 800.0f}, 10);
    EXPECT_EQ(bonfire->Fire_Pit->getOpacity(), 100) << "away from the pit nothing is dug";
    driver_->advance(0.8f + 2 * Frame);

    dig(74);
    EXPECT_EQ(bonfire->Hoe->getTag(), Bonefire_View::Digging);
    driver_->advance(0.8f + 2 * Frame);
    dig(1);
    EXPECT_EQ(bonfire->Fire_Pit->getOpacity(), 255);
    EXPECT_EQ(bonfire->Hoe->getTag(), Bonefire_View::Stacking);
    EXPECT_EQ(played("Arrange the sticks into the fire pit!.mp3"), 1);
    for (engine::Sprite* stick : bonfire->Sticks) {
        EXPECT_EQ(stick->getTag(), Bonefire_View::StickFreeToStack);
    }
}

// 51 counted moves of one drag light the fire; a new drag counts from nothing again, while the
// bar keeps what it has and stops rising once past 99 %.
TEST_F(BonfireTest, TheRubCountStartsAgainWithEachDragWhileTheBarKeepsRising) {
    openBonfire();
    playToRubbing();
    ASSERT_EQ(bonfire->Hoe->getTag(), Bonefire_View::Rubbing);
    rub(50);
    EXPECT_EQ(played("bonfire.mp3"), 0);
    EXPECT_NEAR(bonfire->Fire_Bar->getPercentage(), 50 * 1.43f, 0.01f);
    EXPECT_EQ(played("fire ignite 1.mp3"), 3) << "one every 0.3 s";
    driver_->advance(0.2f + Frame);
    EXPECT_EQ(bonfire->Rub_Stick_2->getPosition(), bonfire_layout::RubStickHome);
    rub(50);
    EXPECT_EQ(played("bonfire.mp3"), 0);
    EXPECT_FLOAT_EQ(bonfire->Fire_Bar->getPercentage(), 100.0f);
    rub(51);
    EXPECT_EQ(played("bonfire.mp3"), 1);
    EXPECT_FLOAT_EQ(bonfire->Fire_Bar->getPercentage(), 100.0f);
    driver_->advance(1.5f);
    EXPECT_FLOAT_EQ(bonfire->Content_Layer->getScale(), 1.0f) << "the zoom is undone";
}

// The rubbing sticks stay under the finger for 0.3 s after the fire lights and slide for 0.5 s:
// rubbing again then lights nothing more.
TEST_F(BonfireTest, TheFireLightsOnce) {
    openBonfire();
    playToFire();
    ASSERT_EQ(played("bonfire.mp3"), 1);
    rub(51, 6);
    driver_->advance(3.0f + 2.43f + 2.27f + 2.27f + 0.2f);
    EXPECT_EQ(played("bonfire.mp3"), 1);
    EXPECT_EQ(played("Would you like to have something to eat_.mp3"), 1);
    EXPECT_EQ(played("Let's have sausages then.mp3"), 1);
    const auto sounds = driver_->sounds();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const quilltest::SoundEvent& s) {
                                return s.kind == "effect" && s.file == "bonfire.mp3" && s.loop;
                            }),
              1);
}

}  // namespace
}  // namespace outdoortest
