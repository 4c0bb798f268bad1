#include "toolkit/level_view.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "shell/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_timer_keys.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {
constexpr float TallScreenTopOffset = 130.0f;
constexpr float TallScreenSqueeze = 0.8f;
}  // namespace

bool LevelView::beginLevel(const std::string& screenName, const Options& options) {
    if (!engine::Layer::init()) {
        return false;
    }
    if (!screenName.empty()) {
        GoogleAnalytics::sendScreen(screenName);
    }
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();
    if (options.stopEffects) {
        audio::AudioEngine::getInstance()->stopAllEffects();
    }
    if (options.purgeCaches) {
        auto* director = engine::Director::getInstance();
        director->getTextureCache()->removeAllTextures();
        director->getTextureCache()->removeUnusedTextures();
        engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    }
    if (options.multiTouch.has_value()) {
        demoClass::setMultiTouchOn(*options.multiTouch);
    }
    reminder.attach(this);
    return true;
}

void LevelView::squeezeForTallScreen(Squeeze squeeze) {
    if (!isIphone5) {
        return;
    }
    topOffset = TallScreenTopOffset;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const bool wide = window.width > window.height;
    switch (squeeze) {
        case Squeeze::Vertical:
            setScaleY(TallScreenSqueeze);
            break;
        case Squeeze::LongerSide:
            if (wide) {
                setScaleX(TallScreenSqueeze);
            } else {
                setScaleY(TallScreenSqueeze);
            }
            break;
        case Squeeze::None:
            break;
    }
}

HintAnimation* LevelView::addHintLayer(int z) {
    hintLayer = HintAnimation::create();
    addChild(hintLayer, z);
    return hintLayer;
}

SettingPanel* LevelView::addSettingPanel(int z) {
    settingPanel = SettingPanel::create();
    addChild(settingPanel, z);
    settingPanel->setSettingPanel(true, true, 1);
    return settingPanel;
}

ParticleSetup* LevelView::addParticleLayer(int z) {
    particleLayer = ParticleSetup::create();
    addChild(particleLayer, z);
    return particleLayer;
}

void LevelView::createKeyboardListener() {
    // Created once: a skip may schedule EnabledKeyBack again.
    if (keyboardListener != nullptr) {
        return;
    }
    keyboardListener = engine::EventListenerKeyboard::create();
    // The back key does nothing inside a level.
    keyboardListener->onKeyReleased = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener, this);
}

void LevelView::addKeyboardListener(float delay, bool createLater) {
    keyListenerCreateLater_ = createLater;
    if (!createLater) {
        createKeyboardListener();
        keyboardListener->setEnabled(false);
    }
    scheduleOnce([this](float) { EnabledKeyBack(); }, delay, level_timer_keys::EnabledKeyBack);
}

void LevelView::addTouchListener(bool dispatcherOn) {
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return handleTouchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        handleTouchMoved(touch, event);
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        handleTouchEnded(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    if (dispatcherOn) {
        getEventDispatcher()->setEnabled(true);
    }
}

void LevelView::createStory(StoryData data) {
    story.open(this, std::move(data));
}

void LevelView::setUpDialogue(DialogueSetup setup) {
    dialogue = std::move(setup);
}

void LevelView::setUpIdleReminder(IdleReminder::ArmOn armOn) {
    reminderArmOn_ = armOn;
}

void LevelView::EnabledKeyBack() {
    if (keyListenerCreateLater_) {
        createKeyboardListener();
    }
    if (keyboardListener != nullptr) {
        keyboardListener->setEnabled(true);
    }
}

void LevelView::EnableTouch() {
    if (touchListener != nullptr) {
        touchListener->setEnabled(true);
    }
}

void LevelView::Touch_Enable() {
    getEventDispatcher()->setEnabled(true);
}

void LevelView::switchInputOff(float seconds) {
    switchInputOff(inputSwitch_, seconds);
}

void LevelView::switchInputOff(InputSwitch how, float seconds) {
    if (how == InputSwitch::EventDispatcher) {
        getEventDispatcher()->setEnabled(false);
        scheduleOnce([this](float) { Touch_Enable(); }, seconds, level_timer_keys::TouchEnable);
        return;
    }
    if (touchListener != nullptr) {
        touchListener->setEnabled(false);
    }
    unschedule(level_timer_keys::EnableTouch);
    scheduleOnce([this](float) { EnableTouch(); }, seconds, level_timer_keys::EnableTouch);
}

void LevelView::storeTouchPoint(engine::Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

bool LevelView::handleTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    storeTouchPoint(touch);
    if (story.trySkip(touchPoint) || yes_open) {
        return true;
    }
    if (reminderArmOn_.has_value()) {
        reminder.touchBegan();
    }
    if (tryBackToLevels()) {
        return true;
    }
    tryNextTap();
    levelTouchBegan(touch);
    return true;
}

void LevelView::handleTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    storeTouchPoint(touch);
    if (yes_open) {
        return;
    }
    if (reminderArmOn_ == IdleReminder::ArmOn::TouchMoved) {
        reminder.arm();
    }
    levelTouchMoved(touch);
}

void LevelView::handleTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    storeTouchPoint(touch);
    if (yes_open) {
        return;
    }
    if (reminderArmOn_ == IdleReminder::ArmOn::TouchEnded) {
        reminder.arm();
    }
    levelTouchEnded(touch);
}
