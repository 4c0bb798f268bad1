/*
 * Describes the phone chat level as data plus a few hooks. The row gathers profile, layout, lines
 * and story, and the constructor hands it to ChatLevel. adjustDialogue then adds what depends on
 * the current step: a label shift, hiding the next button, and a return to idle once a line is
 * typed. Row and profile are function-local statics built on first call, so the registration
 * object gets a finished profile even during static initialisation.
 */
#include "levels/conversation/mobileconversation.h"

#include "levels/conversation/scripts.h"

namespace {

constexpr int LipTrack = 1;
constexpr float GirlLabelShift = 15.0f;
constexpr int ShiftedLabelStep = 9;
constexpr int LastStep = 18;

const ChatLevelRow& phoneChatRow() {
    static const ChatLevelRow row = [] {
        ChatLevelRow r;
        r.profile = &phoneChatProfile();
        r.screenName = "quillmoor: Mobileconversation";
        r.inputSwitch = InputSwitch::EventDispatcher;
        r.squeezeBothWaysWhenWide = false;
        r.backgroundImage = "MCO_BG.jpg";
        r.backgroundFlipped = true;
        r.backgroundScaleY = 0.8f;
        r.tallScreenBackgroundScaleY = 1.0f;
        r.divider = ChatLevelRow::Divider{2, {390.0f, 513.0f}, {380.0f, 513.0f}};
        r.skeletonFile = "chat";
        r.skeletonAt = {401.0f, -30.0f};
        r.tallScreenSkeletonX = 390.0f;
        r.lipTrack = LipTrack;
        r.gestures = {"Idle"};
        r.refillWhen = IdleRefill::When::NothingQueued;
        const BubbleLabelStyle style{{195.55f, 85.0f}, {420.0f, 110.0f}, {0, 0, 255}};
        r.girlLabel = style;
        r.boyLabel = style;
        r.bubblesAt = {385.0f, 823.49f};
        r.bubbleZ = 3;
        r.nextButtonAt = {710.0f, 785.57f};
        r.nextStopsLabels = false;
        r.lines = phoneChatLines();
        r.story = phoneChatStory();
        // Set after the story is assigned, because assigning phoneChatStory() later would
        // overwrite this field and the next.
        r.story.skipStops = StoryData::SkipStops::ActionsAndOneShotTimers;
        r.story.keyBackAfterSkip = 3.0f;
        r.keyBackDelay = 3.0f;
        r.keyStart = LevelInput::KeyStart::CreatedWhenSwitchedOn;
        // The story's close switches the dispatcher on.
        r.dispatcherOnAtSetUp = false;
        return r;
    }();
    return row;
}

}  // namespace

const LevelProfile& phoneChatProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 2;
        p.closing = ClosingSentence{
            "Nice!! Zavuzi and Zadovo are meeting on next sunday for the movie.",
            "Nice!! Zavuzi and Zadovo are meeting on next sunday for the movie.mp3"};
        p.next = {"Other button.mp3", InputSwitch::EventDispatcher, 1.0f};
        return p;
    }();
    return profile;
}

const LevelRegistration phoneChatRegistration{phoneChatProfile(), &Mobileconversation::createScene};

Mobileconversation::Mobileconversation() : ChatLevel(phoneChatRow()) {}

void Mobileconversation::adjustDialogue(DialogueSetup& setup) {
    engine::Label* girlLabel = setup.bubbles[0].label;
    // The shift is relative and is not undone here, so later girl lines keep it; running step 9
    // twice would move the label 30 units.
    setup.beforeLine = [this, girlLabel](const DialogueLine& shown) {
        if (shown.step == ShiftedLabelStep) {
            girlLabel->setPositionX(girlLabel->getPositionX() - GirlLabelShift);
        }
        // Step 18 is the script's closing line, so there is nothing left to tap on to.
        if (shown.step == LastStep) {
            nextButton->setVisible(false);
        }
    };
    // A typed line ends the talk at once, even before its lip-sync time is up.
    setup.onLineTyped = [this] {
        // Without the clear, Idle would queue behind the lip-sync entry instead of replacing it.
        chat->clearTracks();
        chat->addAnimation(LipTrack, "Idle", false, 0);
        chat->addAnimation(LipTrack, "Idle_EB", true, 0);
    };
}
