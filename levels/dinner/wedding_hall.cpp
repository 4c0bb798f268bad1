/*
 * Builds the restaurant: the level's profile and registration at program start, then in init the
 * background, the decorations from their table, and the two-page panel. The sprites land in member
 * arrays whose indices match Decorations and Categories, and later taps depend on that match to
 * swap the right pictures. The story opens just after init, and its closing plays the start voice.
 * The panel begins on page 1 with every category at variant 1.
 */
#include "levels/dinner/wedding_hall.h"

#include <string>

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/setting_panel.h"

using namespace wedding_hall;

namespace {

constexpr const char* StoryText =
    "It's Sunday and Zadovo is really excited about today's dinner. Zadovo went to the "
    "restaurant for the preparation of today's dinner. Help Zadovo to decorate the restaurant, "
    "table, cake, wine, food, flowers and many more. Make the whole environment romantic and "
    "beautiful.";
constexpr const char* StartVoice = "Let's start the decorations.mp3";
// The category buttons and the next-page arrow sleep this long after set-up.
constexpr float PanelWakeSeconds = 6.0f;

// A function-local static is built on the first call, so the registration below can use the
// profile during static initialisation, and later calls get the same object.
const LevelProfile& hallProfile() {
    static const LevelProfile p = [] {
        LevelProfile made;
        made.number = 9;
        made.closing = ClosingSentence{"Wow! This place is looking so romantic. Well Done.",
                                       "Wow! This place is looking so romantic. Well Done.mp3"};
        made.praise.voices = {"great job.mp3",
                              "great work.mp3",
                              "good one.mp3",
                              "good job.mp3",
                              "Good choice.mp3",
                              "",
                              ""};
        made.praise.guardSeconds = 6.0f;
        made.praise.stopsAllEffectsBeforeDraw = true;
        return made;
    }();
    return p;
}

const LevelRegistration registration{hallProfile(), &Wedding_Hall::createScene};

}  // namespace

const LevelProfile& weddingHallProfile() {
    return hallProfile();
}

bool Wedding_Hall::init() {
    SceneSetup setup;
    setup.screenName = "quillmoor: Wedding_Hall";
    setup.entryScene = true;
    if (!beginLevel(hallProfile(), setup)) {
        return false;
    }
    squeezeForTallScreen(Squeeze::LongerSide);
    addSettingPanel(1000);
    settingPanel->previousButton->setPosition(
        {160.35f, 970.0f + 3.0f * static_cast<float>(I5_Height)});

    background = createSprite(this, "resturant_view_bg.png", 384.0f, 512.0f, 1);
    if (isIphone5) {
        background->setScaleY(1.3f);
    }
    praise.table = hallProfile().praise;
    // The guard is the background sprite, so this must come after it is created.
    praise.guard = background;
    buildDecorations();
    buildPanel();

    addKeyboardListener(1.0f);
    addTouchListener(true);
    // The zero delay puts the story off to a later scheduler pass, after init has returned.
    scheduleOnce([this](float) { createStory(); }, 0.0f, "createStory");
    return true;
}

void Wedding_Hall::buildDecorations() {
    const engine::Vec2 fit = FitScale();
    const auto widthOffset = static_cast<float>(I5_Width);
    for (size_t i = 0; i < Decorations.size(); ++i) {
        const Decoration& made = Decorations[i];
        // The position scales with the screen, then hanging pictures add their lift: the curtain,
        // with widthLift 3, rises by 3 × I5_Width while a chair adds nothing.
        decorations[i] =
            createSprite(this, made.file, made.position.x * fit.x,
                         made.position.y * fit.y + made.widthLift * widthOffset, made.z);
    }
}

void Wedding_Hall::buildPanel() {
    const engine::Vec2 fit = FitScale();
    panel = createSprite(this, "wh_side_panel_1.png", PanelBackgroundX * fit.x,
                         (PanelBaseY + 216.0f) * fit.y, 17);
    for (int i = 0; i < CategoryCount; ++i) {
        const auto k = static_cast<size_t>(i);
        // buttonX repeats after five, so categories 0 and 5 both stand at 640, and 4 and 9 at 140,
        // before scaling.
        const engine::Vec2 at{buttonX(i) * fit.x, (PanelBaseY + 215.0f) * fit.y};
        boxes[k] = createSprite(this, "wh_panel_button_box.png", at, 18);
        buttons[k] =
            createSprite(this, "wh_panel_button_" + std::to_string(i + 1) + ".png", at, 19);
        var_dis_counter[k] = 1;
        // Both pages share the same places, so the second is shrunk to nothing: that hides it and
        // leaves no area to tap.
        if (i >= ButtonsPerPage) {
            boxes[k]->setScale(0.0f);
            buttons[k]->setScale(0.0f);
        }
    }
    const float arrowY = (PanelBaseY + 206.8f) * fit.y;
    previousPageArrow =
        createSprite(this, "wh_side_panel_up.png", PreviousArrowX * fit.x, arrowY, 20);
    previousPageArrow->setOpacity(DimmedOpacity);
    nextPageArrow = createSprite(this, "wh_side_panel_down.png", NextArrowX * fit.x, arrowY, 20);
    panelToggle = createSprite(this, "Show_btn.png", 51.17f * fit.x, 91.96f * fit.y, 16);
    // The delay does nothing but count as a running action, which the tap code reads as the arrow
    // and the category buttons being asleep.
    nextPageArrow->runAction(engine::DelayTime::create(PanelWakeSeconds));
}

void Wedding_Hall::createStory() {
    StoryData data;
    data.text = StoryText;
    data.introVocals = {{"8 Restaurant Decoration_intro_1.mp3", 9.11f},
                        {"8 Restaurant Decoration_intro_2.mp3", 12.4f}};
    data.labelTag = 1;
    data.skipStops = StoryData::SkipStops::ActionsTimersAndUpdate;
    data.touchBackAfterSkip = 1.0f;
    data.keyBackAfterSkip.reset();
    data.atClose = [](StoryData::Close) {
        audio::AudioEngine::getInstance()->playEffect(StartVoice, false, 1.0f, 0.0f, 1.0f);
    };
    // This class's createStory hides the base one, so the call must be qualified.
    LevelView::createStory(std::move(data));
}
