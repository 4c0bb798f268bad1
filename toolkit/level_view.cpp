/*
 * Assembles the common frame of a level from steps that the level's init calls. beginLevel comes
 * first, because it stores the profile and fills the touch chain that later steps rely on. From
 * then on a touch is turned into layer coordinates, stored in touchPoint and passed along the
 * chain: story first, the level's own hooks last. The overlay steps create a child, keep a pointer
 * to it and return it.
 */
#include "toolkit/level_view.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "platform/audio/audio_engine.h"
#include "state/globals.h"
#include "toolkit/hint_animation.h"
#include "toolkit/particle_setup.h"
#include "toolkit/setting_panel.h"

namespace {
constexpr float TallScreenTopOffset = 130.0f;
constexpr float TallScreenSqueeze = 0.8f;

// The popup goes off in both active modes; hiding the button is the extra step of one of them.
void promotionCalls(LevelView::SceneSetup::Promotion promotion) {
    using Promotion = LevelView::SceneSetup::Promotion;
    if (promotion == Promotion::None) {
        return;
    }
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    if (promotion == Promotion::PopupOffAndButtonHidden) {
        demoClass::QEVPromotion_HideMoreButton();
    }
}

}  // namespace

bool LevelView::beginLevel(const LevelProfile& profile, const SceneSetup& setup) {
    if (!engine::Layer::init()) {
        return false;
    }
    // Kept as a pointer, not copied, so the profile must live as long as the level.
    profile_ = &profile;
    if (!setup.screenName.empty()) {
        GoogleAnalytics::sendScreen(setup.screenName);
    }
    promotionCalls(setup.promotion);
    if (setup.stopEffects) {
        audio::AudioEngine::getInstance()->stopAllEffects();
    }
    // Done before the level builds its own sprites, so that they aren't loaded only to be dropped
    // from the cache.
    if (setup.purgeCaches) {
        auto* director = engine::Director::getInstance();
        director->getTextureCache()->removeAllTextures();
        director->getTextureCache()->removeUnusedTextures();
        engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    }
    // Unset leaves multi-touch as it was; false switches it off explicitly.
    if (setup.multiTouch.has_value()) {
        demoClass::setMultiTouchOn(*setup.multiTouch);
    }
    if (setup.entryScene) {
        replace_scene_value = profile.number;
    }
    addFrameClaimers();
    return true;
}

// The order of adding matters: the skip test has to see a touch before the open-story claimer
// stops it, and the level's hooks come after both.
void LevelView::addFrameClaimers() {
    TouchClaimer skip;
    skip.name = touch_claimers::StorySkip;
    skip.began = [this](engine::Touch*) {
        return story.trySkip(touchPoint) ? TouchAnswer::Stop : TouchAnswer::Pass;
    };
    touchChain.add(std::move(skip));

    TouchClaimer open;
    open.name = touch_claimers::StoryOpen;
    // Reads the flag at each phase, so a story that opens in mid-touch also holds back the rest of
    // that touch.
    const TouchClaimer::Handler whileOpen = [](engine::Touch*) {
        return yes_open ? TouchAnswer::Stop : TouchAnswer::Pass;
    };
    open.began = whileOpen;
    open.moved = whileOpen;
    open.ended = whileOpen;
    touchChain.add(std::move(open));

    TouchClaimer level;
    level.name = touch_claimers::Level;
    level.began = [this](engine::Touch* touch) {
        levelTouchBegan(touch);
        // The hooks return nothing, so a level can't stop a touch through them.
        return TouchAnswer::Pass;
    };
    level.moved = [this](engine::Touch* touch) {
        levelTouchMoved(touch);
        return TouchAnswer::Pass;
    };
    level.ended = [this](engine::Touch* touch) {
        levelTouchEnded(touch);
        return TouchAnswer::Pass;
    };
    touchChain.add(std::move(level));
}

void LevelView::squeezeForTallScreen(Squeeze squeeze) {
    if (!isIphone5) {
        return;
    }
    // Set for every squeeze mode, None included, so a level can shift its top items without being
    // scaled.
    topOffset = TallScreenTopOffset;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const bool wide = window.width > window.height;
    switch (squeeze) {
        case Squeeze::Vertical:
            setScaleY(TallScreenSqueeze);
            break;
        // A window of 1136 by 640 is wide and gets its x scale set to 0.8; turned upright, it gets
        // the y scale instead. A square one counts as upright.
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

void LevelView::addKeyboardListener(float delay, LevelInput::KeyStart start) {
    input.addKeyboardListener(delay, start);
}

void LevelView::addTouchListener(bool dispatcherOn) {
    // The point is stored before the chain runs in each phase, since the skip test and the level's
    // hooks read touchPoint.
    input.addTouchListener(
        touchChain, [this](engine::Touch* touch) { storeTouchPoint(touch); }, dispatcherOn);
}

void LevelView::storeTouchPoint(engine::Touch* touch) {
    // Conversion to the layer's space also undoes the squeeze, so hit tests can use the layer's
    // unscaled coordinates.
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void LevelView::createStory(StoryData data) {
    // Hands over the background as it is now, so the level has to set it before this call.
    story.open(this, input, background, std::move(data));
}

void LevelView::setUpIdleReminder() {
    // Without a reminder in the profile nothing is hooked in and the level runs on; the log line
    // is the only sign.
    if (!profile().reminder.has_value()) {
        engine::log("idle reminder: level %d has no reminder in its profile", profile().number);
        return;
    }
    // Goes in after the open-story claimer, hence ahead of the level's own hooks, although it is
    // added later.
    reminder.setUp(this, touchChain, *profile().reminder);
}
