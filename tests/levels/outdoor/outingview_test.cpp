/*
 * Checks the picnic level from its opening through the sweep, along with what runs beside it: the
 * voice lock, the shooting star and the idle animations. The broom slides in, is picked up and
 * pushes the specks aside until enough are cleared; then the main panel and the couple appear.
 * Time moves when the test driver advances it, so the figures in seconds and frames are exact and
 * the order of waits and touches matters. The sweep test repeats the level's rule for a cleared
 * speck in its own helper, and the two must agree.
 */
#include <algorithm>
#include <set>

#include "level14_fixture.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/setting_panel.h"

namespace leveltest {
namespace {

// File names are compared letter by letter, odd spellings included. A praise voice missing from
// this set would go uncounted, and the praise tests would come out too low.
const std::set<std::string> PraiseVoices{
    "awesome.mp3",        "Very good.mp3",      "that's great.mp3",  "lovely.mp3",
    "nice.mp3",           "perfect.mp3",        "pretty.mp3",        "wow.mp3",
    "Girl very good.mp3", "Girl wondeful.mp3",  "Girl_awesome.mp3",  "Girl_beautiful.mp3",
    "Girl_cool.mp3",      "Girl_fantastic.mp3", "Girl_gorgeous.mp3", "Girl_lovely.mp3",
    "Girl_perfect.mp3",   "Girl_pretty.mp3"};

class PicnicTest : public Level14Test {
  protected:
    int praiseCount() const {
        int count = 0;
        for (const std::string& file : driver_->effectsPlayed()) {
            if (PraiseVoices.count(file) != 0) ++count;
        }
        return count;
    }
    // One of the three is enough: faded below 50, pushed past x 618, or pushed below y 100.
    // Position alone can decide, so a speck nobody has touched may already count.
    static bool swept(const engine::Sprite* speck) {
        return speck->getOpacity() < 50 || speck->getPositionX() > 618 ||
               speck->getPositionY() < 100;
    }
    static int sweptCount(OutingView* picnic) {
        return static_cast<int>(std::count_if(picnic->dust.begin(), picnic->dust.end(), swept));
    }
    // Follows the track's linked entries from the one now playing, so the current animation comes
    // first and the waiting ones after it. With nothing playing the list is empty.
    static std::vector<std::string> queued(skeleton::SkeletonAnimation* character) {
        std::vector<std::string> names;
        for (const skeleton::TrackEntry* entry = character->getCurrent(0); entry != nullptr;
             entry = entry->getNext()) {
            names.push_back(entry->getAnimationName());
        }
        return names;
    }
};

TEST_F(PicnicTest, OpensWithTwoPromptsWhileTheBroomSlidesInAndTheHandShowsTheWay) {
    OutingView* picnic = openPicnic();
    ASSERT_NE(picnic, nullptr);
    EXPECT_EQ(replace_scene_value, 14);
    // The layer is squeezed to 0.8 in height and its picture keeps scale 1, which is why touches
    // go through world() and are not given as plain screen points.
    EXPECT_FLOAT_EQ(picnic->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(picnic->background->getScaleY(), 1.0f) << "the picture is not stretched back";
    EXPECT_EQ(picnic->settingPanel->getLocalZOrder(), 99);
    EXPECT_EQ(picnic->puzzle->getPosition(), ParkedPosition);
    EXPECT_EQ(played("a perfect place and a perfect momennt.mp3"), 1);
    // The id is kept because the cut is recorded in the sound log as a stopEffect with this
    // number, not with a file name.
    const unsigned opening = picnic->lastVocalId;
    EXPECT_FALSE(yes_open) << "the picnic has no story";

    driver_->advance(2.75f);
    EXPECT_EQ(played("use a broom to clean the area.mp3"), 1);
    bool openingCut = false;
    for (const auto& sound : driver_->sounds()) {
        if (sound.kind == "stopEffect" && sound.id == opening) openingCut = true;
    }
    EXPECT_TRUE(openingCut) << "a prompt cuts the one before";
    // The prompt starts before the broom has arrived: it is still left of x 200 here and reaches
    // its spot within the next second.
    EXPECT_LT(picnic->broom->getPositionX(), 200.0f);
    driver_->advance(1.0f);
    EXPECT_EQ(picnic->broom->getPosition(), (engine::Vec2{200, 512}));
    EXPECT_GT(picnic->hand->getNumberOfRunningActions(), 0u);

    // A finger moved elsewhere before the broom is held sweeps nothing and drags nothing.
    press(world(picnic, {600, 300}));
    moveTo(world(picnic, {450, 250}));
    driver_->frames(1);
    EXPECT_EQ(played("broom stick.mp3"), 0);
    EXPECT_EQ(picnic->whichPanelItem, -1);
    lift(world(picnic, {450, 250}));
    EXPECT_EQ(picnic->broom->getTag(), OutingView::BroomUntouched);
}

TEST_F(PicnicTest, TheSweepEndsAtTheFirstMoveThatFindsFortyNineSpecksCleared) {
    OutingView* picnic = openPicnic();
    driver_->advance(3.8f);
    press(driver_->worldCentre(picnic->broom));
    EXPECT_EQ(picnic->broom->getTag(), OutingView::BroomHeld);
    EXPECT_EQ(picnic->hand->getPosition(), ParkedPosition);
    EXPECT_EQ(played("Other button.mp3"), 1);
    // Of the 49 needed, 20 are there from the start, so the sweep itself has to clear 29.
    EXPECT_EQ(sweptCount(picnic), 20) << "twenty specks lie beyond x 618 from the start";

    // One speck swept: hit once while it moves, faded by 5 to 10 and pushed right and down.
    engine::Sprite* first = picnic->dust[0];
    const engine::Vec2 from = first->getPosition();
    moveTo(broomTouchFor(picnic, from));
    EXPECT_FALSE(picnic->settingPanel->menu->isVisible());
    EXPECT_EQ(played("broom stick.mp3"), 1);
    // The speck has to be moving at this point, or the second move over it below would prove
    // nothing.
    ASSERT_GT(first->getNumberOfRunningActions(), 0u);
    const size_t actions = first->getNumberOfRunningActions();
    moveTo(broomTouchFor(picnic, from));
    EXPECT_EQ(first->getNumberOfRunningActions(), actions) << "a moving speck is not hit again";
    // Long enough for the push to end. Opacity starts at 255, so a loss of 5 to 10 leaves 245 to
    // 250.
    driver_->advance(0.32f);
    EXPECT_GE(first->getOpacity(), 245);
    EXPECT_LE(first->getOpacity(), 250);
    EXPECT_GE(first->getPositionX() - from.x, 20.0f);
    EXPECT_LE(first->getPositionX() - from.x, 50.0f);
    EXPECT_LE(first->getPositionY() - from.y, -5.0f);
    EXPECT_GE(first->getPositionY() - from.y, -10.0f);

    // Release and pick up again: the sweep goes on.
    lift(world(picnic, picnic->touchPoint));
    EXPECT_EQ(picnic->broom->getTag(), OutingView::BroomReleased);
    EXPECT_TRUE(picnic->settingPanel->menu->isVisible());
    driver_->advance(0.5f);
    press(driver_->worldCentre(picnic->broom));
    ASSERT_EQ(picnic->broom->getTag(), OutingView::BroomHeld);

    int moves = 0;
    // The limit of 600 moves keeps a sweep that never finishes from hanging the test.
    while (picnic->broom->getTag() == OutingView::BroomHeld && moves < 600) {
        const int before = sweptCount(picnic);
        engine::Sprite* next = *std::find_if(picnic->dust.begin(), picnic->dust.end(),
                                             [](engine::Sprite* s) { return !swept(s); });
        moveTo(broomTouchFor(picnic, next->getPosition()));
        ++moves;
        // Only what was cleared before this move counts in it.
        ASSERT_EQ(picnic->broom->getTag() != OutingView::BroomHeld, before >= 49) << moves;
        // A speck in motion cannot be hit, so without this pause the next move could pass over it
        // without effect.
        driver_->advance(0.32f);
    }
    ASSERT_EQ(picnic->broom->getOpacity(), MarkedOpacity);
    const int praise = praiseCount();
    EXPECT_EQ(praise, 1);
    EXPECT_EQ(played("PARTICLE 1.mp3"), 1) << "the tool burst";
    lift(world(picnic, picnic->touchPoint));
    driver_->advance(1.05f);
    EXPECT_FLOAT_EQ(picnic->mainPanel->getScaleX(), 1.0f);
    for (engine::Sprite* button : picnic->mainButtons) EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    for (engine::Sprite* speck : picnic->dust) EXPECT_EQ(speck->getPosition(), ParkedPosition);
    EXPECT_GT(picnic->girl->getPositionX(), 0.0f) << "the couple sits on the spot";
    EXPECT_EQ(picnic->boyShadow->getOpacity(), 200);
    // The broom is gone: it can no longer be picked up.
    press(driver_->worldCentre(picnic->broom));
    EXPECT_EQ(picnic->broom->getTag(), OutingView::BroomReleased);
}

TEST_F(PicnicTest, PraiseWithinFiveSecondsOfAVoiceIsDroppedButAPromptStillPlays) {
    OutingView* picnic = openPicnic();
    // The second prompt has started by 2.75 s and locks praise for 5 s, which is until 7.75 s at
    // the latest, so 7.8 s is just past it.
    driver_->advance(7.8f);
    picnic->Appreciation();
    // Called at the same moment as the first, so the lock set by that praise drops it.
    picnic->Appreciation();
    EXPECT_EQ(praiseCount(), 1);
    const unsigned praised = picnic->lastVocalId;
    picnic->playVocal("wana plays some music.mp3", 0);
    driver_->frames(1);
    EXPECT_EQ(played("wana plays some music.mp3"), 1);
    EXPECT_FALSE(audio::AudioEngine::getInstance()->isEffectPlaying(praised));
    // With the one frame above, about 4.92 s have passed since the prompt, still inside the five.
    // The 0.15 s further down takes it to about 5.07 s, and praise is heard again.
    driver_->advance(4.9f);
    picnic->Appreciation();
    EXPECT_EQ(praiseCount(), 1) << "the prompt locked the voice again";
    driver_->advance(0.15f);
    picnic->Appreciation();
    EXPECT_EQ(praiseCount(), 2);
}

TEST_F(PicnicTest, AShootingStarStartsEveryTenSecondsFromTheTopRightAt240UnitsASecond) {
    OutingView* picnic = openPicnic();
    const engine::MotionStreak* star = picnic->starStreak;
    const engine::Vec2 end{122.8f, 499.18f};
    // The first one started at set-up.
    std::vector<int> starts;
    engine::Vec2 last = star->getPosition();
    // At 60 frames a second this is 45 s, and 240 units a second make 4 units a frame.
    for (int frame = 1; frame <= 45 * 60; ++frame) {
        driver_->frames(1);
        const engine::Vec2 now = star->getPosition();
        // A jump of over 50 units cannot be flight, so it marks the star being put back at its
        // start.
        if (now.distance(last) > 50.0f) starts.push_back(frame);
        // Frames without movement are passed over. The longest flight, from x 1272.73, is about
        // 1201 units or 5 s, so the star rests at the end before its next start.
        if (now.distance(last) > 0.0f && now.distance(last) < 3.99f) {
            ASSERT_EQ(now, end) << "only the last step is short";
        } else if (now.distance(last) > 0.0f && now.distance(last) <= 50.0f) {
            // Four units a frame, on the line from where it started (y 845.61) to the end.
            ASSERT_NEAR(now.distance(last), 4.0f, 0.01f) << frame;
            const engine::Vec2 step = now - last;
            // The step points downwards, so this number of steps is negative and leads back up the
            // line to the starting height. The x found there must lie between 672.73 and 1272.73.
            const float back = (845.61f - now.y) / step.y;
            const float startX = now.x + step.x * back;
            ASSERT_GE(startX, 772.73f - 100.0f - 0.1f) << frame;
            ASSERT_LE(startX, 772.73f + 500.0f + 0.1f) << frame;
            const float ahead = (end.y - now.y) / step.y;
            ASSERT_NEAR(now.x + step.x * ahead, end.x, 0.1f) << frame;
        }
        last = now;
    }
    // The star from set-up is not counted. If the first jump comes at frame 500, the others come
    // at 1100, 1700 and 2300, and a fifth at 2900 would be past the 2700 watched.
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_LE(starts[0], 600);
    for (size_t n = 1; n < starts.size(); ++n) EXPECT_EQ(starts[n] - starts[n - 1], 600) << n;
}

TEST_F(PicnicTest, TheCoupleCyclesThroughTheirIdleListsAndTheGirlVoicesEachHappyOnceAfterTheSweep) {
    OutingView* picnic = openPicnic();
    driver_->frames(1);
    const std::vector<std::string> girl = queued(picnic->girl);
    // One Idle plus the 22 names of her list; the boy's 25 below are one plus 24. The comparison
    // therefore skips the first entry.
    ASSERT_EQ(girl.size(), 23u) << "the first Idle and the whole list behind it";
    EXPECT_EQ(std::vector<std::string>(girl.begin() + 1, girl.end()), picnic->girlIdleList);
    EXPECT_EQ(queued(picnic->boy).size(), 25u);
    EXPECT_EQ(picnic->boyIdleList.size(), 24u);
    EXPECT_EQ(picnic->boyIdleList[2], "sitting_Rendom");
    EXPECT_EQ(picnic->boyIdleList[5], "Idle_EB");

    // Before the sweep the girl is off the picture: her Happy says nothing.
    driver_->runUntil(
        [picnic] {
            const skeleton::TrackEntry* now = picnic->girl->getCurrent(0);
            return now != nullptr && now->getAnimationName() == "Happy";
        },
        40.0f);
    // Gives the voice time to start, so that its absence is not just a matter of looking too
    // early.
    driver_->advance(0.1f);
    EXPECT_EQ(played("Girl_1_happy.mp3"), 0);

    ASSERT_TRUE(sweepClean(picnic));
    int happies = 0;
    bool inHappy = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        driver_->frames(1);
        const bool now = picnic->girl->getCurrent(0)->getAnimationName() == "Happy";
        // Counts the frame in which a Happy begins, not the many frames it lasts.
        if (now && !inHappy) ++happies;
        inHappy = now;
    }
    // Without at least one Happy the next check would pass with zero voices for zero animations.
    ASSERT_GE(happies, 1);
    EXPECT_EQ(played("Girl_1_happy.mp3"), happies) << "one voice per Happy";
}

TEST_F(PicnicTest, TouchesAreNotClaimedWhileThePictureZoomsNorUnderTheWellDonePopup) {
    OutingView* picnic = openPicnic();
    ASSERT_TRUE(sweepClean(picnic));
    // A drag released off its place zooms back out: the picture runs its zoom-out for 0.3 s.
    press(driver_->worldCentre(picnic->mainButtons[OutingView::Radio]));
    EXPECT_EQ(picnic->whichPanelItem, OutingView::Radio);
    driver_->advance(0.35f);
    lift(world(picnic, {600, 900}));
    // Makes sure the zoom-out is still running; otherwise the ignored press below would have
    // another cause.
    ASSERT_GT(picnic->background->getNumberOfRunningActions(), 0u);
    const int taps = played("Other button.mp3");
    press(driver_->worldCentre(picnic->mainButtons[OutingView::Basket]));
    EXPECT_EQ(picnic->whichPanelItem, -1);
    EXPECT_EQ(played("Other button.mp3"), taps);
    pickAndDrop(picnic, OutingView::Basket);
    EXPECT_FLOAT_EQ(picnic->placedItems[OutingView::Basket]->getOpacity(), 0) << "never dropped";
    lift(world(picnic, picnic->touchPoint));

    // Lets the zoom-out end, since placeItem needs its picks to be claimed.
    driver_->advance(0.5f);
    for (int item : {OutingView::Carpet, OutingView::Basket, OutingView::Radio, OutingView::Kiss,
                     OutingView::Binoculars}) {
        placeItem(picnic, item);
    }
    driver_->advance(3.0f);
    ASSERT_NE(picnic->getChildByTag(ExitPopupTag), nullptr);
    const int before = played("Other button.mp3");
    // The binoculars were placed last and left the puzzle open with dot set, which alone would
    // keep the picnic from acting on a touch. Clearing it leaves the popup as the one thing that
    // can hold the press back.
    dot = false;
    press(world(picnic, {600, 400}));
    EXPECT_EQ(played("Other button.mp3"), before);
    lift(world(picnic, {600, 400}));
}

}  // namespace
}  // namespace leveltest
