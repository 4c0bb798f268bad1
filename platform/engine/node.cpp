/*
 * Keeps a tree of reference-counted nodes: a parent retains its children, a child points back
 * without retaining, and timers, actions and listeners live in the director's scheduler, action
 * manager and event dispatcher, registered under the node as target. Removing a child leaves a
 * null hole in the list, which is squeezed out later, so walks over the raw list must skip nulls.
 * Geometry setters only mark the local transform dirty, and the next read rebuilds it. Enter and
 * exit callbacks run from parent to child, and a node's timers and actions are resumed only while
 * it is both running and not paused. Drawing sorts the children, then visits those of negative z,
 * draws the node and visits the rest.
 */
#include "platform/engine/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/engine/action.h"
#include "platform/engine/action_manager.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/touch.h"

namespace engine {

namespace {

// Shared by all nodes and raised on every insertion and z change, so of two siblings the later one
// gets the larger number.
unsigned nextOrderOfArrival = 0;

// Holes left by removed children are squeezed out once they are this many and half the list.
constexpr std::size_t kMinHolesToCompact = 16;

}  // namespace

Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()),
      eventDispatcher_(Director::getInstance()->getEventDispatcher()) {}

// No exit callbacks run here: the children are only unlinked and released.
Node::~Node() {
    for (Node* child : children_) {
        if (!child) continue;
        // A child retained elsewhere outlives this node, so its back pointer must be cleared
        // before the release.
        child->parent_ = nullptr;
        child->release();
    }
    // The three services know this node by its address and must forget it before the memory goes.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    eventDispatcher_->removeEventListenersForTarget(this);
}

Node* Node::create() {
    auto* node = new Node();
    node->init();
    return autoreleased(node);
}

bool Node::init() {
    return true;
}

// --- hierarchy ---------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // A null child is passed on, so that the assert in insertChild reports it instead of a crash
    // here.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    insertChild(child, localZOrder);
    // Set after insertion: under a running parent the child's onEnter has already run and saw the
    // old tag.
    child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    insertChild(child, localZOrder);
    child->name_ = name;
}

// The addChild overloads share this path. The preconditions are asserts, so builds with NDEBUG do
// not check them. The child is fully linked before any callback, which lets its onEnter use
// getParent and getScene.
void Node::insertChild(Node* child, int localZOrder) {
    assert(child && "addChild: null child");
    assert(!child->parent_ && "addChild: the child already has a parent");
    assert(child != this && "addChild: a node cannot be its own child");
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    // The size counts holes too, so this is the child's real slot in the list.
    child->indexInParent_ = children_.size();
    children_.push_back(child);
    childrenSorted_ = false;
    // Under a parent that is not running, the child waits for the parent's own onEnter to reach
    // it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    // A null, another node's child and a child already on its way out are all ignored, so repeated
    // removal requests do no harm.
    if (!child || child->parent_ != this || child->leavingParent_) return;
    std::size_t index = child->indexInParent_;
    // The slot is checked before it is used, because clearing the wrong one would lose a sibling.
    if (index >= children_.size() || children_[index] != child) {
        compactChildren();
        index = child->indexInParent_;
    }
    detachChild(child, index, cleanup);
}

// The callbacks run while the child is still linked, so they can reach the parent and the scene.
// Only afterwards is the slot emptied and the parent's reference given up.
void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Must be set before the callbacks: a removeFromParent called from onExit then stops at the
    // guard in removeChild.
    child->leavingParent_ = true;
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the timers and actions stay registered but paused, and entering a running
    // parent again resumes them unless the node itself is paused.
    if (cleanup) child->cleanup();
    child->leavingParent_ = false;
    // The callbacks above may already have moved the child elsewhere.
    if (child->parent_ != this) return;
    // The callbacks may have added or removed siblings, and a compaction among those would have
    // moved this child to another slot.
    if (index >= children_.size() || children_[index] != child) {
        compactChildren();
        index = child->indexInParent_;
    }
    // Emptying the slot rather than erasing it keeps the siblings' indexes valid and spares
    // shifting the list.
    children_[index] = nullptr;
    ++childHoles_;
    child->parent_ = nullptr;
    // This may be the last reference, so the child is not touched afterwards.
    child->release();
    // With 40 slots, the 20th hole triggers compaction (20 >= 16 and 40 >= 40). With 100 slots, 20
    // holes are too few (40 < 100), and 12 holes in 20 slots wait for the minimum of 16.
    if (childHoles_ >= kMinHolesToCompact && childHoles_ * 2 >= children_.size()) {
        compactChildren();
    }
}

// Const, with mutable members, so that getChildren can call it. The relative order is kept, hence
// childrenSorted_ stays valid, but every index must be renumbered.
void Node::compactChildren() const {
    if (childHoles_ == 0) return;
    std::erase(children_, nullptr);
    childHoles_ = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Only the first match goes; other children with the same tag stay.
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> leaving;
    // The children are taken out of the list before any callback runs, so a child that a callback
    // adds lands in the fresh list and is kept.
    leaving.swap(children_);
    childHoles_ = 0;
    std::erase(leaving, nullptr);
    // All are flagged before the first callback. Otherwise one child's onExit could remove a
    // sibling that is still waiting in this loop, and the sibling would be released twice.
    for (Node* child : leaving) child->leavingParent_ = true;
    for (Node* child : leaving) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->leavingParent_ = false;
        child->parent_ = nullptr;
        child->release();
    }
}

// Scans the list as it stands: drawing order after a sort, with later additions at the end.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child && child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child && child->name_ == name) return child;
    }
    return nullptr;
}

// Compacts first so that callers meet no nulls. The result refers to the live list, which adding
// or removing a child changes, so the life cycle passes below iterate over a copy.
const std::vector<Node*>& Node::getChildren() const {
    compactChildren();
    return children_;
}

std::size_t Node::getChildrenCount() const {
    return children_.size() - childHoles_;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Null when the topmost node is not a scene, as in a detached subtree; a scene at the root
    // returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::sortAllChildren() {
    // The holes must go before sorting, since the comparison dereferences both pointers.
    compactChildren();
    if (childrenSorted_) return;
    // Arrival numbers break ties, so an unstable sort is enough. Children given as (z, arrival)
    // (0, 5), (-1, 9), (0, 2) end up as (-1, 9), (0, 2), (0, 5).
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
    childrenSorted_ = true;
}

// --- geometry ----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    transformDirty_ = true;
}

void Node::setPosition(float x, float y) {
    setPosition(Vec2(x, y));
}
void Node::setPositionX(float x) {
    setPosition(Vec2(x, position_.y));
}
void Node::setPositionY(float y) {
    setPosition(Vec2(position_.x, y));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

// An anchor of (0.5, 0.5) on a 200 by 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor in points depends on the size, so a resize shifts the transform too.
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, scaleY_);
}
void Node::setScaleY(float scaleY) {
    setScale(scaleX_, scaleY);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    transformDirty_ = true;
}

// Chooses the translation so that the anchor point lands on the position. For size 100 by 50,
// anchor (0.5, 0.5), scale 2 and position (200, 100), a and d are 2 and the translation is (100,
// 50): the corner (0, 0) maps to (100, 50) and the anchor (50, 25) to (200, 100).
void Node::updateTransformCache() const {
    Vec2 anchor = getAnchorPointInPoints();
    double x = position_.x;
    double y = position_.y;
    // Adding the anchor cancels the later subtraction at scale 1 without rotation, which leaves
    // the bottom-left corner on the position.
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    double cosine = 1;
    double sine = 0;
    if (rotation_ != 0) {
        // Clockwise degrees in a y-up space.
        double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        // For 90 degrees the cosine is 0 and the sine -1, so a point to the right of the anchor
        // turns to below it.
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    double a = cosine * scaleX_;
    double b = sine * scaleX_;
    double c = -sine * scaleY_;
    double d = cosine * scaleY_;
    double tx = x - (a * anchor.x + c * anchor.y);
    double ty = y - (b * anchor.x + d * anchor.y);
    transform_ = {static_cast<float>(a), static_cast<float>(b),  static_cast<float>(c),
                  static_cast<float>(d), static_cast<float>(tx), static_cast<float>(ty)};
    transformDirty_ = false;
}

AffineTransform Node::getNodeToParentTransform() const {
    if (transformDirty_) updateTransformCache();
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const {
    return AffineTransformInvert(getNodeToParentTransform());
}

// Applies the node's own transform first, then each ancestor's up to and including the root. The
// product is not cached, so the cost grows with depth.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        t = AffineTransformConcat(t, p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return AffineTransformInvert(getNodeToWorldTransform());
}

// For a rotated node this is the upright box around the turned corners, larger than the content.
Rect Node::getBoundingBox() const {
    return RectApplyAffineTransform(Rect(Vec2::ZERO, contentSize_), getNodeToParentTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    AffineTransform toWorld = getNodeToWorldTransform();
    if (!AffineTransformIsInvertible(toWorld)) return kUnreachablePoint;
    Vec2 p = PointApplyAffineTransform(worldPoint, AffineTransformInvert(toWorld));
    // A tiny scale can pass the invertibility test and still overflow the result, so infinities
    // and NaN are caught here.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return kUnreachablePoint;
    return p;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return PointApplyAffineTransform(nodePoint, getNodeToWorldTransform());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    // The marker is returned unshifted, so callers can still compare it with kUnreachablePoint.
    if (p == kUnreachablePoint) return p;
    return p - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// --- appearance and order ------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    visible_ = visible;
}
void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}
void Node::setColor(const Color3B& color) {
    color_ = color;
}

void Node::setLocalZOrder(int localZOrder) {
    // Setting the same z again keeps the node's place among its siblings; only a real change moves
    // it to the top of its new z.
    if (localZOrder_ == localZOrder) return;
    localZOrder_ = localZOrder;
    if (parent_) {
        orderOfArrival_ = ++nextOrderOfArrival;
        parent_->childrenSorted_ = false;
    }
}

// --- actions -------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction: null action");
    // Started on a node outside the running scene, the action is added paused, and onEnter resumes
    // it through applyPauseState.
    actionManager_->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// --- timers --------------------------------------------------------------------------------------

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, kRepeatForever, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    scheduler_->schedule(callback, this, interval, repeat, delay, !running_ || paused_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    // One repeat makes it a single run: after the delay, or on the next frame when the delay is 0,
    // because the interval is 0 as well.
    schedule(callback, 0, 1, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler_->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler_->scheduleUpdate(this, priority, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pause() {
    paused_ = true;
    applyPauseState();
}

void Node::resume() {
    paused_ = false;
    applyPauseState();
}

// running_ and paused_ are kept apart, so a node paused before it enters the scene stays paused
// after onEnter, and resume on a node outside the scene takes effect only once it enters.
void Node::applyPauseState() {
    if (paused_ || !running_) {
        scheduler_->pauseTarget(this);
        actionManager_->pauseTarget(this);
    } else {
        scheduler_->resumeTarget(this);
        actionManager_->resumeTarget(this);
    }
}

// --- life cycle ----------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added by a callback during the walk is
    // entered by insertChild at once.
    running_ = true;
    applyPauseState();
    std::vector<Node*> entering = getChildren();
    for (Node* child : entering) {
        // Skips a child that an earlier callback moved to another parent or that is already
        // running, which would otherwise enter twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // The node's own timers and actions stop before its children exit. They are paused here, not
    // dropped; cleanup does that.
    running_ = false;
    applyPauseState();
    std::vector<Node*> leaving = getChildren();
    for (Node* child : leaving) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    eventDispatcher_->removeEventListenersForTarget(this);
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->cleanup();
}

// --- drawing -------------------------------------------------------------------------------------

void Node::visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) {
    // Hides the whole subtree, since the children are reached only from here.
    if (!visible_) return;
    AffineTransform nodeToCanvas =
        AffineTransformConcat(getNodeToParentTransform(), parentToCanvas);
    visitChildren(canvas, nodeToCanvas);
}

void Node::visitChildren(render::Canvas& canvas, const AffineTransform& nodeToCanvas) {
    sortAllChildren();
    // Indexes and null checks: a custom draw that edits the tree must not break the pass.
    std::size_t i = 0;
    // Stops at the first child of z 0 or more and leaves i there for the second loop. With z
    // values -2, -1, 0, 3, two children are visited, then the node is drawn, then the other two.
    for (; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (child && child->localZOrder_ >= 0) break;
        if (child) child->visit(canvas, nodeToCanvas);
    }
    draw(canvas, nodeToCanvas);
    // The size is read again on each turn, so a child appended during the pass is still drawn in
    // it.
    for (; i < children_.size(); ++i) {
        if (Node* child = children_[i]) child->visit(canvas, nodeToCanvas);
    }
}

void Node::draw(render::Canvas&, const AffineTransform&) {}

}  // namespace engine
