#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace render {
class Canvas;
}

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class Touch;

// A point converted into a node whose transform cannot be inverted (a scale of 0 on it or above
// it) lands here: finite, far from anything, so it hits no box.
inline constexpr Vec2 kUnreachablePoint{-1.0e15f, -1.0e15f};

// An element of the scene graph. Children are drawn in (local z, order of arrival) order:
// negative z under the parent, equal z in the order they were added (a later child on top).
// Opacity and colour belong to the node alone; they do not cascade to children.
//
// A node's timers, per-frame update and actions run only while it is in the running scene and
// not paused; they are dropped when the node is cleaned up or destroyed, so nothing ever runs on
// a node that left the scene or died. Removing a node (even itself) from inside one of its own
// callbacks is safe.
class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;

    virtual bool init();

    // --- hierarchy ------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup stops the child's actions, timers and listeners (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // The first child (in order of arrival) with the tag or name; nullptr when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    Node* getParent() const { return parent_; }
    // The scene this node is in, or nullptr.
    Scene* getScene() const;
    // Puts children into drawing order (the director does this before drawing and dispatch).
    void sortAllChildren();

    // --- geometry ---------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y);
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x);
    void setPositionY(float y);
    // Normalised (0..1 of the content size); the point that sits at the position.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When set (scenes, layers) the position places the bottom-left corner, while scale and
    // rotation still pivot on the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (equal to the y scale for a uniformly scaled node).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // The content box mapped into the parent's space (axis-aligned).
    virtual Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // A point that cannot be mapped (non-invertible transform) becomes kUnreachablePoint.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- appearance ---------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }

    // --- identity and order -----------------------------------------------------------------
    // Changing the z of a child moves it above the siblings of that z.
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Arbitrary pointer the owner may attach; never touched by the engine.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- actions -------------------------------------------------------------------------------
    // Starts the action on this node (from the next action step). Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions that have not finished; 0 means the node runs no action.
    std::size_t getNumberOfRunningActions() const;

    // --- timers ----------------------------------------------------------------------------------
    // A timer is identified by (node, key). Scheduling a key that is already scheduled replaces
    // its routine and settings and restarts its wait: a pending one-shot armed again waits the
    // new delay from now. `repeat` counts runs: the routine runs exactly `repeat` times
    // (kRepeatForever: until unscheduled). The first run comes after `delay` when it is
    // positive, else after `interval`; an interval of 0 runs once every frame.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame, before the timers; lower priorities first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Stops this node's timers, actions and touch and key listeners until resume().
    // Children are not affected.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- life cycle ----------------------------------------------------------------------------
    // True while the node is in the running scene (or in a scene being entered by a transition).
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Drops the actions, timers and listeners of this node and its children.
    virtual void cleanup();

    // --- drawing -------------------------------------------------------------------------------
    // Draws this node and its visible children in z order. parentToCanvas maps the parent's space
    // to canvas pixels.
    virtual void visit(render::Canvas& canvas, const AffineTransform& parentToCanvas);
    // Draws this node alone; nodeToCanvas maps its content space to canvas pixels. Plain nodes
    // draw nothing.
    virtual void draw(render::Canvas& canvas, const AffineTransform& nodeToCanvas);

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // When the node was added to its parent (or last changed its z): breaks ties of equal z.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

  protected:
    Node();

    // Calls visit on the children of z < 0, draw on this node, then visit on the rest.
    void visitChildren(render::Canvas& canvas, const AffineTransform& nodeToCanvas);

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void compactChildren() const;
    void applyPauseState();
    void updateTransformCache() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable std::size_t childHoles_ = 0;
    std::size_t indexInParent_ = 0;
    // Set while its parent takes it out: a removal asked meanwhile (from its own onExit, cleanup
    // or an action's stop) is that same removal, not a second one.
    bool leavingParent_ = false;
    bool childrenSorted_ = true;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;

    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;

    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
};

}  // namespace engine
