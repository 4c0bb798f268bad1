/*
 * Builds the ring design level and brings it from its story to open input. Touches are locked by a
 * tag on the background: init sets it, the story closes into afterStory, and a delayed Start_Vocal
 * clears it. The item panel works with five kinds for four categories, because the ring category
 * splits into gold and silver by ringKind. currentKind makes that step, and suBpanelOpen uses it
 * to pick the list whose page is shown.
 */
#include "levels/gifts/jwellry.h"

#include <string>

#include "levels/gifts/scale_rot_sprite.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "state/globals.h"

namespace {

constexpr engine::Vec2 PanelShownAt{663.0f, 565.0f};
// The same height as the shown place and 1000 further right, so the panels slide level.
constexpr engine::Vec2 PanelHiddenAt{1663.0f, 565.0f};
// In the main panel's space. Places and images share one order, that of the Category enum.
constexpr engine::Vec2 CategorySlots[Jwellry::CategoryCount] = {
    {155.0f, 663.0f}, {155.0f, 480.0f}, {155.0f, 298.0f}, {155.0f, 115.0f}};
constexpr const char* CategoryImages[Jwellry::CategoryCount] = {"JW_Ring.png", "JW_Dimond.png",
                                                                "JW_Perl.png", "JW_Stone.png"};
// Odd numbers on the upper place of a page, even ones on the lower.
constexpr engine::Vec2 ThumbnailSlots[Jwellry::ThumbnailsPerPage] = {{155.0f, 547.0f},
                                                                     {155.0f, 237.0f}};

struct KindRow {
    const char* prefix;
    int count;
};
// One row for each Kind in the enum's order, since buildPanels and thumbnailFile index the rows by
// kind. A new kind needs its row at the same position and a larger thumbnailsByKind.
constexpr KindRow KindRows[] = {{"JW_thumb_gold_ring_", 8},
                                {"JW_thumb_silver_ring_", 8},
                                {"JW_thumb_dimond_", 10},
                                {"JW_thumb_perl_", 5},
                                {"JW_thumb_stone_", 5}};
constexpr int ItemParticlesZ = 5000;
constexpr const char* IntroVoice =
    "Razar wants to design a customize ring for Vidaz. But she really needs help.mp3";
// Both delays count from the start of the voice, not from its end.
constexpr float UnlockAfterVoice = 7.0f;
constexpr float UnlockAfterVoiceOnSkip = 0.5f;

}  // namespace

const LevelProfile& ringDesignerProfile() {
    // Built on the first call. The registration below calls this during static initialisation, so
    // a local static ensures that the profile exists by then.
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 13;
        p.closing = ClosingSentence{
            "Nice!! You have helped Zadovo to purchase a beautiful ring for the Zavuzi.",
            "Nice!! You have helped Zadovo to purchase a beautiful ring for the Zavuzi.mp3"};
        p.wellDonePopupZ = 10000;
        BackToLevelsButton back;
        back.actsOnce = true;
        back.tapSound = "Other button.mp3";
        back.pulse = BackToLevelsButton::Pulse::DownTo0_9;
        back.inputOff = BackToLevelsButton::InputOff::None;
        back.pause = 0.4f;
        back.beforeLeaving = BackToLevelsButton::BeforeLeaving::ReadyAndPauseChildren;
        p.backToLevels = back;
        p.praise.guardSeconds = 5.0f;
        p.praise.stopsLastVoice = true;
        p.praise.voices = {"amazing.mp3",        "awesome.mp3", "beautiful.mp3", "fantatic.mp3",
                           "good one.mp3",       "lovely.mp3",  "unique.mp3",    "super cool.mp3",
                           "that's perfect.mp3", "stylish.mp3"};
        p.reminder = IdleReminder::ArmOn::TouchMoved;
        return p;
    }();
    return profile;
}

const LevelRegistration ringDesignerRegistration{ringDesignerProfile(), &Jwellry::createScene};

bool Jwellry::init() {
    if (!beginShop(ringDesignerProfile(), "quillmoor: Jwellry")) {
        return false;
    }
    // Hide_RS_Btn walks the tags from FirstStickerTag up to stickerTag, so the count has to start
    // there.
    stickerTag = FirstStickerTag;
    addBackground("JW_bg.png");
    // The lock is on before the touch listener is added, so no touch gets in ahead of it.
    background->setTag(LockedTag);
    if (isIphone5) {
        background->setScaleY(1.25f);
    }
    // The praise keeps its voice in the id the prompts and the reminder share.
    praise.play = [this](const std::string& voice) {
        playPrompt(voice);
        return voiceId;
    };
    standSprite = createSprite(this, "JW_stand.png", 300.0f, 378.0f);
    ringSprite = createSprite(this, "JW_USE_silver_ring_1.png", 286.0f, 653.0f, 4);
    buildPanels();
    itemParticles = ParticleSetup::create();
    addChild(itemParticles, ItemParticlesZ);
    backToLevels.setUp();
    addTickButton();
    ignoreTouchesWhileBusy();
    addShopListeners([this] { tapTick(); });
    // Called after addShopListeners, which sets up the reminder that the lock is placed before.
    lockInputUntilStartVocal();
    openStoryOnFirstFrame(
        "Zadovo wanted to propose Zavuzi so he wanted to buy a classic ring for Zavuzi. Let's "
        "help Zadovo to select a beautiful ring.",
        "10.3 Jewellery Shop_INTRO.mp3", 9.06f, 2.0f);
    return true;
}

void Jwellry::buildPanels() {
    itemPanel.addSlidingPanels(this, "JW_panel.png", PanelShownAt, PanelHiddenAt);
    for (int k = 1; k <= CategoryCount; ++k) {
        itemPanel.addCategoryButton(CategoryImages[k - 1], CategorySlots[k - 1]);
    }
    subPanelClose = itemPanel.addToSubPanel("Setting_close.png", {50.0f, 754.0f});
    itemPanel.nextPageArrow = itemPanel.addToSubPanel("BV_next.png", {155.0f, 60.0f});
    // Both arrows use one picture, turned a quarter either way, because this panel pages
    // vertically: next is at the bottom and previous at the top.
    itemPanel.nextPageArrow->setRotation(90.0f);
    itemPanel.previousPageArrow = itemPanel.addToSubPanel("BV_next.png", {155.0f, 718.0f});
    itemPanel.previousPageArrow->setRotation(-90.0f);
    // The panel starts on page 1, which has nothing before it.
    itemPanel.previousPageArrow->setOpacity(DimmedOpacity);
    goldButton = createSprite(this, "JW_ringbtn1.png", 230.0f, 225.0f);
    silverButton = createSprite(this, "JW_ringbtn2.png", 370.0f, 225.0f);
    // At scale 0 the two ring buttons can't be seen. They are children of the layer, not of a
    // panel, so they do not slide with one.
    goldButton->setScale(0.0f);
    silverButton->setScale(0.0f);
    for (size_t kind = 0; kind < thumbnailsByKind.size(); ++kind) {
        const KindRow& row = KindRows[kind];
        for (int n = 1; n <= row.count; ++n) {
            // The slots repeat on each page: n = 3 gives 2 % 2 = 0, the upper place again, and n =
            // 4 the lower. Thumbnails of all kinds therefore lie on the same two places, and only
            // showPage keeps them apart.
            engine::Sprite* thumbnail =
                itemPanel.addToSubPanel(thumbnailFile(static_cast<Kind>(kind), n),
                                        ThumbnailSlots[(n - 1) % ThumbnailsPerPage]);
            thumbnailsByKind[kind].push_back(thumbnail);
            // The flat list of all 36 lets showPage clear away every kind, whichever was shown
            // last.
            allThumbnails.push_back(thumbnail);
        }
    }
}

void Jwellry::lockInputUntilStartVocal() {
    TouchClaimer lock;
    lock.name = "locked";
    // The tag is read at each touch, so changing it unlocks input while the claimer stays in the
    // chain. Moves are stopped as well as new touches.
    const TouchClaimer::Handler whileLocked = [this](engine::Touch*) {
        return background->getTag() == LockedTag ? TouchAnswer::Stop : TouchAnswer::Pass;
    };
    lock.began = whileLocked;
    lock.moved = whileLocked;
    // Before the reminder: a locked touch neither stops nor re-arms it.
    touchChain.insertBefore(touch_claimers::Reminder, std::move(lock));
}

void Jwellry::afterStory() {
    auto* sound = audio::AudioEngine::getInstance();
    const bool skipped = lastClose == StoryData::Close::Skip;
    const unsigned int id = sound->playEffect(IntroVoice, false, 1.0f, 0.0f, 1.0f);
    if (skipped) {
        // After a natural close introVoiceId stays 0.
        introVoiceId = id;
    }
    reminder.arm();
    // Run on the background rather than the layer, so the wait does not count as busy; until it
    // ends the tag alone holds touches back. It lasts 0.5 s after a skip and 7 s otherwise.
    background->runAction(engine::Sequence::create(
        engine::DelayTime::create(skipped ? UnlockAfterVoiceOnSkip : UnlockAfterVoice),
        engine::CallFunc::create([this] { Start_Vocal(); })));
}

// Plays no sound: it opens the input. Any tag other than LockedTag would do the same.
void Jwellry::Start_Vocal() {
    background->setTag(0);
}

std::string Jwellry::thumbnailFile(Kind kind, int design) {
    // Kind Pearls with design 3 gives "JW_thumb_perl_3.png". Designs count from 1.
    return KindRows[static_cast<size_t>(kind)].prefix + std::to_string(design) + ".png";
}

Jwellry::Kind Jwellry::currentKind() const {
    switch (currentCategory) {
        case Ring:
            // Any ringKind other than 1 counts as silver; the other categories ignore it.
            return ringKind == 1 ? Gold : Silver;
        case Diamond:
            return Diamonds;
        case Pearl:
            return Pearls;
        default:
            return Stones;
    }
}

void Jwellry::suBpanelOpen() {
    // Has to follow each change of currentCategory, ringKind or currentPage, as nothing else here
    // redraws the panel. At two a page, gold has 4 pages, diamonds 5 and pearls 3.
    itemPanel.showPage(allThumbnails, thumbnails(currentKind()), currentPage, ThumbnailsPerPage);
}

void Jwellry::Hide_RS_Btn(int tag) {
    // The range includes stickerTag itself. A `tag` outside it spares no sticker, so the handles
    // of all are hidden.
    for (int t = FirstStickerTag; t <= stickerTag; ++t) {
        if (t == tag) {
            continue;
        }
        // A closed sticker leaves a gap in the tags.
        if (auto* sticker = dynamic_cast<ScaleRotSprite*>(getChildByTag(t))) {
            sticker->visitStiker();
        }
    }
}
