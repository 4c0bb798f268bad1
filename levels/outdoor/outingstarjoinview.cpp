/*
 * Runs a popup in which a finger dragged along a chain of stars draws segments on an enlarged
 * board. A touch on a thumbnail goes to openBoard, the moves of later touches pass through
 * onTouchMoved to drawLine, and enough new segments lead to finishBoard and a timed ClosePopup.
 * whichPattern and currentStar hold the open board and the star last reached, with None for
 * neither. The close button carries state too: its opacity says whether touches are accepted, and
 * its tag whether ClosePopup puts a board back or shuts the popup.
 */
#include "levels/outdoor/outingstarjoinview.h"

#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "levels/outdoor/outingstarjoinview_boards.h"
#include "platform/audio/audio_engine.h"
#include "screenkit/helpers.h"
#include "screenkit/screen_factory.h"
#include "screenkit/screen_listeners.h"
#include "state/globals.h"
#include "toolkit/exit_popup.h"
#include "toolkit/particle_setup.h"

namespace {

constexpr int TrailZ = 10;
constexpr int HandZ = 50;
constexpr int CompleteZ = 10;
constexpr int StarZ = 5;
constexpr int BurstZ = 1000;
constexpr float StarScale = 0.6f;
constexpr float Thumbnail = 0.5f;
// A duration in seconds, not a scale: boards take half a second to grow, shrink or move.
constexpr float BoardZoom = 0.5f;
constexpr float SegmentRadius = 5.0f;
constexpr const char* CloseKey = "ClosePopup";
constexpr const char* SecondCloseKey = "ClosePopup_done";
constexpr const char* KeyBackKey = "EnabledKeyBack";
const engine::Color4F SegmentColour{1.0f, 1.0f, 100.0f / 255.0f, 1.0f};

// The thumbnails' places at set-up, and where a closing board goes back to (not the same).
const engine::Vec2 FirstThumbnail{399.19f - 150, 520.77f + 150};
const engine::Vec2 SecondThumbnail{601.85f - 50, 273.18f + 50};
const engine::Vec2 FirstHome{399.19f, 520.77f};
const engine::Vec2 SecondHome{601.85f, 273.18f};

engine::Vec2 design(float x, float y) {
    const engine::Vec2 fit = FitScale();
    return {x * fit.x, y * fit.y};
}

engine::Vec2 windowCentre() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

}  // namespace

engine::Scene* OutingStarJoinView::createScene() {
    return sceneWith<OutingStarJoinView>();
}

// createAllPatterns has to run before OpenPopup, which places the hint hand by a board's position.
// The layer is parked and then opened at once, so it is showing when init returns.
bool OutingStarJoinView::init() {
    if (!engine::Layer::init()) return false;
    GoogleAnalytics::sendScreen("quillmoor : OutingStarJoinView");
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::QEVPromotion_HideMoreButton();

    const engine::Vec2 centre = windowCentre();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    popupBackground = createSprite(this, "Complete_PopupBg.png", centre, 0);
    boardFrame = createSprite(this, "OV_Board.png", centre);
    closeButton = createSprite(this, "Setting_close.png", win.width - 180, win.height - 80);
    closeButton->setTag(ClosedTag);
    trail = engine::ParticleSystemQuad::create("Z_fallingStar.plist");
    addChild(trail, TrailZ);
    trail->stopSystem();
    hintHand = createSprite(this, "Common_Indication_Hand.png", ParkedPosition, HandZ);
    hintHand->setAnchorPoint({0.1f, 0.9f});
    hintHand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f))));
    createAllPatterns();

    addBackKeyListener(
        this, [](engine::EventKeyboard::KeyCode) {}, KeyBackKey);
    auto* touches = addTapListener(
        this, [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); });
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    touches->onTouchCancelled = touches->onTouchEnded;
    getEventDispatcher()->setEnabled(true);

    setPosition(ParkedPosition);
    currentStar = None;
    OpenPopup();
    return true;
}

// Builds the boards at the window's centre, then moves the two that can be opened to their
// thumbnail places. Picture numbers are one above the index, so boards[1] shows
// OV_Board_2_Line.png.
void OutingStarJoinView::createAllPatterns() {
    const engine::Vec2 centre = windowCentre();
    for (int k = 0; k < BoardCount; ++k) {
        const auto index = static_cast<size_t>(k);
        engine::Sprite* board =
            createSprite(this, "OV_Board_" + std::to_string(k + 1) + "_Line.png", centre);
        const engine::Size size = board->getContentSize();
        completePictures[index] =
            createSprite(board, "OV_Board_" + std::to_string(k + 1) + "_Complete.png",
                         size.width / 2, size.height / 2, CompleteZ);
        completePictures[index]->setOpacity(0);
        // Scale 0 hides a board that has no segment count, and onTouchBegan passes over boards at
        // that scale.
        board->setScale(outingStarJoinSegmentsToFinish(k) > 0 ? Thumbnail : 0.0f);
        // Break points get a sprite as well, so the indices in stars match the board's chain.
        for (const engine::Vec2& at : outingStarJoinBoard(k)) {
            engine::Sprite* star =
                createSprite(board, "OV_Board_Star.png", design(at.x, at.y), StarZ);
            star->setScale(StarScale);
            stars[index].push_back(star);
        }
        boards[index] = board;
    }
    boards[1]->setPosition(design(FirstThumbnail.x, FirstThumbnail.y));
    boards[2]->setPosition(design(SecondThumbnail.x, SecondThumbnail.y));
}

// The done flag shares a row with the segment marks, at index 50. ClosePopup zeroes the marks
// below the star count, so the flag outlasts the board's closing.
bool OutingStarJoinView::isDone(int board) const {
    return segmentDrawn[static_cast<size_t>(board)][DoneMark] != 0;
}

bool OutingStarJoinView::isViewDone() const {
    return isDone(1) && isDone(2);
}

// Restores the opacity that lets touches in and points the hand at the first unfinished board.
// With both done the hand stays where it was.
void OutingStarJoinView::OpenPopup() {
    auto* audio = audio::AudioEngine::getInstance();
    audio->playEffect("pop up Window open.mp3");
    closeButton->setOpacity(ReadyOpacity);
    whichPattern = None;
    setTag(ExitPopupTag);
    setPosition(0, 0);
    audio->playEffect("conect the dots to check your sign.mp3");
    if (!isDone(1)) {
        hintHand->setPosition(boards[1]->getPosition());
    } else if (!isDone(2)) {
        hintHand->setPosition(boards[2]->getPosition());
    }
}

// The star's box is in its board's space, so the point is converted to that space and the test
// holds at whatever place or scale the board has. A board must be open: None is 100, far outside
// the five entries of stars.
bool OutingStarJoinView::starContains(int star, const engine::Vec2& worldPoint) const {
    const engine::Sprite* sprite =
        stars[static_cast<size_t>(whichPattern)][static_cast<size_t>(star)];
    return sprite->getBoundingBox().containsPoint(
        sprite->getParent()->convertToNodeSpace(worldPoint));
}

int OutingStarJoinView::lastStarAt(const engine::Vec2& worldPoint, int otherwise) const {
    int found = otherwise;
    const int count = static_cast<int>(stars[static_cast<size_t>(whichPattern)].size());
    for (int star = 0; star < count; ++star) {
        if (starContains(star, worldPoint)) found = star;
    }
    return found;
}

// Tests the close button, the stars and the thumbnails in turn; a press on the button does not end
// the run. A claimed touch may begin away from the stars, and then currentStar is None and its
// moves do nothing.
bool OutingStarJoinView::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 worldPoint = touch->getLocation();
    const engine::Vec2 point = convertToNodeSpace(worldPoint);
    currentStar = None;
    // Not claimed during the close button's press: the touch goes to whatever lies below.
    if (closeButton->getOpacity() != ReadyOpacity) return false;
    if (closeButton->getBoundingBox().containsPoint(point)) pressClose();
    if (whichPattern != None) {
        currentStar = lastStarAt(worldPoint, None);
        if (currentStar != None) {
            trail->setPosition(point);
            trail->resetSystem();
        }
    }
    for (int k = 0; k < BoardCount; ++k) {
        engine::Sprite* board = boards[static_cast<size_t>(k)];
        const float scale = board->getScaleX();
        // An opened board rests at scale 1 and hidden ones at 0, so neither can be picked; a
        // thumbnail at 0.5 can.
        if (scale > 0 && scale < 1 && board->getBoundingBox().containsPoint(point)) {
            openBoard(k);
            break;
        }
    }
    return true;
}

void OutingStarJoinView::pressClose() {
    TapSound();
    closeButton->setOpacity(MarkedOpacity);
    closeButton->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f),
        engine::CallFunc::create([this] { ClosePopup(); })));
}

void OutingStarJoinView::openBoard(int board) {
    hintHand->setPosition(ParkedPosition);
    // With this tag the next ClosePopup sends the board back instead of shutting the popup.
    closeButton->setTag(OpenCloseTag);
    TapButtonSound();
    whichPattern = board;
    engine::log("whichPattern=%d", whichPattern);
    for (engine::Sprite* each : boards) each->runAction(engine::ScaleTo::create(BoardZoom, 0));
    engine::Sprite* chosen = boards[static_cast<size_t>(board)];
    // The loop has just given the chosen board a shrink as well. It must be stopped before the
    // growth starts, or both would drive the scale.
    chosen->stopAllActions();
    chosen->runAction(engine::Spawn::create(engine::ScaleTo::create(BoardZoom, 1.0f),
                                            engine::MoveTo::create(BoardZoom, windowCentre())));
    completePictures[static_cast<size_t>(board)]->setOpacity(0);
    // Segments and count are cleared together, because drawLine counts a segment when its tagged
    // child is missing.
    clearSegments(board);
    lineCount = 0;
}

// A board has at most one segment per star, the closing one included, so tags from 1000 to 1000 +
// count - 1 cover them. The marks in segmentDrawn are left alone.
void OutingStarJoinView::clearSegments(int board) {
    engine::Sprite* sprite = boards[static_cast<size_t>(board)];
    const size_t count = stars[static_cast<size_t>(board)].size();
    for (size_t s = 0; s < count; ++s) {
        sprite->removeChildByTag(SegmentTagBase + static_cast<int>(s));
    }
}

// Tries the previous star, then the next, wrapping at the ends: with 6 stars, star 0 has
// neighbours 5 and 1. Reaching a neighbour draws the segment and makes that star current, so one
// drag can run along the chain.
void OutingStarJoinView::onTouchMoved(engine::Touch* touch) {
    if (currentStar == None || whichPattern == None) return;
    const engine::Vec2 worldPoint = touch->getLocation();
    trail->setPosition(convertToNodeSpace(worldPoint));
    const int last = static_cast<int>(stars[static_cast<size_t>(whichPattern)].size()) - 1;
    const int previous = currentStar == 0 ? last : currentStar - 1;
    if (starContains(previous, worldPoint)) {
        drawLine(currentStar, previous);
        currentStar = previous;
        return;
    }
    const int next = currentStar == last ? 0 : currentStar + 1;
    if (starContains(next, worldPoint)) {
        drawLine(currentStar, next);
        currentStar = next;
        return;
    }
    // No segment: the finger may jump to another stroke.
    currentStar = lastStarAt(worldPoint, currentStar);
}

void OutingStarJoinView::onTouchEnded(engine::Touch*) {
    trail->stopSystem();
    currentStar = None;
}

// A segment is numbered by its lower star, so 2 to 3 and 3 to 2 are both segment 2. The closing
// one takes the last index: with 6 stars, 5 to 0 is segment 5, tag 1005, where the lower star
// would have given 0 and clashed with 0 to 1. The two stars must be neighbours in the chain.
void OutingStarJoinView::drawLine(int fromPoint, int toPoint) {
    engine::log("****Enter*****");
    audio::AudioEngine::getInstance()->playEffect("box entry.mp3");
    const auto board = static_cast<size_t>(whichPattern);
    const int last = static_cast<int>(stars[board].size()) - 1;
    const bool closing = (fromPoint == last && toPoint == 0) || (fromPoint == 0 && toPoint == last);
    const int segment = closing ? last : std::min(fromPoint, toPoint);
    segmentDrawn[board][static_cast<size_t>(segment)] = 1;
    engine::Sprite* sprite = boards[board];
    const int tag = SegmentTagBase + segment;
    // The tagged child decides whether a segment is new; going over a drawn one plays the sound
    // but adds nothing to the count.
    if (sprite->getChildByTag(tag) == nullptr) {
        engine::log("TAg : %d", tag);
        engine::log("fromPoint : %d", fromPoint);
        engine::log("toPoint : %d", toPoint);
        engine::DrawNode* line = engine::DrawNode::create();
        sprite->addChild(line, 0, tag);
        line->drawSegment(stars[board][static_cast<size_t>(fromPoint)]->getPosition(),
                          stars[board][static_cast<size_t>(toPoint)]->getPosition(), SegmentRadius,
                          SegmentColour);
        ++lineCount;
        // The count rises by one at a time, so equality is met once per opening. Segments drawn
        // while the close is pending go past it.
        if (lineCount == outingStarJoinSegmentsToFinish(whichPattern)) finishBoard();
    }
}

void OutingStarJoinView::finishBoard() {
    audio::AudioEngine::getInstance()->playEffect(engine::random() % 2 == 0 ? "Good job.mp3"
                                                                            : "Girl_awesome.mp3");
    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, BurstZ);
    burst->ResetParticle(false, windowCentre(), 0);
    // Must come before isViewDone below, which reads this mark.
    segmentDrawn[static_cast<size_t>(whichPattern)][DoneMark] = 1;
    scheduleOnce([this](float) { ClosePopup(); }, 0.5f, CloseKey);
    currentStar = None;
    // Both boards done: the whole popup closes a second later, the first time only.
    if (isViewDone() && !closedWhenDone_) {
        closedWhenDone_ = true;
        // The close at 0.5 seconds resets the button's tag; unless a board is opened in between,
        // this one finds ClosedTag and shuts the popup.
        scheduleOnce([this](float) { ClosePopup(); }, 1.0f, SecondCloseKey);
    }
}

// Works in two stages: with a board open it clears that board and brings both thumbnails back,
// otherwise it parks the popup. Shutting the popup by hand from an open board therefore takes two
// presses.
void OutingStarJoinView::ClosePopup() {
    lineCount = 0;
    if (closeButton->getTag() == OpenCloseTag && whichPattern != None) {
        const auto board = static_cast<size_t>(whichPattern);
        for (size_t s = 0; s < stars[board].size(); ++s) segmentDrawn[board][s] = 0;
        clearSegments(whichPattern);
        whichPattern = None;
        closeButton->setTag(ClosedTag);
        // Brings the opacity back after pressClose changed it; onTouchBegan declines touches until
        // it equals ReadyOpacity.
        closeButton->runAction(engine::FadeTo::create(1.0f, 255));
        boards[1]->runAction(engine::Spawn::create(engine::ScaleTo::create(BoardZoom, Thumbnail),
                                                   engine::MoveTo::create(BoardZoom, FirstHome)));
        boards[2]->runAction(engine::Spawn::create(engine::ScaleTo::create(BoardZoom, Thumbnail),
                                                   engine::MoveTo::create(BoardZoom, SecondHome)));
        return;
    }
    audio::AudioEngine::getInstance()->playEffect("pop up Window close.mp3");
    setPosition(ParkedPosition);
    setTag(ClosedTag);
    dot = false;
}
