/*
 * Builds a level's listeners and turns input off and on, at once or by named one-shot timers on
 * the owner node. Touches pass through a first callback into the touch chain. Input can be cut at
 * the touch listener or at the dispatcher, and each way has its own timer, so one pending
 * switch-on doesn't replace the other. The touch listener's switch-on may take a second, delayed
 * stage with a timer of its own.
 */
#include "toolkit/level_input.h"

#include "toolkit/touch_chain.h"

namespace {
// The timers live on the level's layer and die with it.
constexpr const char* EnableTouchKey = "EnableTouch";
constexpr const char* TouchEnableKey = "Touch_Enable";
constexpr const char* EnabledKeyBackKey = "EnabledKeyBack";
// A key apart from EnableTouchKey, since the timer under that key may itself start this second
// wait.
constexpr const char* DelayedTouchOnKey = "EnableTouch_later";
}  // namespace

void LevelInput::createKeyboardListener() {
    // Created once: a skip may ask for the key back again.
    if (keyboardListener_ != nullptr) return;
    keyboardListener_ = engine::EventListenerKeyboard::create();
    // The back key does nothing inside a level.
    keyboardListener_->onKeyReleased = [](engine::EventKeyboard::KeyCode, engine::Event*) {};
    owner_.getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener_, &owner_);
}

void LevelInput::addKeyboardListener(float delay, KeyStart start) {
    keyListenerCreatedLater_ = start == KeyStart::CreatedWhenSwitchedOn;
    // No listener exists until the delay ends; keyBackOn then creates it.
    if (keyListenerCreatedLater_) {
        keyBackAfter(delay);
        return;
    }
    createKeyboardListener();
    if (start == KeyStart::OnFromStart) return;
    // A new listener starts enabled, so it has to be switched off here for the delay to mean
    // anything.
    keyboardListener_->setEnabled(false);
    keyBackAfter(delay);
}

void LevelInput::addTouchListener(TouchChain& chain, std::function<void(engine::Touch*)> first,
                                  bool switchDispatcherOn) {
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // The chain is held by reference and must outlive the listener, while first is copied into
    // each callback.
    touchListener_->onTouchBegan = [&chain, first](engine::Touch* touch, engine::Event*) {
        first(touch);
        // The engine sends the later phases of a touch only if this returns true.
        return chain.began(touch);
    };
    touchListener_->onTouchMoved = [&chain, first](engine::Touch* touch, engine::Event*) {
        first(touch);
        chain.moved(touch);
    };
    touchListener_->onTouchEnded = [&chain, first](engine::Touch* touch, engine::Event*) {
        first(touch);
        chain.ended(touch);
    };
    // A touch the system interrupts ends like a lifted one, so the chain still gets its closing
    // phase.
    touchListener_->onTouchCancelled = touchListener_->onTouchEnded;
    owner_.getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, &owner_);
    // The dispatcher belongs to the engine, not to the scene, so its state carries over from one
    // scene to the next.
    if (switchDispatcherOn) dispatcherOn();
}

void LevelInput::keyBackOn() {
    if (keyListenerCreatedLater_) createKeyboardListener();
    if (keyboardListener_ != nullptr) keyboardListener_->setEnabled(true);
}

void LevelInput::keyBackAfter(float seconds) {
    owner_.scheduleOnce([this](float) { keyBackOn(); }, seconds, EnabledKeyBackKey);
}

void LevelInput::touchListenerOn() {
    if (touchListener_ == nullptr) return;
    // Adds to any wait before it: onAfter with 2 s and a touch delay of 0.12 s gives input back
    // after about 2.12 s.
    if (touchOnDelay_ > 0.0f) {
        owner_.scheduleOnce([this](float) { touchListener_->setEnabled(true); }, touchOnDelay_,
                            DelayedTouchOnKey);
        return;
    }
    touchListener_->setEnabled(true);
}

void LevelInput::dispatcherOn() {
    owner_.getEventDispatcher()->setEnabled(true);
}

void LevelInput::on(InputSwitch how) {
    if (how == InputSwitch::EventDispatcher) {
        dispatcherOn();
    } else {
        touchListenerOn();
    }
}

void LevelInput::onAfter(InputSwitch how, float seconds) {
    if (how == InputSwitch::EventDispatcher) {
        owner_.scheduleOnce([this](float) { dispatcherOn(); }, seconds, TouchEnableKey);
    } else {
        owner_.scheduleOnce([this](float) { touchListenerOn(); }, seconds, EnableTouchKey);
    }
}

// Pending switch-ons stay armed and can still turn input on again; cancelPending drops them.
void LevelInput::off(InputSwitch how) {
    if (how == InputSwitch::EventDispatcher) {
        owner_.getEventDispatcher()->setEnabled(false);
    } else if (touchListener_ != nullptr) {
        touchListener_->setEnabled(false);
    }
}

// Takes effect at once, and the new wait replaces an earlier one for the same switch, so the
// latest call sets when input returns.
void LevelInput::offFor(InputSwitch how, float seconds) {
    off(how);
    onAfter(how, seconds);
}

void LevelInput::cancelPending() {
    owner_.unschedule(EnabledKeyBackKey);
    owner_.unschedule(EnableTouchKey);
    owner_.unschedule(TouchEnableKey);
    // Needed as well as EnableTouchKey: the first wait may be over while the second still runs.
    owner_.unschedule(DelayedTouchOnKey);
}
