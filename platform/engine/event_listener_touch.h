#pragma once

#include <functional>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/event_listener.h"

namespace engine {

class Touch;

// One finger at a time. onTouchBegan returning true claims the touch: the listener then gets its
// moves and its end. A swallowing listener hides a touch it claimed from every listener after it.
// A listener holds at most one claimed touch; other fingers are not offered to it until that
// touch ends. While disabled (or paused) it hears nothing, not even the claimed touch.
class EventListenerTouchOneByOne : public EventListener {
  public:
    using BeganHandler = std::function<bool(Touch*, Event*)>;
    using Handler = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    BeganHandler onTouchBegan;
    Handler onTouchMoved;
    Handler onTouchEnded;
    Handler onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    // The touch this listener claimed and still follows, or nullptr.
    Touch* getClaimedTouch() const { return claimedTouch_; }

    EventListenerTouchOneByOne* clone() const override;

  private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne();
    void setClaimedTouch(Touch* touch);

    bool swallowTouches_ = false;
    Touch* claimedTouch_ = nullptr;
};

// Every finger of each phase at once, with current and previous positions (Touch). Gets the
// touches no one-by-one listener before it swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
  public:
    using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();

    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

    EventListenerTouchAllAtOnce* clone() const override;

  private:
    EventListenerTouchAllAtOnce();
};

}  // namespace engine
