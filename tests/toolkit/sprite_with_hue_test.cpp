/*
 * Checks hue rotation first as plain matrix arithmetic and then in the pixels a hue sprite draws.
 * The drawing tests put a red square at (384, 512), render a frame and read the pixel there, so
 * the expected colours follow from the matrix results. The other tests check that sprites share
 * one cached program, that each way of creating a sprite uses it, and that a missing image still
 * gives a sprite that can be drawn.
 */
#include <cmath>
#include <numbers>

#include "toolkit/sprite_with_hue.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

// The matrix is stored by columns: m[0] to m[2] say what one unit of red turns into, so for pure
// red the result is simply those three numbers.
std::array<float, 3> rotate(const std::array<float, 9>& m, float r, float g, float b) {
    return {m[0] * r + m[3] * g + m[6] * b, m[1] * r + m[4] * g + m[7] * b,
            m[2] * r + m[5] * g + m[8] * b};
}

TEST(HueRotation, RotatesAboutTheGreyAxis) {
    const float pi = std::numbers::pi_v<float>;
    // A quarter turn of pure red keeps its grey part of 1/3 in each channel and moves 1/√3 =
    // 0.5774 from blue to green: 0.3333 + 0.5774 = 0.9107 and 0.3333 - 0.5774 = -0.2440. Greys lie
    // on the axis and stay as they are at any angle.
    const struct {
        float hue;
        std::array<float, 3> in;
        std::array<float, 3> out;
    } cases[] = {
        {0.0f, {1, 0, 0}, {1, 0, 0}},
        {pi / 2, {1, 0, 0}, {0.3333f, 0.9107f, -0.2440f}},
        {2 * pi, {0.2f, 0.5f, 0.9f}, {0.2f, 0.5f, 0.9f}},
        {1.0f, {0.4f, 0.4f, 0.4f}, {0.4f, 0.4f, 0.4f}},
        {4.0f, {0.7f, 0.7f, 0.7f}, {0.7f, 0.7f, 0.7f}},
    };
    for (const auto& c : cases) {
        const auto out = rotate(hueRotationMatrix(c.hue, 1.0f), c.in[0], c.in[1], c.in[2]);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(out[i], c.out[i], 1e-3f) << c.hue << " channel " << i;
        }
    }
    // Turning about the grey axis keeps the sum of the channels: 0.1 + 0.6 + 0.3 stays 1, whatever
    // the angle.
    const auto sum = rotate(hueRotationMatrix(2.5f, 1.0f), 0.1f, 0.6f, 0.3f);
    EXPECT_NEAR(sum[0] + sum[1] + sum[2], 1.0f, 1e-5f);
    // The second argument scales the whole matrix; with no turn, the first entry is just 128 / 255
    // = 0.502.
    const auto half = hueRotationMatrix(0.0f, 128.0f / 255.0f);
    EXPECT_NEAR(half[0], 0.502f, 1e-3f);
}

class SpriteWithHueTest : public ToolkitTest {
  protected:
    // The caller must have written red.png first. Each call opens a stage of its own, so a test
    // can draw several times and compare the results.
    render::Color drawn(float hue, uint8_t opacity) {
        engine::Layer* stage = openStage();
        SpriteWithHue* sprite = SpriteWithHue::create("red.png");
        sprite->setPosition(384.0f, 512.0f);
        sprite->setHue(hue);
        sprite->setOpacity(opacity);
        stage->addChild(sprite);
        const render::Image frame = engine::Director::getInstance()->renderFrame();
        return frame.at(384, frame.height() - 1 - 512);
    }
};

TEST_F(SpriteWithHueTest, DrawsThePixelsRotatedAndScaledByOpacity) {
    fixtures_->png("red.png", 64, 64, 0xff0000ffu);
    const render::Color same = drawn(0.0f, 255);
    EXPECT_EQ(same, (render::Color{255, 0, 0, 255}));
    const render::Color turned = drawn(std::numbers::pi_v<float> / 2, 255);
    // The matrix values times 255: 0.3333 gives 85 and 0.9107 gives 232, while the negative blue
    // is clamped to 0.
    EXPECT_NEAR(turned.r, 85, 2);
    EXPECT_NEAR(turned.g, 232, 2);
    EXPECT_EQ(turned.b, 0);
    const render::Color faded = drawn(0.0f, 128);
    // 255 × 128 / 255 = 128, so opacity takes effect once; applied twice it would leave about 64.
    EXPECT_NEAR(faded.r, 128, 2);
}

TEST_F(SpriteWithHueTest, SharesOneCachedProgramAndKeepsItsHue) {
    fixtures_->png("red.png", 64, 64, 0xff0000ffu);
    openStage();
    SpriteWithHue* first = SpriteWithHue::create("red.png");
    SpriteWithHue* second = SpriteWithHue::create("red.png");
    EXPECT_FLOAT_EQ(first->getHue(), 0.0f);
    first->setHue(1.25f);
    EXPECT_FLOAT_EQ(first->getHue(), 1.25f);
    ASSERT_NE(engine::GLProgramCache::getInstance()->getGLProgram("hue_program"), nullptr);
    // Because the program is shared, the hue has to be held per sprite and not in the program.
    EXPECT_EQ(first->getGLProgramState()->getGLProgram(),
              second->getGLProgramState()->getGLProgram());
}

TEST_F(SpriteWithHueTest, EveryInitialisationDrawsThroughTheHueProgram) {
    fixtures_->png("red.png", 64, 64, 0xff0000ffu);
    engine::Layer* stage = openStage();
    engine::Texture* texture =
        engine::Director::getInstance()->getTextureCache()->addImage("red.png");
    const engine::Rect quarter(0.0f, 0.0f, 32.0f, 32.0f);
    const struct {
        const char* form;
        SpriteWithHue* sprite;
    } forms[] = {
        {"texture", SpriteWithHue::createWithTexture(texture)},
        {"texture and rectangle", SpriteWithHue::createWithTexture(texture, quarter)},
        {"frame",
         SpriteWithHue::createWithSpriteFrame(engine::SpriteFrame::create("red.png", quarter))},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        ASSERT_NE(form.sprite, nullptr);
        // Takes the previous form's sprite away, so the pixel read below can come only from the
        // one under test.
        stage->removeAllChildren();
        form.sprite->setPosition(384.0f, 512.0f);
        form.sprite->setHue(std::numbers::pi_v<float> / 2);
        stage->addChild(form.sprite);
        const render::Image frame = engine::Director::getInstance()->renderFrame();
        const render::Color turned = frame.at(384, frame.height() - 1 - 512);
        // A form that skipped the hue program would draw the plain red of 255, 0, 0 here.
        EXPECT_NEAR(turned.r, 85, 2);
        EXPECT_NEAR(turned.g, 232, 2);
        EXPECT_EQ(turned.b, 0);
    }
    // The size comes from the 32 wide rectangle, not from the 64 wide image.
    EXPECT_FLOAT_EQ(forms[1].sprite->getContentSize().width, 32.0f);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteWithHueTest, AMissingFileGivesAHueSpriteOnThePlaceholder) {
    engine::Layer* stage = openStage();
    SpriteWithHue* sprite = SpriteWithHue::create("no_such_dress.png");
    // The sprite has a texture and a program state even without its file, so setHue() and drawing
    // work as usual.
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    ASSERT_NE(sprite->getGLProgramState(), nullptr);
    sprite->setPosition(384.0f, 512.0f);
    sprite->setHue(1.0f);
    stage->addChild(sprite);
    const render::Image frame = engine::Director::getInstance()->renderFrame();
    // Visible: the placeholder is drawn, not a hole.
    EXPECT_GT(frame.at(384, frame.height() - 1 - 512).a, 0);
}

}  // namespace
}  // namespace toolkittest
