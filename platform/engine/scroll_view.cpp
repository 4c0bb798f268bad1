/*
 * Shows a movable container through a fixed window. Children added to the view go into container_,
 * whose position is the scroll offset. Touches and the offset setters pass new positions through
 * clampOffset, which keeps the content covering the view or, when it is smaller, inside it.
 * Starting a drag or setting an offset first stops a running animated move. visit clips the
 * drawing of the content to the view's box.
 */
#include "platform/engine/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/engine/actions_move.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener_touch.h"
#include "platform/engine/touch.h"
#include "platform/render/canvas.h"

namespace engine {
namespace {

// Tags the container's move of setContentOffsetInDuration, so a new one replaces it.
constexpr int kScrollActionTag = 0x5C011;
constexpr float kAnimatedOffsetSeconds = 0.15f;

// A canvas coordinate held to a range an int keeps; one that is not a number gives an empty box.
float pixelBound(float value) {
    // Converting a float outside int's range is undefined, hence the limit.
    constexpr float kLimit = 1.0e6f;
    return std::isnan(value) ? 0.0f : std::clamp(value, -kLimit, kLimit);
}

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return makeAutoreleased(new (std::nothrow) ScrollView(), [&](ScrollView* made) {
        return made->initWithViewSize(viewSize, container);
    });
}

ScrollView::~ScrollView() {
    // Null when init failed before the listener was made.
    if (touchListener_) touchListener_->release();
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    container_ = container ? container : Node::create();
    if (!container_) return false;
    // Makes the position mean the content's lower-left corner, which the offset limits assume.
    container_->setIgnoreAnchorPointForPosition(true);
    container_->setPosition(Vec2::ZERO);
    // Calls Node's version because this class's addChild would put the container into itself.
    Node::addChild(container_, 0, Node::INVALID_TAG);
    setViewSize(viewSize);

    touchListener_ = EventListenerTouchOneByOne::create();
    // This reference keeps the listener alive while touch is disabled; the destructor drops it.
    touchListener_->retain();
    touchListener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    touchListener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    touchListener_->onTouchEnded = [this](Touch*, Event*) { onTouchEnded(); };
    touchListener_->onTouchCancelled = [this](Touch*, Event*) { onTouchEnded(); };
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = {std::max(0.0f, size.width), std::max(0.0f, size.height)};
    Node::setContentSize(viewSize_);
}

void ScrollView::setContentSize(const Size& size) {
    // Until the container exists, the size goes to the view's own node.
    if (!container_) {
        Node::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    // Re-clamps the offset to the new size and ends a running animated move.
    setContentOffset(getContentOffset());
}

const Size& ScrollView::getContentSize() const {
    return container_->getContentSize();
}

// The offset that shows the content's right and top edges: a view 100 wide over content 300 wide
// gives -200, or -50 at scale 0.5.
Vec2 ScrollView::minContainerOffset() const {
    const Size& content = container_->getContentSize();
    return {viewSize_.width - content.width * container_->getScaleX(),
            viewSize_.height - content.height * container_->getScaleY()};
}

Vec2 ScrollView::maxContainerOffset() const {
    return Vec2::ZERO;
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    // std::clamp needs ordered bounds, and content smaller than the view reverses them: 60 in a
    // view of 100 gives low 40 and high 0, so the offset may range from 0 to 40.
    auto clampAxis = [](float value, float a, float b) {
        return std::clamp(value, std::min(a, b), std::max(a, b));
    };
    return {clampAxis(offset.x, low.x, high.x), clampAxis(offset.y, low.y, high.y)};
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
        return;
    }
    // A move still running would overwrite the new position.
    container_->stopActionByTag(kScrollActionTag);
    container_->setPosition(clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    container_->stopActionByTag(kScrollActionTag);
    Action* move = MoveTo::create(std::max(0.0f, seconds), clampOffset(offset));
    move->setTag(kScrollActionTag);
    container_->runAction(move);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::setTouchEnabled(bool enabled) {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (enabled && !touchListener_->isRegistered()) {
        dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    } else if (!enabled && touchListener_->isRegistered()) {
        dispatcher->removeEventListener(touchListener_);
        dragging_ = false;
    }
}

bool ScrollView::isTouchEnabled() const {
    return touchListener_ && touchListener_->isRegistered();
}

void ScrollView::addChild(Node* child) {
    container_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    container_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    container_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}

bool ScrollView::isInView(const Vec2& worldPoint) const {
    // A hidden ancestor hides the view too, so it must not take touches.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return Rect(Vec2::ZERO, viewSize_).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // Returning false leaves the touch unclaimed, so its moves and end do not arrive here.
    if (direction_ == Direction::NONE || !isInView(touch->getLocation())) return false;
    dragging_ = true;
    container_->stopActionByTag(kScrollActionTag);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_) return;
    // Both points are converted first so a scaled view still follows the finger: at scale 2, a
    // 20-unit move scrolls by 10.
    Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    // std::clamp passes NaN through, which would leave the container at a position no later drag
    // could repair.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    container_->setPosition(clampOffset(container_->getPosition() + delta));
}

void ScrollView::onTouchEnded() {
    dragging_ = false;
}

void ScrollView::visit(render::Canvas& canvas, const AffineTransform& parentToCanvas) {
    if (!isVisible()) return;
    const AffineTransform nodeToCanvas =
        AffineTransformConcat(getNodeToParentTransform(), parentToCanvas);
    // Only the view's box (in canvas pixels) shows the content.
    const Rect box = RectApplyAffineTransform(Rect(Vec2::ZERO, viewSize_), nodeToCanvas);
    // Rounding outwards keeps partly covered edge pixels: 10.2 to 20.5 becomes 10 to 21. A rotated
    // view is clipped to its upright bounding box.
    const int x0 = static_cast<int>(std::floor(pixelBound(box.getMinX())));
    const int y0 = static_cast<int>(std::floor(pixelBound(box.getMinY())));
    const int x1 = static_cast<int>(std::ceil(pixelBound(box.getMaxX())));
    const int y1 = static_cast<int>(std::ceil(pixelBound(box.getMaxY())));
    if (x1 <= x0 || y1 <= y0) return;
    canvas.setScissor(render::PixelRect{x0, y0, x1 - x0, y1 - y0});
    visitChildren(canvas, nodeToCanvas);
    // Otherwise whatever is drawn next would be clipped as well.
    canvas.setScissor(std::nullopt);
}

}  // namespace engine
