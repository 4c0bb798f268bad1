/*
 * Builds the sorry card level and decides when it ends. The start-up sets the level up from its
 * profile, creates the card and all panels, and then starts the story, whose closing plays the
 * first instruction. Seven sub-panels with all their options are made at once and parked off the
 * left edge, so that touches later need only move layers, scale options and swap textures. Each
 * closed category leaves a done flag, and when all seven are set Check_PhaseComplete starts the
 * ending a single time.
 */
#include "levels/gifts/phase1_cardview.h"

#include <string>

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/particle_setup.h"

namespace {

constexpr const char* InstructionVoice =
    "Let's make a sorry card which can melt anyone's heart.mp3";
constexpr const char* PanelImage = "ph1_card_panel.png";
constexpr engine::Vec2 PanelImageAt{67.0f, 534.0f};

constexpr engine::Vec2 CategoryButtonsAt[Phase1_CardView::CategoryCount] = {
    {70.0f, 782.0f}, {80.0f, 713.0f}, {68.0f, 633.0f}, {83.0f, 561.0f},
    {77.0f, 465.0f}, {90.0f, 383.0f}, {66.0f, 303.0f}};
constexpr engine::Vec2 PictureOptionSlots[Phase1_CardView::OptionsPerPage] = {
    {82.0f, 724.0f}, {82.0f, 593.0f}, {82.0f, 460.0f}, {82.0f, 328.0f}};
constexpr float TextOptionHeights[Phase1_CardView::TextOptions] = {714.0f, 507.0f, 275.0f};

// The picture a category shows on the card at the start. The category has to be odd and from 1 to
// 7, because category - 1 becomes the index in pictureSlots; indexes without an entry here stay
// null.
struct PictureSlot {
    int category;
    engine::Vec2 position;
    float scale;
};
constexpr PictureSlot PictureSlots[] = {{1, {472.0f, 352.0f}, 1.0f},
                                        {5, {620.0f, 623.0f}, 0.8f},
                                        {3, {613.0f, 361.0f}, 1.0f},
                                        {7, {364.0f, 325.0f}, 1.0f}};

}  // namespace

std::string Phase1_CardView::numbered(const std::string& prefix, int category, int option) {
    return prefix + std::to_string(category) + "_" + std::to_string(option) + ".png";
}

const LevelProfile& sorryCardProfile() {
    // Built on the first call, so the registration below can use it while static objects are still
    // being initialised, and init later reads the same object.
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 8;
        p.closing = ClosingSentence{"Wow! You have made a beautiful sorry card.",
                                    "Wow! You have made a beautiful sorry card.mp3"};
        p.wellDonePopupZ = 100000;
        BackToLevelsButton back;
        back.height = BackToLevelsButton::Height::ThreeI5Width;
        back.z = 0;
        back.tapSound = "Tap Button.mp3";
        back.pulse = BackToLevelsButton::Pulse::UpTo1_1;
        back.inputOff = BackToLevelsButton::InputOff::TouchListenerFiveSeconds;
        // Leaves as soon as the 0.4 s pulse is over.
        back.pause = 0.4f;
        back.beforeLeaving = BackToLevelsButton::BeforeLeaving::StopAllEffects;
        p.backToLevels = back;
        p.praise.guardSeconds = 3.0f;
        p.praise.stopsLastVoice = true;
        p.praise.voices = {"Boy_Awesome job.mp3",
                           "Boy_Awesome work.mp3",
                           "Boy_Good work.mp3",
                           "Boy_Great.mp3",
                           "Boy_Nice job.mp3",
                           "Boy_Perfect.mp3",
                           "Boy_Nice.mp3",
                           "Boy_Fantastic work.mp3",
                           "Boy_Good choice.mp3",
                           "",
                           "Boy_Wow.mp3",
                           "",
                           "",
                           "",
                           ""};
        return p;
    }();
    return profile;
}

const LevelRegistration sorryCardRegistration{sorryCardProfile(), &Phase1_CardView::createScene};

bool Phase1_CardView::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor : Phase1_CardView";
    setup.entryScene = true;
    if (!beginLevel(sorryCardProfile(), setup)) {
        return false;
    }
    addKeyboardListener(1.0f);
    addTouchListener(false);
    addParticleLayer(100);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    background = createSprite(this, "ph1_card_bg.png", window.width / 2.0f, window.height / 2.0f);
    background->setScale(fit.x, fit.y);
    squeezeForTallScreen();
    // The card keeps its top edge where it is: nothing here is anchored to the top.
    topOffset = 0.0f;
    // Has to follow setScale, which would otherwise put fit.y back as the vertical scale.
    if (isIphone5) {
        background->setScaleY(1.25f);
    }
    // The guard points at the background, so the praise is set up only once that sprite exists.
    praise.table = profile().praise;
    praise.guard = background;

    // The panels work topOffset into their positions, so it must be settled before this call. With
    // 0 they rest at x = -500 and open at x = 0.
    Create_PlayArea();
    createStory();
    return true;
}

void Phase1_CardView::Create_PlayArea() {
    backToLevels.setUp();
    paper = createSprite(this, "ph1_card_paper.png", 454.0f, 579.0f);
    for (const PictureSlot& slot : PictureSlots) {
        engine::Sprite* picture = createSprite(
            this, numbered("ph1_card_SubPanelUse", slot.category, 1), slot.position, 1);
        if (slot.scale != 1.0f) {
            picture->setScale(slot.scale);
        }
        pictureSlots[static_cast<size_t>(slot.category - 1)] = picture;
    }
    pencil = createSprite(this, "ph1_cardview_pensil2.png", 450.0f, 630.0f, 10);
    pencil->setRotation(-17.0f);
    // Parked until writeText fetches it. The -17 degrees are also the angle at which each pen
    // stroke ends.
    pencil->setPosition(ParkedPosition);

    mainPanel = engine::Layer::create();
    mainPanel->setPosition(-topOffset, 0.0f);
    addChild(mainPanel);
    createSprite(mainPanel, PanelImage, PanelImageAt);
    for (int k = 1; k <= CategoryCount; ++k) {
        categoryButtons[static_cast<size_t>(k - 1)] =
            createSprite(mainPanel, "ph1_card_MainpanelThumb_" + std::to_string(k) + ".png",
                         CategoryButtonsAt[k - 1]);
    }
    // levelTouchBegan looks up the sub-panel of currentCategory even before one has been opened,
    // so this must be a valid number from 1 to 7. Panel 1 is still hidden then: an option at x =
    // 82 lies at 82 - 500 = -418, beyond the left edge.
    currentCategory = 1;
    for (int k = 1; k <= CategoryCount; ++k) {
        buildSubPanel(k);
    }
}

void Phase1_CardView::buildSubPanel(int category) {
    SubPanel& sub = subPanel(category);
    sub.layer = engine::Layer::create();
    sub.layer->setPosition(PanelHiddenX - topOffset, 0.0f);
    addChild(sub.layer);
    createSprite(sub.layer, PanelImage, PanelImageAt);
    sub.nextArrow = createSprite(sub.layer, "ph1_card_next.png", 75.0f, 195.0f);
    sub.previousArrow = createSprite(sub.layer, "ph1_card_pec.png", 75.0f, 881.0f);
    // Opacity doubles as the arrow's state: a touch counts only at ReadyOpacity, so page 1 offers
    // no way back.
    sub.previousArrow->setOpacity(DimmedOpacity);
    sub.doneButton = createSprite(sub.layer, "Setting_done.png", 175.0f, 824.0f);
    if (isPictureCategory(category)) {
        for (int n = 1; n <= PictureOptions; ++n) {
            // Both pages share four slots: option 6 gets index (6 - 1) % 4 = 1, the place of
            // option 2.
            engine::Sprite* option =
                createSprite(sub.layer, numbered("ph1_card_SubPanelThumb", category, n),
                             PictureOptionSlots[(n - 1) % OptionsPerPage]);
            // Options of the second page wait at scale 0, where they neither show nor offer an
            // area to touch, until turnPage lets them grow.
            if (n > OptionsPerPage) {
                option->setScale(0.0f);
            }
            sub.options.push_back(option);
        }
        return;
    }
    const engine::Vec2 fit = FitScale();
    for (int n = 1; n <= TextOptions; ++n) {
        // Unlike the picture slots, the text places follow the screen fit. With fit.y = 1 the
        // first text lies at 714 + 30 = 744.
        sub.options.push_back(
            createSprite(sub.layer, numbered("ph1_card_SubPanelThumb", category, n), 82.0f * fit.x,
                         TextOptionHeights[n - 1] * fit.y + 30.0f));
    }
    // No paging among three texts.
    sub.nextArrow->setOpacity(0);
    // At opacity 0 the arrows fail the ReadyOpacity test in levelTouchBegan. That keeps turnPage,
    // which walks over eight options, away from a panel that holds three.
    sub.previousArrow->setOpacity(0);
}

void Phase1_CardView::createStory() {
    StoryData data;
    data.text =
        "Zadovo knows that he has made a mistake. Sorry card will be perfect to realize Zavuzi "
        "that Zadovo is really sorry for what he did to her.";
    data.introVocals = {{"7.2 Sorry Card_new intro.mp3", 10.49f}};
    // The skip leaves the keyboard listener to its set-up timer.
    data.keyBackAfterSkip = std::nullopt;
    // The kind of close is ignored, so the instruction plays whichever way the story reports its
    // end.
    data.atClose = [this](StoryData::Close) { playInstruction(); };
    // The qualified name is needed because this class's own createStory, which takes no argument,
    // hides the inherited one.
    LevelView::createStory(std::move(data));
}

void Phase1_CardView::playInstruction() {
    promptVoiceId =
        audio::AudioEngine::getInstance()->playEffect(InstructionVoice, false, 1.0f, 0.0f, 1.0f);
}

void Phase1_CardView::stopPromptThenPlay(const char* voice) {
    auto* sound = audio::AudioEngine::getInstance();
    // The old voice is stopped before its id is overwritten; afterwards nothing here could reach
    // it.
    sound->stopEffect(promptVoiceId);
    promptVoiceId = sound->playEffect(voice, false, 1.0f, 0.0f, 1.0f);
}

void Phase1_CardView::playSparkle() {
    static constexpr const char* Sparkles[] = {"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3",
                                               "Sparkle 4.mp3"};
    // The mask gives 0 to 3, which fits exactly four names: a random value of 7 gives 3, the last
    // one. A list of another length needs another way to pick.
    audio::AudioEngine::getInstance()->playEffect(Sparkles[engine::random() & 3], false, 1.0f, 0.0f,
                                                  1.0f);
}

void Phase1_CardView::Check_PhaseComplete() {
    // Every done tap schedules this check, so without the guard closing a category again during
    // the final wait would start a second burst and popup.
    if (completed) {
        return;
    }
    for (bool done : doneFlags) {
        if (!done) {
            return;
        }
    }
    completed = true;
    // A phase burst plays at the top centre whatever point it is given.
    particleLayer->ResetParticle(true, ParkedPosition, 0.0f);
    runAction(engine::Sequence::create(engine::DelayTime::create(3.0f),
                                       engine::CallFunc::create([this] { addWellDonePopup(); })));
}
