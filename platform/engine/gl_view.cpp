/*
 * Turns platform touches and keys into engine events and converts between frame and design
 * coordinates. handleTouches() converts the points and passes them to
 * handleTouchesInDesignUnits(), which matches them by platform id with the fingers in active_ and
 * sends the result through the director's dispatcher. A finger's Touch is held there from its
 * Began until it ends or is cancelled. While the director is paused no events go out, but moves
 * and ends of known fingers are still tracked.
 */
#include "platform/engine/gl_view.h"

#include <algorithm>

#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/touch.h"

namespace engine {

namespace {

// One set of attributes shared by all views and created on first use, so it can be set before a
// view exists.
GLView::SurfaceAttributes& surfaceAttributes() {
    static GLView::SurfaceAttributes attributes;
    return attributes;
}

bool inputAccepted() {
    return !Director::getInstance()->isPaused();
}

void dispatch(EventTouch::EventCode code, std::vector<Touch*> touches) {
    if (touches.empty() || !inputAccepted()) return;
    EventTouch event(code, std::move(touches));
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

GLView* GLView::create(const std::string& viewName) {
    return createWithFrameSize(viewName, Size(768, 1024));
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
    auto* view = new GLView();
    view->viewName_ = viewName;
    view->frameSize_ = frameSize;
    // Frame and design size start out equal, so the scale is 1 until one of them changes.
    view->designSize_ = frameSize;
    return autoreleased(view);
}

// Only drops the references; no listener hears a cancel from here, so call cancelAllTouches()
// beforehand where that matters.
GLView::~GLView() {
    for (Active& active : active_) active.touch->release();
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    // Without a resolution policy the design size follows the frame; with one it stays as set and
    // the scale changes instead.
    if (policy_ == ResolutionPolicy::UNKNOWN) designSize_ = frameSize_;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    policy_ = policy;
    // UNKNOWN ignores the given width and height. The other policies are treated alike here, and
    // each axis gets its own scale.
    designSize_ = policy == ResolutionPolicy::UNKNOWN ? frameSize_ : Size(width, height);
}

float GLView::getScaleX() const {
    return designSize_.width > 0 ? frameSize_.width / designSize_.width : 1.0f;
}

float GLView::getScaleY() const {
    return designSize_.height > 0 ? frameSize_.height / designSize_.height : 1.0f;
}

void GLView::setSurfaceAttributes(const SurfaceAttributes& attributes) {
    surfaceAttributes() = attributes;
}

const GLView::SurfaceAttributes& GLView::getSurfaceAttributes() {
    return surfaceAttributes();
}

void GLView::setMultipleTouchEnabled(bool enabled) {
    multipleTouch_ = enabled;
}

// Frame y runs downwards and design y upwards, hence the flip. With a 768 x 1024 frame and a 384 x
// 512 design both scales are 2, so frame (100, 200) becomes (50, 512 - 100) = (50, 412).
Vec2 GLView::frameToDesign(const Vec2& framePoint) const {
    // An empty frame gives scale 0, which must not become a divisor.
    float sx = getScaleX() > 0 ? getScaleX() : 1.0f;
    float sy = getScaleY() > 0 ? getScaleY() : 1.0f;
    return {framePoint.x / sx, designSize_.height - framePoint.y / sy};
}

Vec2 GLView::designToFrame(const Vec2& designPoint) const {
    return {designPoint.x * getScaleX(), (designSize_.height - designPoint.y) * getScaleY()};
}

void GLView::handleTouches(TouchPhase phase, const std::vector<TouchPoint>& framePoints) {
    std::vector<TouchPoint> design;
    design.reserve(framePoints.size());
    for (const TouchPoint& p : framePoints) design.push_back({p.id, frameToDesign(p.position)});
    handleTouchesInDesignUnits(phase, design);
}

void GLView::handleTouchesInDesignUnits(TouchPhase phase,
                                        const std::vector<TouchPoint>& designPoints) {
    auto find = [this](intptr_t id) {
        return std::find_if(active_.begin(), active_.end(),
                            [id](const Active& a) { return a.platformId == id; });
    };
    std::vector<Touch*> touches;
    if (phase == TouchPhase::Began) {
        for (const TouchPoint& p : designPoints) {
            // A repeated Began for a finger already down is ignored, so it gets no second Touch.
            if (find(p.id) != active_.end()) continue;
            // A paused engine takes no new fingers; without multi-touch only the first counts.
            if (!inputAccepted() || (!multipleTouch_ && !active_.empty())) continue;
            // Takes the lowest id not in use: with 0 and 2 down, the next finger gets 1. These ids
            // are independent of the platform's.
            int id = 0;
            while (std::any_of(active_.begin(), active_.end(),
                               [id](const Active& a) { return a.touch->getID() == id; })) {
                ++id;
            }
            auto* touch = new Touch(id, p.position);
            active_.push_back({p.id, touch});
            touches.push_back(touch);
        }
        dispatch(EventTouch::EventCode::BEGAN, touches);
        return;
    }
    std::vector<Touch*> ending;
    for (const TouchPoint& p : designPoints) {
        auto found = find(p.id);
        // Fingers turned away at Began were never stored, so their later moves and ends stop here.
        if (found == active_.end()) continue;
        Touch* touch = found->touch;
        // A finger reported without a change of position skips moveTo() but still goes out with
        // the event.
        if (touch->getLocation() != p.position) touch->moveTo(p.position);
        touches.push_back(touch);
        if (phase != TouchPhase::Moved) {
            ending.push_back(touch);
            // Removed before the dispatch, so a handler that calls back into this view, for
            // example to cancel all touches, cannot end the same finger twice. Its reference
            // passes to the ending list.
            active_.erase(found);
        }
    }
    switch (phase) {
        case TouchPhase::Moved:
            dispatch(EventTouch::EventCode::MOVED, touches);
            break;
        case TouchPhase::Ended:
            dispatch(EventTouch::EventCode::ENDED, touches);
            break;
        default:
            dispatch(EventTouch::EventCode::CANCELLED, touches);
            break;
    }
    // An ended touch leaves no claim behind, also when nobody heard its end (engine paused,
    // dispatcher or listener switched off): otherwise its listener would wait for it forever.
    for (Touch* touch : ending) {
        // Runs after the dispatch, so listeners still had their claim when the end arrived, and
        // before the release, while the pointer is surely valid.
        Director::getInstance()->getEventDispatcher()->forgetTouch(touch);
        touch->release();
    }
}

// Presses and releases are both dropped while paused, not queued for later.
void GLView::handleKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    if (!inputAccepted()) return;
    EventKeyboard event(keyCode, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::cancelAllTouches() {
    // Works from a copied list because the call below erases from active_. The locations are
    // already in design units, so they must not go through handleTouches(), which would convert
    // them again.
    std::vector<TouchPoint> points;
    for (const Active& a : active_) points.push_back({a.platformId, a.touch->getLocation()});
    handleTouchesInDesignUnits(TouchPhase::Cancelled, points);
}

}  // namespace engine
