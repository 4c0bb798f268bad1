/*
 * Registers level 17 and builds its page: a settings panel, a popup with text, a review button and
 * two voice clips on a timer. init() lays everything out and then adds the listeners, so the
 * button exists before a touch can reach onTouchBegan. A tap on the button silences the effects
 * and opens the store page.
 */
#include "levels/review/write_a_review.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "screenkit/screen_listeners.h"
#include "state/globals.h"
#include "toolkit/level_profile.h"
#include "toolkit/setting_panel.h"

namespace {

constexpr const char* ReviewText =
    "Do you like this love story game? Let us know your experience of this game. You can also "
    "give some suggetions about this game through mail. Please give us your precious review for "
    "this game.";

// The action keeps only the pointer, so the name must outlive it; the string literals passed here
// do.
engine::CallFunc* playVoice(const char* file) {
    return engine::CallFunc::create(
        [file] { audio::AudioEngine::getInstance()->playEffect(file); });
}

// The profile is built on first call, so it is ready for the registration below, which runs during
// static initialization, and init() reads the same number later.
const LevelProfile& reviewPageProfile() {
    static const LevelProfile profile = [] {
        LevelProfile p;
        p.number = 17;
        return p;
    }();
    return profile;
}

const LevelRegistration reviewPageRegistration{reviewPageProfile(), &WriteAReview::createScene};

}  // namespace

engine::Scene* WriteAReview::createScene() {
    return sceneWith<WriteAReview>();
}

bool WriteAReview::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen("quillmoor : WriteAReview");
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();
    replace_scene_value = reviewPageProfile().number;

    settingPanel = SettingPanel::create();
    // Order 101 keeps the panel above the text, which is added later at the default order.
    addChild(settingPanel, 101);
    settingPanel->setSettingPanel(true, true, 1);
    settingPanel->nextButton->setPosition(ParkedPosition);

    // The delays add up: the first clip starts at 0.2 s and the second at 0.2 + 4.93 = 5.13 s,
    // whatever the length of the first.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), playVoice("popup_1.mp3"),
                                       engine::DelayTime::create(4.93f), playVoice("popup_2.mp3")));

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    background = createSprite(this, "Mainscreen_bg.png", win.width / 2, win.height / 2);
    // The layer's own 0.8 at the end of init() multiplies this, so the background ends up at 1.3 *
    // 0.8 = 1.04 of its height.
    background->setScaleY(1.3f);
    createSprite(this, "email_popup.png", win.width / 2, win.height / 2);
    reviewButton = createSprite(this, "Write-A-Review.png", 398 * fit.x, 339 * fit.y);
    text = engine::Label::createWithTTF(ReviewText, "ahronbd_0.ttf", 30, engine::Size{500, 500},
                                        engine::TextHAlignment::CENTER);
    text->setTextColor(engine::Color4B{0, 0, 255, 255});
    text->setPosition(384 * fit.x, 450 * fit.y);
    addChild(text);

    addListeners();
    setScaleY(0.8f);
    return true;
}

void WriteAReview::addListeners() {
    addBackKeyListener(
        this, [](engine::EventKeyboard::KeyCode) {}, "review_keys_on");
    addTapListener(this, [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    });
    getEventDispatcher()->setEnabled(true);
}

bool WriteAReview::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // The bounding box is in the layer's space, hence the converted point; that also accounts for
    // the layer's vertical scale. The button answers only at exactly ReadyOpacity.
    if (reviewButton->getBoundingBox().containsPoint(point) &&
        reviewButton->getOpacity() == ReadyOpacity) {
        audio::AudioEngine::getInstance()->stopAllEffects();
        engine::Application::getInstance()->openURL(StorePageUrl);
        // The tap sound starts after stopAllEffects() has run, so it is not cut off with the
        // voice.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.06f),
                                           engine::CallFunc::create([] { TapSound(); })));
    }
    return true;
}
