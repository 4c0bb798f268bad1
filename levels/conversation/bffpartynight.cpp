/*
 * Sets up the pajama party scene: the room with its three girls, the speech bubbles and the
 * dialogue settings. init builds these in order, since the dialogue takes pointers to the girls
 * and the background; the story's first step then starts the dialogue, and a tap on its waiting
 * step opens the snack panel. Meanwhile two one-shot timers take turns queuing glances and idles
 * on the body track, leaving the mouth track to the lip sync.
 */
#include "levels/conversation/bffpartynight.h"

#include "levels/conversation/scripts.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/setting_panel.h"

namespace {

// Separate tracks let the lips move while the body keeps its glances; lip sync on the body track
// would interrupt them.
constexpr int BodyTrack = 0;
constexpr int MouthTrack = 1;

struct GirlPlace {
    // Also the base name of the girl's .json and .atlas files.
    const char* name;
    engine::Vec2 position;
};
// The order fixes each girl's index in girls, and so her column in Glances too.
constexpr GirlPlace GirlPlaces[] = {
    {"girl_1", {409.96f, 400.18f}}, {"girl_2", {664.54f, 284.37f}}, {"girl_3", {93.48f, 331.29f}}};

// What each girl glances at in the four cases of the eye-blink turn.
constexpr const char* Glances[4][3] = {{"Left", "Left", "Right"},
                                       {"Right", "Idle", "Left"},
                                       {"Right", "Idle", "Idle_EB"},
                                       {"Left", "Left", "Right"}};

}  // namespace

// The profile is built on the first call and kept for the whole run. Being local to the function,
// it is ready even when the registration below asks for it while global objects are still being
// constructed.
const LevelProfile& pajamaPartyProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 1;
        p.closing = ClosingSentence{
            "Great!! Zavuzi told her crush to her best friends and they adviced to get in touch "
            "with Zadovo.",
            "Great!! Zavuzi told her crush to her best friends and they adviced to get in touch "
            "with Zadovo.mp3"};
        return p;
    }();
    return profile;
}

const LevelRegistration pajamaPartyRegistration{pajamaPartyProfile(), &Bffpartynight::createScene};

bool Bffpartynight::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor : Bffpartynight";
    if (!beginLevel(pajamaPartyProfile(), setup)) {
        return false;
    }
    squeezeForTallScreen(Squeeze::LongerSide);
    replace_scene_value = 1;
    addHintLayer(10);
    addSettingPanel(1000);
    settingPanel->previousButton->setPosition(ParkedPosition);

    buildRoom();
    buildSnackGame();
    buildDialogue();

    addKeyboardListener(1.0f);
    addTouchListener(true);
    scheduleUpdate();
    // A zero delay starts the first glance on the next scheduler update; from then on the two idle
    // methods re-arm each other.
    scheduleOnce([this](float) { Idle_eyeblink_animation(); }, 0.0f, EyeblinkKey);
    createStory();
    hideSnackPanel();
    return true;
}

void Bffpartynight::buildRoom() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(this, "BFF_party_bg.png", window.width / 2.0f, window.height / 2.0f);
    if (isIphone5) {
        background->setScaleY(1.35f);
    }
    bed = createSprite(this, "BFF_party_bed.png", 384.0f, 512.0f, 1);
    // The girls go in after the bed at the same z-order, so they are drawn over it. GirlPlaces is
    // indexed by the size of girls and needs at least as many entries.
    for (size_t i = 0; i < girls.size(); ++i) {
        const GirlPlace& place = GirlPlaces[i];
        const std::string name = place.name;
        girls[i] =
            skeleton::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1.0f);
        girls[i]->setPosition(place.position);
        addChild(girls[i], 1);
        girls[i]->setAnimation(BodyTrack, "Idle", true);
    }
}

void Bffpartynight::buildDialogue() {
    const engine::Size labelBox{450.0f, 110.0f};
    const engine::Color3B red{255, 0, 0};
    const engine::Vec2 bubbleAt{376.01f, 220.0f};
    DialogueSetup setup;
    setup.lines = pajamaPartyLines();
    setup.bubbles = {createSpeechBubble(this, "Bff_party_popup_1.png", bubbleAt, 25,
                                        {{175.55f, 90.0f}, labelBox, red}),
                     createSpeechBubble(this, "Bff_party_popup_2.png", bubbleAt, 25,
                                        {{175.0f, 90.0f}, labelBox, red}),
                     createSpeechBubble(this, "Bff_party_popup_3.png", bubbleAt, 25,
                                        {{175.0f, 90.0f}, labelBox, red})};

    eatingParticle = engine::ParticleSystemQuad::create("Z_eating.plist");
    addChild(eatingParticle, 10);
    // Stopped right after creation, so the particle emits nothing until it is started again.
    eatingParticle->stopSystem();

    nextButton = createSprite(this, "Thinking_next.png", 705.47f, 315.0f, 100);
    nextButton->setVisible(false);

    setup.skeletons = {girls[0], girls[1], girls[2]};
    setup.lipSync = LipSync::LoopThenIdle;
    setup.lipTrack = MouthTrack;
    setup.carrier = background;
    setup.nextButton = nextButton;
    // The labels and the girls are collected here, before setup is moved into the dialogue and can
    // no longer be read.
    for (const SpeechBubble& speech : setup.bubbles) {
        setup.stopOnNext.push_back(speech.label);
    }
    for (skeleton::SkeletonAnimation* girl : girls) {
        setup.stopOnNext.push_back(girl);
    }
    setup.onWaitStepTap = [this] {
        panel_show();
        // The tap cuts the greeting short and cancels the wait that would close the lips.
        for (skeleton::SkeletonAnimation* girl : girls) {
            girl->setAnimation(MouthTrack, "Idle", true);
        }
    };
    setup.keepLastStep = true;
    setup.end.carrier = background;
    dialogue.setUp(std::move(setup));
}

void Bffpartynight::createStory() {
    StoryData data = pajamaPartyStory();
    // The dialogue waits for the story to call this, so setUp has to be finished first, as the
    // order in init ensures.
    data.firstStep = [this] { dialogue.stepByStep(); };
    LevelView::createStory(std::move(data));
}

void Bffpartynight::Idle_eyeblink_animation() {
    // The mask gives 0 to 3, one row of Glances. Rows 0 and 3 are the same, so that combination
    // comes up in about half of the turns.
    const auto turn = static_cast<size_t>(engine::random() & 3);
    for (size_t i = 0; i < girls.size(); ++i) {
        // Queued rather than set, so the glance follows the animation already playing instead of
        // cutting it off.
        girls[i]->addAnimation(BodyTrack, Glances[turn][i], false, 0);
    }
    scheduleOnce([this](float) { Idle_animation(); }, IdleSwap, IdleKey);
}

// The other half of the turn. Each half waits 1.3 seconds, so a new glance is drawn about every
// 2.6 seconds. If either method stopped scheduling the other, the cycle would end.
void Bffpartynight::Idle_animation() {
    girls[0]->addAnimation(BodyTrack, "Idle", false, 0);
    girls[1]->addAnimation(BodyTrack, "Idle_EB", false, 0);
    girls[2]->addAnimation(BodyTrack, "Idle", false, 0);
    scheduleOnce([this](float) { Idle_eyeblink_animation(); }, IdleSwap, EyeblinkKey);
}
