/*
 * Sets up the dress shop: its profile and registration at start-up, then in init the dress, a hue
 * table and a paged column of colour swatches tinted from that table. HueValue, color_value and
 * Which_ColorPanel_Thumb_Selected live outside the object, so init sets them afresh and a group
 * reset covers them too. fillHueValues must run before buildColourPanel, which makes one swatch
 * per hue counted. afterStory waits a second before the spoken request and its five-second lock.
 */
#include "levels/gifts/dress_select.h"

#include <string>

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "state/group_state_reset.h"

namespace {

constexpr float FirstHue = 0.2f;
constexpr double HueStep = 0.15;
constexpr float LastHue = 6.5f;
constexpr float SwatchTop = 565.0f;
constexpr float SwatchStep = 65.0f;
constexpr float OpeningLock = 5.0f;

}  // namespace

const LevelProfile& dressShopProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 11;
        p.closing =
            ClosingSentence{"Oh wonderful!! You have selected a beautiful dress for Zavuzi.",
                            "Oh wonderful!! You have selected a beautiful dress for Zavuzi.mp3"};
        p.wellDonePopupZ = 10000;
        BackToLevelsButton back;
        back.tapSound = "Other button.mp3";
        p.backToLevels = back;
        p.praise.guardSeconds = 10.0f;
        p.praise.voices = {"Wow beautiful dress.mp3", "Good choice.mp3", "Nice one.mp3",
                           "Fantastic colour.mp3", "Thats really pretty.mp3"};
        p.reminder = IdleReminder::ArmOn::TouchEnded;
        return p;
    }();
    return profile;
}

const LevelRegistration dressShopRegistration{dressShopProfile(), &Dress_select::createScene};

// HueValue can be left cleared here since init refills it; 1 selects the default swatch, whose hue
// is zero.
const GroupStateReset dressShopStateReset{[] {
    HueValue = {};
    color_value = {};
    Which_ColorPanel_Thumb_Selected = 1;
}};

bool Dress_select::init() {
    if (!beginShop(dressShopProfile(), "quillmoor: Dress_select")) {
        return false;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const auto lift = static_cast<float>(I5_Width);
    addBackground("DS_bg.jpg");
    if (isIphone5) {
        background->setScaleY(1.25f);
    }
    createSprite(this, "DS_name.png", 386.0f, 953.0f + topOffset);
    previousDressArrow = createSprite(this, "DS_prev.png", 161.0f, 640.0f - lift);
    // dressNumber starts at 1, so there is no earlier dress to go back to.
    previousDressArrow->setOpacity(DimmedOpacity);
    nextDressArrow = createSprite(this, "DS_next.png", 618.0f, 640.0f - lift);
    createSprite(this, "character_shadow.png", 396.98f, 216.49f - lift);
    createSprite(this, "DS_stechyu.png", 397.0f, 508.0f - lift);
    dressSprite = SpriteWithHue::create("DS_dress_1.png");
    dressSprite->setPosition(408.96f, 469.07f - lift);
    const engine::Vec2 fit = FitScale();
    dressSprite->setScale(fit.x, fit.y);
    addChild(dressSprite);

    fillHueValues();
    // Every visit starts from the dress's own colours: nothing is marked from an earlier one.
    color_value.fill(0);
    Which_ColorPanel_Thumb_Selected = 1;
    itemPanel.pageShow = ItemPanel::PageShow::Visible;
    itemPanel.addFixedPanel(this, "Color_Panel_Back.png",
                            {window.width - 50.0f, window.height / 2.0f});
    buildColourPanel();

    backToLevels.setUp();
    addTickButton();
    ignoreTouchesWhileBusy();
    addShopListeners([this] { tapTick(); });
    dressNumber = 1;
    openStoryOnFirstFrame(
        " Zavuzi loves dresses and Zadovo knows that. That's why he is going to buy a beautiful "
        "dress for her.",
        "10.1 Dresses_INTRO.mp3", 7.7f, 4.0f);
    return true;
}

// Colours count from 1, leaving slot 0 unfilled; entry 1 has hue 0, and the entries from 2 onward
// climb from 0.2 in steps of 0.15.
void Dress_select::fillHueValues() {
    HueValue[1] = 0.0f;
    int entry = 2;
    float hue = FirstHue;
    // The float drift of this accumulation is part of the hues (entry 43 is 6.3500023).
    while (hue <= LastHue) {
        HueValue[static_cast<size_t>(entry)] = hue;
        // The sum is made in double and rounded back to float at each pass. After 6.3500023 the
        // next value is just above 6.5, so the loop stops with entry at 44 and 43 colours; an
        // exact 6.5 would have passed the test and added one more.
        hue = static_cast<float>(static_cast<double>(hue) + HueStep);
        ++entry;
    }
    colourCount = entry - 1;
}

void Dress_select::buildColourPanel() {
    const engine::Size panel = colourPanel->getContentSize();
    itemPanel.previousPageArrow =
        itemPanel.addToSubPanel("Color_Panel_Prev.png", {panel.width / 2.0f, panel.height - 30.0f});
    itemPanel.previousPageArrow->setOpacity(DimmedOpacity);
    itemPanel.nextPageArrow =
        itemPanel.addToSubPanel("Color_Panel_Next.png", {panel.width / 2.0f, 30.0f});
    for (int n = 1; n <= colourCount; ++n) {
        SpriteWithHue* thumb = SpriteWithHue::create(n == 1 ? "Color_Panel_Thumb_Default.png"
                                                            : "Color_Panel_Thumb.png");
        colourPanel->addChild(thumb);
        thumb->setHue(HueValue[static_cast<size_t>(n)]);
        // Positions repeat on each page: swatch 1 stands at 565, swatch 2 at 500, and the first of
        // page two is back at 565, so visibility alone separates the pages.
        thumb->setPosition(panel.width / 2.0f,
                           SwatchTop - SwatchStep * static_cast<float>((n - 1) % SwatchesPerPage));
        thumb->setVisible(n <= SwatchesPerPage);
        colourThumbs.push_back(thumb);
    }
}

void Dress_select::afterStory() {
    reminder.arm();
    // The wait runs on the background, not on the layer, so it does not count among the layer's
    // own actions.
    background->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { Start_Vocal(); })));
}

void Dress_select::Start_Vocal() {
    audio::AudioEngine::getInstance()->playEffect(
        "Help Vidaz to choose the most beautiful dress for her girlfriend.mp3", false, 1.0f, 0.0f,
        1.0f);
    // An empty delay that gives the layer a running action for 5 seconds; the voice has already
    // been started and is not held back by it.
    runAction(engine::DelayTime::create(OpeningLock));
}

// Builds a new list of base pointers in order of creation, so colour n is at index n - 1; the
// sprites themselves are the ones in colourThumbs.
std::vector<engine::Sprite*> Dress_select::swatchSprites() const {
    return {colourThumbs.begin(), colourThumbs.end()};
}
