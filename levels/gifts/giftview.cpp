/*
 * Builds the gift wrapping level: a box on the table with a hidden cover and ribbon, and sliding
 * panels with category buttons and thumbnails. Its profile is registered together with the scene,
 * and init stops early if the shared shop setup fails. Then it builds the scene, adds the
 * listeners and opens the story. afterStory arms the idle reminder and leads to the spoken
 * instruction. The thumbnail lists filled in buildPanels are what suBpanelOpen later shows a page
 * from.
 */
#include "levels/gifts/giftview.h"

#include <string>

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace {

constexpr engine::Vec2 PanelShownAt{665.0f, 672.0f};
// Differs from the shown place in x alone, by 1000 units, so the panel moves sideways.
constexpr engine::Vec2 PanelHiddenAt{1665.0f, 672.0f};
constexpr float PanelScale = 1.2f;
// Used twice: for the category buttons and for the thumbnails of a page.
constexpr engine::Vec2 Slots[Giftview::ThumbnailsPerPage] = {
    {77.0f, 370.0f}, {77.0f, 245.0f}, {77.0f, 120.0f}};
constexpr const char* CategoryImages[Giftview::CategoryCount] = {"GF_box.png", "GF_cover.png",
                                                                 "GF_ribbun.png"};
constexpr const char* ThumbnailPrefixes[Giftview::CategoryCount] = {
    "GF_thumb_box", "GF_thumb_cover_", "GF_thumb_ribbn_"};
constexpr int ItemParticlesZ = 5000;

}  // namespace

// The profile is built on the first call and then kept. The registration below already asks for it
// during static initialisation, and a static inside the function is ready whenever it is first
// needed.
const LevelProfile& giftWrappingProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 12;
        p.closing = ClosingSentence{"Wow! It's a cool gift box. Well done.",
                                    "Wow! It's a cool gift box. Well done.mp3"};
        p.wellDonePopupZ = 10000;
        BackToLevelsButton back;
        back.tapSound = "Other button.mp3";
        back.beforeLeaving = BackToLevelsButton::BeforeLeaving::DispatcherOn;
        p.backToLevels = back;
        p.praise.guardSeconds = 5.0f;
        p.praise.voices = {"amazing.mp3",        "awesome.mp3", "beautiful.mp3", "fantatic.mp3",
                           "good one.mp3",       "lovely.mp3",  "unique.mp3",    "super cool.mp3",
                           "that's perfect.mp3", "stylish.mp3"};
        p.reminder = IdleReminder::ArmOn::TouchEnded;
        return p;
    }();
    return profile;
}

const LevelRegistration giftWrappingRegistration{giftWrappingProfile(), &Giftview::createScene};

bool Giftview::init() {
    // Comes first, and on failure nothing of the level is built.
    if (!beginShop(giftWrappingProfile(), "quillmoor: Giftview")) {
        return false;
    }
    addBackground("GF_bg.png");
    background->setScaleY(isIphone5 ? 1.0f : 0.83f);
    boxSprite = createSprite(this, "GF_USE_box_1.png", 289.16f, 524.98f, 4);
    wrapperSprite = createSprite(this, "GF_USE_cover_1.png", 288.0f, 523.98f, 4);
    // Cover and ribbon are made now but start hidden, so the level opens with the bare box.
    wrapperSprite->setVisible(false);
    ribbonSprite = createSprite(this, "GF_USE_ribbn_1.png", 300.14f, 563.91f, 4);
    ribbonSprite->setVisible(false);
    buildPanels();
    itemParticles = ParticleSetup::create();
    addChild(itemParticles, ItemParticlesZ);
    backToLevels.setUp();
    addShopListeners();
    openStoryOnFirstFrame(
        "Gift Box should be nice if Zadovo is doing these much of preparation for the date.",
        "10.2 Gift Shop_INTRO.mp3", 5.45f, 2.0f);
    return true;
}

// Categories and designs count from 1 and the arrays from 0, hence the k - 1 and n - 1 below.
void Giftview::buildPanels() {
    itemPanel.addSlidingPanels(this, "GF_panel.png", PanelShownAt, PanelHiddenAt, PanelScale);
    for (int k = 1; k <= CategoryCount; ++k) {
        engine::Sprite* button = itemPanel.addCategoryButton(CategoryImages[k - 1], Slots[k - 1]);
        // The box category starts as the open one: its button keeps full opacity while the others
        // are dimmed.
        if (k != Box) {
            button->setOpacity(DimmedOpacity);
        }
    }
    subPanelClose = itemPanel.addToSubPanel("Setting_close.png", {-10.0f, 457.0f});
    itemPanel.nextPageArrow = itemPanel.addToSubPanel("GF_down.png", {66.0f, 20.0f});
    itemPanel.previousPageArrow = itemPanel.addToSubPanel("GF_up.png", {71.0f, 466.0f});
    // There is no page before the first.
    itemPanel.previousPageArrow->setOpacity(DimmedOpacity);
    for (int k = 1; k <= CategoryCount; ++k) {
        for (int n = 1; n <= DesignCount; ++n) {
            engine::Sprite* thumbnail =
                itemPanel.addToSubPanel(ThumbnailPrefixes[k - 1] + std::to_string(n) + ".png",
                                        Slots[(n - 1) % ThumbnailsPerPage]);
            // Each thumbnail goes into two lists, its category's and the full one; suBpanelOpen
            // hands both to showPage.
            thumbnails(k).push_back(thumbnail);
            allThumbnails.push_back(thumbnail);
        }
    }
    // Box 1 is the one already on the table.
    thumbnails(Box).front()->setOpacity(DimmedOpacity);
}

void Giftview::afterStory() {
    reminder.arm();
    // Leaves a second of quiet before the instruction is spoken.
    background->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { Start_Vocal(); })));
}

void Giftview::Start_Vocal() {
    audio::AudioEngine::getInstance()->playEffect("Lets wrap the present nicely.mp3", false, 1.0f,
                                                  0.0f, 1.0f);
}

// Works from currentCategory and currentPage, so both must be set before the call.
void Giftview::suBpanelOpen() {
    itemPanel.showPage(allThumbnails, thumbnails(currentCategory), currentPage, ThumbnailsPerPage);
}
