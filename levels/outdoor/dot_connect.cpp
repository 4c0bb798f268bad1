/*
 * Runs a join-the-stars puzzle on two boards in a layer laid over another scene. A tap on a board
 * brings it to the middle, and a drag from star to star then reveals lines through is_connected
 * until the shape is full and boardsHome shows both boards again. currentShape is the open board
 * counted from 1, with 0 for none; star and line numbers also start at 1, with 0 for nothing
 * found. While dot is true the layer keeps touches to itself; park and onExit clear it.
 */
#include "levels/outdoor/dot_connect.h"

#include <string>

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "levels/outdoor/dot_connect_shapes.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "screenkit/screen_listeners.h"
#include "state/globals.h"

namespace {

constexpr float BoardMove = 0.3f;
constexpr float TouchLock = 1.0f;
constexpr float StarScale = 0.6f;
constexpr const char* TouchOnKey = "dot_connect_touch_on";
constexpr const char* KeyBackKey = "EnabledKeyBack";
// Where an opened board comes to rest and where the line pictures lie from the start; the two have
// to agree for the lines to meet the stars.
const engine::Vec2 EnlargedBoard{384, 512};

engine::Vec2 windowCentre() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

}  // namespace

dot_connect* dot_connect::create() {
    return makeNode<dot_connect>();
}

bool dot_connect::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen("quillmoor : dot_connect");
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();

    const engine::Vec2 centre = windowCentre();
    backdrop = createSprite(this, "OV_Board.png", centre);
    if (isIphone5) backdrop->setScale(2);
    boardLayer = engine::Layer::create();
    addChild(boardLayer, BoardZ);
    for (int s = 0; s < ShapeCount; ++s) buildShape(s);
    closeButton = createSprite(this, "Setting_close.png", 710.54f,
                               950.21f + 3.0f * static_cast<float>(I5_Width), BoardZ);
    trail = engine::ParticleSystemQuad::create("Z_fallingStar.plist");
    addChild(trail, TrailZ);
    trail->stopSystem();

    keyboardListener_ = addBackKeyListener(
        this, [](engine::EventKeyboard::KeyCode) {}, KeyBackKey);
    // Claims every touch, parked or not. One that begins while the puzzle is open is its own
    // (the settings panel's next button lies under the close button); one that begins while it
    // is parked goes on to the picnic below.
    touchListener_ = addTapListener(
        this, [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); });
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        onTouchMoved(touch);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        onTouchEnded(touch);
    };
    // A cancelled touch has to put the trail away like a finished one.
    touchListener_->onTouchCancelled = touchListener_->onTouchEnded;
    getEventDispatcher()->setEnabled(true);
    return true;
}

// Stars are children of their board and move or vanish with it. Lines lie on boardLayer and have
// to be hidden separately when the board goes home. Line n is stored at index n - 1.
void dot_connect::buildShape(int s) {
    const DotConnectShape& data = dotConnectShape(s);
    Shape& shape = shapes[static_cast<size_t>(s)];
    shape.home = data.boardHome;
    shape.board = createSprite(boardLayer, data.boardFile, data.boardHome, BoardZ);
    for (const engine::Vec2& at : data.stars) {
        engine::Sprite* star = createSprite(shape.board, "OV_Board_Star.png", at, BoardZ);
        star->setScale(StarScale);
        shape.stars.push_back(star);
    }
    for (size_t n = 1; n <= data.lines.size(); ++n) {
        const std::string file = data.linePicturePrefix + std::to_string(n) + ".png";
        engine::Sprite* line = createSprite(boardLayer, file, EnlargedBoard, BoardZ);
        line->setVisible(false);
        shape.lines.push_back(line);
    }
}

void dot_connect::onExit() {
    engine::Layer::onExit();
    // Open or not, the puzzle is gone with its scene: the settings panels of later scenes must
    // answer again.
    dot = false;
}

void dot_connect::EnabledKeyBack() {
    keyboardListener_->setEnabled(true);
}

// pickBoard hides the other board, so both are visible just while none is open.
bool dot_connect::bothBoardsShown() const {
    return shapes[0].board->isVisible() && shapes[1].board->isVisible();
}

// One second outlasts the 0.3 s move, so a second tap cannot hit a board on its way.
void dot_connect::lockTouchForASecond() {
    touchListener_->setEnabled(false);
    scheduleOnce([this](float) { touchListener_->setEnabled(true); }, TouchLock, TouchOnKey);
}

bool dot_connect::onTouchBegan(engine::Touch* touch) {
    touchListener_->setSwallowTouches(dot);
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const engine::Vec2 onBoards = boardLayer->convertToNodeSpace(touch->getLocation());
    if (bothBoardsShown()) {
        for (int s = 0; s < ShapeCount; ++s) {
            if (shapes[static_cast<size_t>(s)].board->getBoundingBox().containsPoint(onBoards)) {
                pickBoard(s);
                break;
            }
        }
    }
    if (closeButton->getBoundingBox().containsPoint(point)) {
        TapSound();
        close_popup();
    }
    // After close_popup currentShape is 0, so starAt finds nothing and the closing touch does not
    // start a line.
    if (const int star = starAt(point); star != 0) {
        reachStar(star, point);
        trail->resetSystem();
    }
    return true;
}

void dot_connect::pickBoard(int s) {
    TapSound();
    lockTouchForASecond();
    for (Shape& shape : shapes) shape.board->setVisible(false);
    currentShape = s + 1;
    engine::Sprite* board = shapes[static_cast<size_t>(s)].board;
    board->setVisible(true);
    board->runAction(engine::MoveTo::create(BoardMove, EnlargedBoard));
    lineCount = {};
    // Every opening draws the board afresh.
    for (Shape& shape : shapes) {
        // Opacity doubles as a mark: at ReadyOpacity a line has not yet been counted in this
        // opening.
        for (engine::Sprite* line : shape.lines) line->setOpacity(ReadyOpacity);
    }
}

// Gives the star's number from 1, or 0 when no star is under the point or no board is open.
int dot_connect::starAt(const engine::Vec2& point) {
    if (currentShape == 0) return 0;
    const Shape& shape = shapes[static_cast<size_t>(currentShape - 1)];
    for (size_t i = 0; i < shape.stars.size(); ++i) {
        if (isObjectIntersect(point, shape.stars[i], this)) return static_cast<int>(i) + 1;
    }
    return 0;
}

void dot_connect::reachStar(int star, const engine::Vec2& point) {
    currentStar = star;
    trail->setVisible(true);
    trail->setPosition(point);
    isDragging = true;
}

// The new star is joined to currentStar before reachStar makes it the current one: a drag over
// stars 1, 2 and 3 tries 1-2 and then 2-3. starAt is asked again because is_connected may have
// finished the shape and set currentShape to 0.
void dot_connect::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (isDragging && currentShape != 0) {
        trail->setPosition(point);
        if (const int star = starAt(point); star != 0) is_connected(star);
    }
    if (const int star = starAt(point); star != 0) reachStar(star, point);
}

void dot_connect::onTouchEnded(engine::Touch*) {
    trail->stopSystem();
    trail->setVisible(false);
    // closedOnce lets the puzzle park itself a single time; after that the close button does it.
    if (shapeDone[0] && shapeDone[1] && !closedOnce) {
        park();
        lineCount = {};
        closedOnce = true;
    }
}

void dot_connect::is_connected(int star) {
    if (currentShape == 0) return;
    const size_t s = static_cast<size_t>(currentShape - 1);
    const int line = dotConnectShape(currentShape - 1).lineBetween(currentStar, star);
    if (line == 0) return;
    Shape& shape = shapes[s];
    engine::Sprite* picture = shape.lines[static_cast<size_t>(line - 1)];
    picture->setVisible(true);
    // Counts a line when it is first drawn, so going back and forth between two stars adds 1 and
    // not more.
    if (picture->getOpacity() == ReadyOpacity) {
        ++lineCount[s];
        audio::AudioEngine::getInstance()->playEffect("box entry.mp3");
        picture->setOpacity(CountedOpacity);
    }
    if (lineCount[s] == static_cast<int>(shape.lines.size())) {
        trail->stopSystem();
        shapeDone[s] = true;
        lineCount[s] = 0;
        boardsHome();
    }
}

// Leaves lineCount alone, so is_connected and close_popup clear it themselves.
void dot_connect::boardsHome() {
    for (Shape& shape : shapes) {
        shape.board->runAction(engine::MoveTo::create(BoardMove, shape.home));
        shape.board->setVisible(true);
        for (engine::Sprite* line : shape.lines) line->setVisible(false);
    }
    currentShape = 0;
}

// The layer stays alive and keeps its listener; with dot false onTouchBegan lets touches through
// to what lies below.
void dot_connect::park() {
    dot = false;
    setPosition(ParkedPosition);
}

// Works in two stages: with a board open it returns to the pair, and with none open it parks the
// puzzle.
void dot_connect::close_popup() {
    trail->stopSystem();
    lockTouchForASecond();
    if (currentShape != 0) {
        boardsHome();
    } else {
        park();
    }
    lineCount = {};
}
