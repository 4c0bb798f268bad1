/*
 * Carries one input event through the listeners. The base class holds a type tag, a stop flag and
 * the current target, which the dispatcher rewrites before it calls each listener. The touch and
 * keyboard classes add their data, which is fixed at construction.
 */
#pragma once

#include <vector>

namespace engine {

class Node;
class Touch;

// Something delivered to listeners. A listener may stop it from reaching the listeners after it.
class Event {
  public:
    // The dispatcher casts by this tag, so it must match the object's real class.
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // Nothing clears the flag again, so a stopped event can't be dispatched a second time to full
    // effect.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (nullptr for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

  private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
  public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), code_(code), touches_(std::move(touches)) {}

    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

  private:
    EventCode code_;
    // Plain pointers without ownership; the touches must outlive the dispatch.
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
  public:
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,
        KEY_ESCAPE,
        KEY_BACKSPACE,
        KEY_ENTER,
        KEY_SPACE,
        KEY_MENU,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
    };

    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::KEYBOARD), keyCode_(keyCode), pressed_(pressed) {}

    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode keyCode_;
    // True for a press, false for a release.
    bool pressed_;
};

}  // namespace engine
