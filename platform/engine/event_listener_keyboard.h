#pragma once

#include <functional>

#include "platform/engine/event.h"
#include "platform/engine/event_listener.h"

namespace engine {

// Key presses and releases, among them the back key (KEY_BACK; the desktop maps Esc and
// Backspace to it). Every active keyboard listener hears each key unless one stops it.
class EventListenerKeyboard : public EventListener {
  public:
    using Handler = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();

    Handler onKeyPressed;
    Handler onKeyReleased;

    EventListenerKeyboard* clone() const override;

  private:
    EventListenerKeyboard();
};

}  // namespace engine
