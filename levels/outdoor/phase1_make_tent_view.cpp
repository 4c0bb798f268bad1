/*
 * Sets up the tent level and runs its story, voice prompts, idle moods and touch routing. init
 * builds the layers and the couple's skeleton; closing the story then arms the first prompt, opens
 * the colour popup and starts the clock that counts time without a touch. When that clock reaches
 * its limit the idle cycle gives way to a sad one, until the next touch calls endSadSpell.
 * ViewStep decides which method a touch reaches, and promptNumber carries the waiting prompt from
 * armPrompt to audioSound.
 */
#include "levels/outdoor/phase1_make_tent_view.h"

#include "bridge/demo_class.h"
#include "levels/outdoor/common_bg_camp_view.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/dialogue.h"
#include "toolkit/hint_animation.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr int BodyTrack = 0;
constexpr float IdleCycle = 3.0f;
constexpr float IdleTick = 0.5f;
// 7.5 s without a touch turn the couple sad.
constexpr int SadAfterTicks = 15;

constexpr const char* PromptKey = "audioSound";
constexpr const char* IdleLoopKey = "anim_Idel";
constexpr const char* IdleTickKey = "idel_incress";
constexpr const char* SadCycleKey = "rand_animation_sad";
constexpr const char* SadLoopKey = "anim_Sad";
constexpr const char* SecondSadLoopKey = "anim_Sad2";
constexpr const char* ScaleViewKey = "ScaleView";
constexpr const char* StoryKey = "createStory";

bool randomIsOdd() {
    return (engine::random() & 1) != 0;
}

// Returns null for a number without a voice, so check before playing. Numbers 14 to 17 are the
// praises armRandomPraise draws from.
const char* promptFile(int number) {
    switch (number) {
        case 2:
            return "Choose your favourite tent.mp3";
        case 3:
            return "Keep the bedding inside.mp3";
        case 4:
            return "Insert the tent poles through the frames.mp3";
        case 5:
            return "insert another one.mp3";
        case 6:
            return "Hammer the spikes one by one.mp3";
        case 7:
            return "let's do the next one.mp3";
        case 8:
            return "Drag to open it.mp3";
        case 9:
            return "Raise the tent.mp3";
        case 11:
            return "Tap on the flag to colour it.mp3";
        case 12:
            return "Let's be creative.mp3";
        case 13:
            return "Very good.mp3";
        case 14:
            return "You are going good.mp3";
        case 15:
            return "amazing .mp3";
        case 16:
            return "that's great .mp3";
        case 17:
            return "nice 1 .mp3";
        case 18:
            return "good one.mp3";
        default:
            return nullptr;
    }
}

}  // namespace

// The profile is a local static, built on the first call. That lets tentRegistration, which is set
// up before main runs, use it whatever the order of static initialisation.
const LevelProfile& tentProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 15;
        p.closing = ClosingSentence{"Wow!! You have made a beautiful tent for the couple.",
                                    "Wow!! You have made a beautiful tent for the couple.mp3"};
        p.entersAtOnceFromLoading = true;
        return p;
    }();
    return profile;
}

const LevelRegistration tentRegistration{tentProfile(), &Phase1_makeTentView::scene};

engine::Scene* Phase1_makeTentView::scene() {
    return LevelView::createScene<Phase1_makeTentView>();
}

bool Phase1_makeTentView::init() {
    SceneSetup setup;
    setup.promotion = SceneSetup::Promotion::PopupOffOnly;
    setup.entryScene = true;
    setup.stopEffects = true;
    // Comes first, and a failure ends init before any of the level's own nodes are made.
    if (!beginLevel(tentProfile(), setup)) {
        return false;
    }
    FlagViewOpen = false;
    // The layer is not squeezed: it stands 44 units right and scales its overlays instead.
    if (isIphone5 || isIphone6) {
        I5_Width = 44;
        setPositionX(44.0f);
    }
    promptNumber = 1;

    campLayer = Common_Bg_campView::create();
    addChild(campLayer, 0);
    addParticleLayer(1000);
    addHintLayer(43)->setScaleY(BtnScaleY);
    ViewStep = WaitStep;
    addSettingPanel(45);
    // Cancels the layer's shift: with the layer at 44, a panel at -44 is back at the screen's
    // edge.
    settingPanel->setPositionX(-static_cast<float>(I5_Width));
    settingPanel->setScaleY(BtnScaleY);

    dropTarget = createSprite(this, "p1_Tent_Intersect.png", ParkedPosition, 100);
    dropTarget->setVisible(false);

    const engine::Vec2 fit = FitScale();
    tentSkeleton =
        skeleton::SkeletonAnimation::createWithJsonFile("tent view.json", "tent view.atlas", 1.0f);
    tentSkeleton->setAnimation(BodyTrack, "Ideal", true);
    tentSkeleton->setScale(fit.x, BtnScaleY * fit.y);
    tentSkeleton->setPosition(352.0f * fit.x, (400.0f + static_cast<float>(I5_Width)) * fit.y);
    addChild(tentSkeleton, 0);
    startIdleCycle();

    // A delay of 0 means the next scheduler update, so the story opens after init has finished
    // building the scene.
    scheduleOnce([this](float) { createStory(); }, 0.0f, StoryKey);
    settingPanel->ShowSettingPanel();
    addKeyboardListener(1.0f);
    addTouchListener(true);
    demoClass::Hide_Banner();
    ScaleView();
    // An interval of 0 runs it every frame, so a scale set elsewhere on the running scene is put
    // back to 1.
    schedule([this](float) { ScaleView(); }, 0.0f, ScaleViewKey);
    return true;
}

void Phase1_makeTentView::createStory() {
    StoryData data;
    data.text =
        "Night is not over yet. There are so much left in this night for this beautiful couple. "
        "They need a tent for the night stay. Help Zavuzi to make a perfect tent. Also make a "
        "flag for their amazing game";
    data.introVocals = {
        {"Night is not over yet. There are so much left in this night for this "
         "beautiful couple.mp3",
         16.16f}};
    data.popupScaleY = BtnScaleY;
    data.skipPosition = {384.0f, 236.0f + static_cast<float>(I5_Width)};
    data.skipScaleY = BtnScaleY;
    data.labelTag = 1;
    // The skip cancels the idle cycle and ScaleView for good; nothing restarts them here.
    data.skipStops = StoryData::SkipStops::ActionsAndTimers;
    data.skipSwitchesTouchOff = false;
    data.keyBackAfterSkip = 1.0f;
    data.openHeldAfterClose = 2.5f;
    // Runs once the story closes. With promptNumber still 1 from init, the prompt armed here has
    // no voice: audioSound stops the last prompt and clears the number.
    data.atClose = [this](StoryData::Close) {
        armPrompt(promptNumber, 0.1f);
        color_selection_popup();
        // The clock starts only now, so time spent on the story does not count towards the sad
        // mood.
        schedule([this](float) { idel_incress(); }, IdleTick, IdleTickKey);
    };
    LevelView::createStory(std::move(data));
}

// Holds one prompt at a time. A second call before the first has sounded replaces its number, so
// only the later one is heard.
void Phase1_makeTentView::armPrompt(int number, float delay) {
    promptNumber = number;
    scheduleOnce([this](float) { audioSound(); }, delay, PromptKey);
}

void Phase1_makeTentView::armRandomPraise(float delay) {
    // The low two bits give 0 to 3, so the number is 14 to 17; a draw ending in 2 plays prompt 16.
    armPrompt(14 + static_cast<int>(engine::random() & 3), delay);
}

void Phase1_makeTentView::audioSound() {
    auto* sound = audio::AudioEngine::getInstance();
    // Cuts off the previous prompt so that two voices do not overlap.
    sound->stopEffect(promptSoundId);
    // These numbers are silent on purpose: they only use up the waiting prompt.
    if (promptNumber == 1 || promptNumber == 10 || promptNumber == 19) {
        promptNumber = 0;
        return;
    }
    const char* file = promptFile(promptNumber);
    if (file == nullptr) {
        return;
    }
    promptSoundId = sound->playEffect(file);
    promptNumber = 0;
}

void Phase1_makeTentView::startIdleCycle() {
    schedule([this](float) { rand_animation(); }, IdleCycle, IdleCycleKey);
}

// Queues one of four short moves, picked by two random bits, behind the current loop. The moves do
// not repeat, so a second later anim_Idel queues the loop to follow.
void Phase1_makeTentView::rand_animation() {
    switch (engine::random() & 3) {
        case 0:
            tentSkeleton->addAnimation(BodyTrack, "Ideal_EB", false, 0);
            break;
        case 1:
            anim_LeftSide();
            break;
        case 2:
            anim_RightSide();
            break;
        default:
            anim_Happy();
            break;
    }
    scheduleOnce([this](float) { anim_Idel(); }, 1.0f, IdleLoopKey);
}

void Phase1_makeTentView::anim_Idel() {
    tentSkeleton->addAnimation(BodyTrack, "Ideal", true, 0);
}

void Phase1_makeTentView::anim_LeftSide() {
    tentSkeleton->addAnimation(BodyTrack, randomIsOdd() ? "Ideal_Leftside_EB" : "Ideal_Leftside",
                               false, 0);
}

void Phase1_makeTentView::anim_RightSide() {
    tentSkeleton->addAnimation(BodyTrack, randomIsOdd() ? "Ideal_Rightside_EB" : "Ideal_Rightside",
                               false, 0);
}

void Phase1_makeTentView::anim_Happy() {
    tentSkeleton->addAnimation(BodyTrack, randomIsOdd() ? "Ideal_Happy_EB" : "Ideal_Happy", false,
                               0);
}

void Phase1_makeTentView::idel_incress() {
    ++idleCount;
    // Tests for equality, so the switch is made once, on tick 15, though the count goes on rising.
    // The count must stay at 15 or more during the spell, because anim_Sad and anim_Sad2 check it.
    if (idleCount != SadAfterTicks) {
        return;
    }
    unschedule(IdleCycleKey);
    schedule([this](float) { rand_animation_sad(); }, IdleCycle, SadCycleKey);
    // Picked once per spell, so every sad move and loop in it belongs to the same set.
    sadMode = randomIsOdd() ? 2 : 1;
    if (sadMode == 2) {
        scheduleOnce([this](float) { anim_Sad2(); }, 0.1f, SecondSadLoopKey);
    } else {
        scheduleOnce([this](float) { anim_Sad(); }, 0.1f, SadLoopKey);
    }
}

void Phase1_makeTentView::anim_Sad() {
    // The timer may fire after a touch has ended the spell. The count is 0 by then, so the sad
    // loop is not queued over the normal one.
    if (idleCount >= SadAfterTicks) {
        tentSkeleton->addAnimation(BodyTrack, "Ideal_Sad", true, 0);
    }
}

void Phase1_makeTentView::anim_Sad2() {
    if (idleCount >= SadAfterTicks) {
        tentSkeleton->addAnimation(BodyTrack, "Ideal_Sad2", true, 0);
    }
}

// Same pattern as rand_animation: one short sad move, then its loop queued a second later. Any
// sadMode other than 1 or 2 does nothing.
void Phase1_makeTentView::rand_animation_sad() {
    if (sadMode == 2) {
        tentSkeleton->addAnimation(BodyTrack, "Ideal_Sad2_EB", false, 0);
        scheduleOnce([this](float) { anim_Sad2(); }, 1.0f, SecondSadLoopKey);
    } else if (sadMode == 1) {
        tentSkeleton->addAnimation(BodyTrack, "Ideal_Sad_EB", false, 0);
        scheduleOnce([this](float) { anim_Sad(); }, 1.0f, SadLoopKey);
    }
}

void Phase1_makeTentView::endSadSpell() {
    // Must be reset, because a pending anim_Sad or anim_Sad2 is not cancelled here and only the
    // low count stops it.
    idleCount = 0;
    // Without this the sad loops already queued would play before the normal one; on an empty
    // track it starts at once.
    tentSkeleton->clearTracks();
    tentSkeleton->addAnimation(BodyTrack, "Ideal", true, 0);
    unschedule(SadCycleKey);
    startIdleCycle();
}

void Phase1_makeTentView::ScaleView() {
    // There is no running scene until the first one has started, hence the null test.
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        running->setScaleY(1.0f);
    }
}

void Phase1_makeTentView::storeBoardTouchPoint(engine::Touch* touch) {
    // No board, no update: boardTouchPoint keeps its last value.
    if (buildBoard != nullptr) {
        boardTouchPoint = buildBoard->convertToNodeSpace(touch->getLocation());
    }
}

void Phase1_makeTentView::levelTouchBegan(engine::Touch* touch) {
    storeBoardTouchPoint(touch);
    // Has to happen here, since the move and end handlers set the count to 0 and the spell could
    // no longer be told from it.
    if (idleCount > SadAfterTicks - 1) {
        endSadSpell();
    }
    // Steps 4 to 27 form twelve pairs, an even step for the tap on a part and the odd one after it
    // for the drag: 4 then 5, up to 26 then 27.
    if (ViewStep >= 4 && ViewStep <= 26 && ViewStep % 2 == 0) {
        tapBoardPart();
    } else if (ViewStep == 31) {
        tapMattress();
    } else if (ViewStep == 33) {
        tapFlag();
    } else if (ViewStep == 34 && doneButton != nullptr &&
               doneButton->getBoundingBox().containsPoint(touchPoint)) {
        finishFlag();
    }
}

void Phase1_makeTentView::levelTouchMoved(engine::Touch* touch) {
    storeBoardTouchPoint(touch);
    // Moving counts as activity, so a long drag does not let the couple turn sad.
    idleCount = 0;
    if (paintMode == 1) {
        paintStroke(touch);
    }
    if (ViewStep >= 5 && ViewStep <= 27 && ViewStep % 2 == 1) {
        dragBoardPart();
    } else if (ViewStep >= 28 && ViewStep <= 30) {
        raiseTent();
    } else if (ViewStep == 32) {
        dragMattress();
    }
}

void Phase1_makeTentView::levelTouchEnded(engine::Touch* touch) {
    storeBoardTouchPoint(touch);
    idleCount = 0;
    paintPraiseReady = 1;
    settingPanel->ShowSettingPanel();
    if (ViewStep == 0) {
        chooseColor();
    } else if (ViewStep >= 1 && ViewStep <= 3) {
        // Steps 1 to 3 act on the release, while the drags of steps 5 to 27 and 32 do their work
        // in the move handler. For those a release that still finds the step unchanged goes to
        // missBoardPart or returnMattress.
        unrollTent();
    } else if (ViewStep >= 5 && ViewStep <= 27 && ViewStep % 2 == 1) {
        missBoardPart();
    } else if (ViewStep == 32) {
        returnMattress();
    }
}
