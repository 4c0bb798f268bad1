/*
 * Supplies the steps the item panel shops are put together from: the start of a level, the
 * listeners, the story, page turning and the ending. Touches run through touchChain, where a
 * claimer's place decides what it can block: the busy test stands before the story skip, and the
 * tick after the back-to-levels button. beginShop comes first, and its false result must end the
 * shop's own init.
 */
#include "levels/gifts/item_panel_level.h"

#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"

namespace {
constexpr const char* StoryTimerKey = "createStory";
constexpr const char* BusyClaimer = "busy";
constexpr float KeyBackDelay = 3.0f;
constexpr int TickZ = 100;
constexpr float TickParkedX = 6000.0f;
constexpr int EndParticleZ = 1000;
constexpr float PanelInputOff = 0.5f;
constexpr int LastPageNumber = 10;
}  // namespace

bool ItemPanelLevel::beginShop(const LevelProfile& profile, const std::string& screenName) {
    SceneSetup setup;
    setup.screenName = screenName;
    setup.entryScene = true;
    if (!beginLevel(profile, setup)) {
        return false;
    }
    input.setSwitch(InputSwitch::EventDispatcher);
    squeezeForTallScreen();
    praise.table = profile.praise;
    return true;
}

engine::Sprite* ItemPanelLevel::addBackground(const std::string& image) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(this, image, window.width / 2.0f, window.height / 2.0f);
    praise.guard = background;
    return background;
}

void ItemPanelLevel::addTickButton() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Parked 6000 to the right of the window, where no touch can land on its box; bringTickIn then
    // changes only x.
    tickButton = createSprite(this, "Setting_Right.png", window.width + TickParkedX,
                              window.height - 60.0f + topOffset, TickZ);
}

void ItemPanelLevel::bringTickIn(float x) {
    tickButton->setPositionX(x);
    softPulse(tickButton);
}

void ItemPanelLevel::addShopListeners(std::function<void()> tapTick) {
    addKeyboardListener(KeyBackDelay, LevelInput::KeyStart::CreatedWhenSwitchedOn);
    addTouchListener(false);
    setUpIdleReminder();
    touchChain.moveToEnd(touch_claimers::BackToLevels);
    // Without a handler no tick claimer is added, so tickButton may stay null. With one, the
    // button must exist before the first touch, as the claimer reads it unchecked.
    if (!tapTick) {
        return;
    }
    TouchClaimer tick;
    tick.name = TickClaimer;
    tick.began = [this, tapTick = std::move(tapTick)](engine::Touch*) {
        if (tickButton->isVisible() && tickButton->getOpacity() == ReadyOpacity &&
            tickButton->getBoundingBox().containsPoint(touchPoint)) {
            tapTick();
        }
        return TouchAnswer::Pass;
    };
    touchChain.add(std::move(tick));
}

void ItemPanelLevel::ignoreTouchesWhileBusy() {
    TouchClaimer busy;
    busy.name = BusyClaimer;
    busy.began = [this](engine::Touch*) {
        // Counts the layer's own actions, not its children's: the endless pulse of the tick does
        // not block touches, while the pause in endWithPopup does.
        return getNumberOfRunningActions() > 0 ? TouchAnswer::Stop : TouchAnswer::Pass;
    };
    touchChain.insertBefore(touch_claimers::StorySkip, std::move(busy));
}

void ItemPanelLevel::openStoryOnFirstFrame(const std::string& text, const std::string& vocal,
                                           float closeAfter,
                                           std::optional<float> keyBackAfterSkip) {
    StoryData data;
    data.text = text;
    data.introVocals = {{vocal, closeAfter}};
    data.skipStops = StoryData::SkipStops::ActionsAndTimers;
    data.skipSwitchesTouchOff = false;
    data.keyBackAfterSkip = keyBackAfterSkip;
    // Keeps how the story closed for afterStory, which can then choose its timing by it.
    data.atClose = [this](StoryData::Close close) { lastClose = close; };
    data.firstStep = [this] { afterStory(); };
    // A delay of 0 puts the story off to the next scheduler update, after init has returned.
    scheduleOnce([this, data = std::move(data)](float) { createStory(data); }, 0.0f, StoryTimerKey);
}

void ItemPanelLevel::endWithPopup(float burstDelay, float popupPause,
                                  std::function<void()> beforePopup) {
    phaseBurst(burstDelay, EndParticleZ);
    // Run on the layer itself, which is what makes it busy. The pause starts together with the
    // burst's delay, so 0.1 s and 2 s put the popup 1.9 s after the burst.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(popupPause),
        engine::CallFunc::create([this, beforePopup = std::move(beforePopup)] {
            if (beforePopup) {
                beforePopup();
            }
            addWellDonePopup();
        })));
}

void ItemPanelLevel::playPrompt(const std::string& voice) {
    auto* sound = audio::AudioEngine::getInstance();
    // The id is shared with the reminder, so a new prompt also cuts off a reminder that is still
    // speaking.
    sound->stopEffect(voiceId);
    voiceId = sound->playEffect(voice, false, 1.0f, 0.0f, 1.0f);
}

engine::Sprite* ItemPanelLevel::turnPageAt(const engine::Vec2& inSubPanel, int& currentPage) {
    if (currentPage < 1 || currentPage > LastPageNumber) {
        return nullptr;
    }
    const int step = itemPanel.pageStepAt(inSubPanel);
    if (step == 0) {
        return nullptr;
    }
    TapSound();
    input.offFor(PanelInputOff);
    // The arrows still show the old page's state here. The caller has to show the new page, which
    // sets them again, before the next tap is tested.
    currentPage += step;
    return step > 0 ? itemPanel.nextPageArrow : itemPanel.previousPageArrow;
}

void ItemPanelLevel::tapThumbnail(engine::Sprite* thumbnail) {
    TapSound();
    // Holds off a second choice for 0.5 s after this one.
    input.offFor(PanelInputOff);
    TapEffect(thumbnail);
}
