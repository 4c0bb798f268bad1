/*
 * Describes the talk outside the theater as one row of data and passes it to ChatLevel. The row
 * and the profile are built once, on first use, and the registration object reads the profile at
 * start-up. The only behaviour added here is a refill of the idle animation after a line's
 * lip-sync is cleared.
 */
#include "levels/conversation/outside_theater_talk.h"

#include "levels/conversation/scripts.h"

namespace {

const ChatLevelRow& outsideTheaterRow() {
    static const ChatLevelRow row = [] {
        ChatLevelRow r;
        r.profile = &outsideTheaterProfile();
        r.screenName = "quillmoor : OutsideTheaterTalk";
        r.backgroundImage = "Outside_theater_talk_bg.png";
        r.skeletonFile = "6_Outside theater Talk";
        r.skeletonAt = {390.0f, -30.0f};
        r.lipTrack = 0;
        r.startAnimation = "Idle_EB";
        r.gestures = {"Idle_EB"};
        r.refillQueue = IdleRefill::Queue::IdleThenLoopingIdleEB;
        const engine::Size labelBox{480.0f, 120.0f};
        const engine::Color3B red{255, 0, 0};
        // The sums give (180.55, 90) for the girl and (180, 90) for the boy, so the two labels sit
        // almost on the same spot.
        r.girlLabel = {{45.55f + 135.0f, 50.0f + 40.0f}, labelBox, red};
        r.boyLabel = {{45.0f + 135.0f, 50.0f + 40.0f}, labelBox, red};
        r.bubblesAt = {385.0f, 823.49f};
        r.bubbleZ = 0;
        r.nextButtonAt = {719.0f, 751.0f};
        r.lines = outsideTheaterLines();
        r.story = outsideTheaterStory();
        // Must follow the story assignment, which replaces the whole struct and would reset this
        // choice.
        r.story.skipStops = StoryData::SkipStops::ActionsTimersAndUpdate;
        return r;
    }();
    return row;
}

}  // namespace

const LevelProfile& outsideTheaterProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 5;
        p.closing =
            ClosingSentence{"Oh No!! Zavuzi proposed Zadovo but Zadovo refused the proposal.",
                            "Oh No!! Zavuzi proposed Zadovo but Zadovo refused the proposal.mp3"};
        p.next = {"Tap Button.mp3", InputSwitch::TouchListener, 1.0f};
        return p;
    }();
    return profile;
}

const LevelRegistration outsideTheaterRegistration{outsideTheaterProfile(),
                                                   &OutsideTheaterTalk::createScene};

// The row is a static, so it outlives the level that is built from it.
OutsideTheaterTalk::OutsideTheaterTalk() : ChatLevel(outsideTheaterRow()) {}

void OutsideTheaterTalk::adjustDialogue(DialogueSetup& setup) {
    // A skip cancels the per-frame refill, so each line's end refills once itself.
    setup.afterLipClear = [this] { randoAnimation(); };
}
