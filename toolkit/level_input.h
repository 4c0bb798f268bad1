#pragma once

#include <functional>

#include "platform/engine/engine.h"
#include "toolkit/input_switch.h"

class TouchChain;

// A level's touch and key listeners and the switches around them. The level picks once which
// switch its own input-off uses (its touch listener, or the engine's whole dispatcher); the story
// popup and the overlays ask for input through here, so no one else shares its timers.
class LevelInput {
  public:
    // How the keyboard listener starts: off and switched on after a delay, created only when it
    // is switched on, or on from the start (its handler does nothing in any case).
    enum class KeyStart { OffThenOn, CreatedWhenSwitchedOn, OnFromStart };

    explicit LevelInput(engine::Node& owner) : owner_(owner) {}

    void setSwitch(InputSwitch inputSwitch) { switch_ = inputSwitch; }
    InputSwitch inputSwitch() const { return switch_; }
    // Every switch-on of the touch listener takes effect this long after it is asked for (the
    // ticket window's comes 0.12 s later); 0 switches it on at once.
    void setTouchOnDelay(float seconds) { touchOnDelay_ = seconds; }

    void addKeyboardListener(float delay, KeyStart start);
    // The one-by-one listener that runs the chain on every phase of a touch, after `first` (the
    // frame stores the touch point there); optionally the dispatcher on as well, undoing a
    // switch-off that the previous scene may have left.
    void addTouchListener(TouchChain& chain, std::function<void(engine::Touch*)> first,
                          bool switchDispatcherOn);

    engine::EventListenerTouchOneByOne* touchListener() const { return touchListener_; }
    engine::EventListenerKeyboard* keyboardListener() const { return keyboardListener_; }

    void keyBackOn();
    void keyBackAfter(float seconds);
    void touchListenerOn();
    void dispatcherOn();

    void on() { on(switch_); }
    void on(InputSwitch how);
    // Schedules the switch-on, replacing one that is pending.
    void onAfter(float seconds) { onAfter(switch_, seconds); }
    void onAfter(InputSwitch how, float seconds);
    void off() { off(switch_); }
    void off(InputSwitch how);
    void offFor(float seconds) { offFor(switch_, seconds); }
    void offFor(InputSwitch how, float seconds);
    // Drops every pending switch-on and the pending key back.
    void cancelPending();

  private:
    void createKeyboardListener();

    engine::Node& owner_;
    InputSwitch switch_ = InputSwitch::TouchListener;
    float touchOnDelay_ = 0.0f;
    bool keyListenerCreatedLater_ = false;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::EventListenerKeyboard* keyboardListener_ = nullptr;
};
