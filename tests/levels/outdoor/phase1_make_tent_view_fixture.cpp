#include "phase1_make_tent_view_fixture.h"

#include "toolkit/dialogue.h"

namespace outdoortest {

namespace {

constexpr float Frame = 1.0f / 60.0f;

engine::Vec2 boxCentre(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return {box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f};
}

}  // namespace

void TentTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    writeArt(*fixtures_);
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
}

Phase1_makeTentView* TentTest::openTent() {
    tent = open<Phase1_makeTentView>(15);
    return tent;
}

void TentTest::skipStory() {
    tapNode(tent->story.skipButton);
    driver_->advance(2.5f + 2 * Frame);
}

engine::Vec2 TentTest::tentToWorld(engine::Vec2 point) const {
    return tent->convertToWorldSpace(point);
}

engine::Vec2 TentTest::boardToWorld(engine::Vec2 point) const {
    return tent->buildBoard->convertToWorldSpace(point);
}

void TentTest::tapInTent(engine::Vec2 point) {
    driver_->tap(tentToWorld(point));
    driver_->frames(1);
}

void TentTest::chooseColor(int n) {
    // The thumbnails' boxes are read in the popup's own space, which the scene's touch point is
    // compared with as it stands.
    tapInTent(tent->tentThumbs[static_cast<size_t>(n - 1)]->getPosition());
}

void TentTest::unroll() {
    chooseColor(1);
    driver_->advance(0.8f + 2 * Frame);
    tapInTent(tent->dropTarget->getPosition());
    tapInTent(tent->dropTarget->getPosition());
    tapInTent(tent->dummyTent->getPosition());
    driver_->advance(1.0f + 2 * Frame);
}

engine::Sprite* TentTest::waitingBoardPart() const {
    const int index = (tent->ViewStep - 4) / 2;
    if (index < 4) return tent->poles[static_cast<size_t>(index)];
    if (index < 8) return tent->spikes[static_cast<size_t>(index - 4)];
    return tent->hammer;
}

void TentTest::placeBoardPart() {
    const int index = (tent->ViewStep - 4) / 2;
    engine::Sprite* target = index < 8 ? tent->poleTargets[static_cast<size_t>(index % 4)]
                                       : tent->spikes[static_cast<size_t>(index - 8)];
    const float lift = index < 4 ? 80.0f : index < 8 ? 50.0f : 10.0f;
    driver_->touchBegin(0, boardToWorld(boxCentre(waitingBoardPart())));
    driver_->frames(1);
    // The part stands at the scene's touch point, raised, in the board's space.
    const engine::Vec2 aim = target->getPosition() - engine::Vec2{0.0f, lift};
    driver_->touchMove(0, tentToWorld(aim));
    driver_->frames(1);
    driver_->touchEnd(0, tentToWorld(aim));
    driver_->frames(1);
}

void TentTest::dragBoardPartShort() {
    const engine::Vec2 from = boardToWorld(boxCentre(waitingBoardPart()));
    driver_->touchBegin(0, from);
    driver_->frames(1);
    driver_->touchMove(0, from + engine::Vec2{0.0f, 30.0f});
    driver_->frames(1);
    driver_->touchEnd(0, from + engine::Vec2{0.0f, 30.0f});
    driver_->frames(1);
}

void TentTest::buildOnBoard() {
    for (int pole = 0; pole < 4; ++pole) {
        placeBoardPart();
        driver_->advance(2.6f);
    }
    for (int spike = 0; spike < 4; ++spike) {
        placeBoardPart();
        driver_->advance(0.7f);
    }
    for (int blow = 0; blow < 4; ++blow) {
        placeBoardPart();
        driver_->advance(2.6f);
    }
    driver_->advance(1.0f);
}

void TentTest::raiseTent() {
    const engine::Vec2 at = tentToWorld(tent->dummyTent->getPosition());
    driver_->touchBegin(0, at);
    for (int move = 0; move < 3; ++move) {
        driver_->frames(1);
        driver_->touchMove(0, at);
    }
    driver_->frames(1);
    driver_->touchEnd(0, at);
    driver_->frames(1);
}

void TentTest::bedTent() {
    driver_->touchBegin(0, tentToWorld(tent->closedMattress->getPosition()));
    driver_->frames(1);
    const engine::Vec2 into = tentToWorld(tent->dropTarget->getPosition());
    driver_->touchMove(0, into);
    driver_->frames(1);
    driver_->touchEnd(0, into);
    driver_->advance(0.6f);
}

void TentTest::openPainter() {
    tapInTent(boxCentre(tent->tentFlag));
    driver_->advance(1.0f + 2 * Frame);
}

void TentTest::tapColor(int tag) {
    for (engine::MenuItemImage* item : tent->colorItems) {
        if (item->getTag() == tag) {
            tapNode(item);
            driver_->frames(1);
            return;
        }
    }
}

void TentTest::strokeAcross(float fromX, float toX, float y, float step) {
    driver_->touchBegin(0, {fromX, y});
    for (float x = fromX + step; x <= toX; x += step) {
        driver_->frames(1);
        driver_->touchMove(0, {x, y});
    }
    driver_->frames(1);
    driver_->touchEnd(0, {toX, y});
    driver_->frames(1);
}

void TentTest::tapDone() {
    // To the right of the colour items that reach up under the button.
    const engine::Rect box = tent->doneButton->getBoundingBox();
    tapInTent({box.origin.x + box.size.width - 20.0f, box.origin.y + box.size.height / 2.0f});
}

void TentTest::playToDone() {
    skipStory();
    unroll();
    buildOnBoard();
    raiseTent();
    bedTent();
    openPainter();
    tapDone();
}

}  // namespace outdoortest
