#pragma once

#include <optional>

#include "platform/engine/engine.h"

class LevelView;

// The frame's way of dragging an item: picked up at ReadyOpacity, carried to the touch point with
// the settings panel hidden, sent home on a miss with its z-order restored on arrival. A level
// that drags holds one; its own touch hooks decide what is picked and where it lands.
class DragConvention {
  public:
    explicit DragConvention(LevelView& level) : level_(level) {}
    ~DragConvention();
    DragConvention(const DragConvention&) = delete;
    DragConvention& operator=(const DragConvention&) = delete;

    // Makes `item` the dragged item when it is at ReadyOpacity; remembers its home and z and
    // raises it to raisedZ when given.
    bool beginDrag(engine::Node* item, std::optional<int> raisedZ = std::nullopt);
    // Moves the dragged item to the touch point and hides the settings panel.
    void dragToTouchPoint();
    // A miss: the item moves home in `seconds` (ease-back-in when asked) and gets z back on
    // arrival (its z before the drag when none is given).
    void returnDraggedItem(float seconds, bool easeBackIn = false,
                           std::optional<int> z = std::nullopt);
    // Touch end: the settings panel shows again and nothing is dragged any more.
    void endDrag();
    // The dragged item is held while dragged; one removed from the scene meanwhile is dropped.
    engine::Node* draggedItem() const;
    const engine::Vec2& dragHome() const { return dragHome_; }

  private:
    void setDragged(engine::Node* item);

    LevelView& level_;
    engine::Node* dragged_ = nullptr;
    engine::Vec2 dragHome_;
    int dragHomeZ_ = 0;
};
