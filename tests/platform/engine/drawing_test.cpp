/*
 * Renders whole frames through the director and compares single pixels with the colours expected
 * there. Most tests use a picture that is half red and half blue, so its two halves show whether
 * it was flipped. Where nothing is drawn the frame is opaque black, so a hidden sprite reads as
 * black rather than as transparent.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transition.h"

namespace engine_test {
namespace {

using engine::Sprite;
using engine::Vec2;

// Draws the running scene and reads pixels in design units (y up).
class DrawingTest : public EngineTest {
  protected:
    // Image rows count from the top while design units count from the bottom: in a frame 100 high,
    // y 30 is row 69.
    render::Color at(const render::Image& frame, int x, int y) {
        return frame.at(x, frame.height() - 1 - y);
    }
    // 20 x 10: left half red, right half blue.
    std::string twoColourPicture() {
        render::Image image(20, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                image.at(x, y) =
                    x < 10 ? render::Color{255, 0, 0, 255} : render::Color{0, 0, 255, 255};
            }
        }
        EXPECT_TRUE(render::savePng((folder_ / "two.png").string(), image));
        // Only the bare file name is returned, and tests also use it directly to make a second
        // sprite from the same picture.
        return "two.png";
    }
};

TEST_F(DrawingTest, SpritesDrawAtTheirPlaceWithFlipOpacityAndOrder) {
    Sprite* sprite = Sprite::create(twoColourPicture());
    // Centred here, the 20 unit wide picture spans x 90..110: x 95 falls in the left half, 105 in
    // the right half and 120 outside.
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    render::Image frame = director()->renderFrame();
    EXPECT_EQ(frame.width(), 768);
    EXPECT_EQ(at(frame, 95, 100), (render::Color{255, 0, 0, 255}));
    EXPECT_EQ(at(frame, 105, 100), (render::Color{0, 0, 255, 255}));
    EXPECT_EQ(at(frame, 120, 100), (render::Color{0, 0, 0, 255}));

    // Mirrored about its centre, the sprite now has blue at x 95, where red was before.
    sprite->setFlippedX(true);
    frame = director()->renderFrame();
    EXPECT_EQ(at(frame, 95, 100), (render::Color{0, 0, 255, 255}));

    sprite->setOpacity(0);
    frame = director()->renderFrame();
    EXPECT_EQ(at(frame, 95, 100), (render::Color{0, 0, 0, 255}));

    sprite->setOpacity(255);
    Sprite* under = Sprite::create("two.png");
    under->setPosition(100, 100);
    under->setRotation(180);
    scene_->addChild(under, -1);
    frame = director()->renderFrame();
    EXPECT_EQ(at(frame, 95, 100), (render::Color{0, 0, 255, 255})) << "z -1 draws underneath";
}

TEST_F(DrawingTest, FlipOpacityAndColourOfAParentLeaveItsChildAlone) {
    Sprite* parent = Sprite::create(twoColourPicture());
    parent->setPosition(100, 100);
    scene_->addChild(parent);
    // Centred 30 units right of the parent's centre.
    Sprite* child = Sprite::create("two.png");
    // Child positions count from the parent's lower left corner at (90, 95), so (40, 5) is (130,
    // 100) on screen and the child spans x 120..140.
    child->setPosition(40, 5);
    parent->addChild(child);
    parent->setFlippedX(true);
    parent->setColor(engine::Color3B(0, 255, 0));
    parent->setOpacity(0);
    render::Image frame = director()->renderFrame();
    EXPECT_EQ(at(frame, 95, 100), (render::Color{0, 0, 0, 255})) << "the parent is invisible";
    // Red on the left and blue on the right: the child is neither mirrored, tinted green nor
    // hidden along with its parent.
    EXPECT_EQ(at(frame, 125, 100), (render::Color{255, 0, 0, 255}));
    EXPECT_EQ(at(frame, 135, 100), (render::Color{0, 0, 255, 255}));
}

TEST_F(DrawingTest, ALabelPutsInkInsideItsBox) {
    auto* label = engine::Label::createWithSystemFont("WWWW", "Arial", 40, engine::Size(200, 60),
                                                      engine::TextHAlignment::CENTER,
                                                      engine::TextVAlignment::CENTER);
    label->setPosition(300, 300);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    scene_->addChild(label);
    render::Image frame = director()->renderFrame();
    // Counts bright pixels in the label's 200 x 60 box around (300, 300). A lower limit is used
    // instead of an exact picture, as the shapes of the letters depend on the font.
    int lit = 0;
    for (int y = 270; y < 330; ++y) {
        for (int x = 200; x < 400; ++x) lit += at(frame, x, y).r > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(at(frame, 150, 300), (render::Color{0, 0, 0, 255}));
}

TEST_F(DrawingTest, AFadeCoversTheScreenHalfWay) {
    Sprite* white = Sprite::create(twoColourPicture());
    white->setPosition(100, 100);
    scene_->addChild(white);
    director()->replaceScene(engine::TransitionFade::create(1.0f, engine::Scene::create()));
    frames(1);
    // The cover may already have dimmed the red a little, so this asks only that the pixel is not
    // black yet.
    EXPECT_NE(at(director()->renderFrame(), 95, 100), (render::Color{0, 0, 0, 255}));
    // Half of the 1 s fade: the cover is opaque by now and hides the sprite completely.
    advance(0.5);
    EXPECT_EQ(at(director()->renderFrame(), 95, 100), (render::Color{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine_test
