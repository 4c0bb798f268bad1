/*
 * Checks that a mask node draws its two objects into a texture, makes the texels under opaque mask
 * pixels transparent, and changes that texture only when mask() is called. A test places sprites,
 * hands them to createMaskForObject, puts the node on a stage, calls mask() and then reads single
 * pixels back through pixel(). The sprites must stand at their final positions before mask() runs,
 * because a later move does not reach the texture until the next call.
 */
#include "toolkit/mask_for_nail.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

class MaskForNailTest : public ToolkitTest {
  protected:
    // A fully transparent expectation compares alpha alone, so it ignores the other three
    // channels; otherwise all four must match.
    static void expectShown(render::Color actual, render::Color expected) {
        if (expected.a == 0) {
            EXPECT_EQ(actual.a, 0);
        } else {
            EXPECT_EQ(actual, expected);
        }
    }
    // The masked texture's pixel at a window point (the image has row 0 at the top).
    static render::Color pixel(Mask_For_Nail* node, float x, float y) {
        const render::Image image = node->maskedTexture()->newImage();
        return image.at(static_cast<int>(x), image.height() - 1 - static_cast<int>(y));
    }
};

TEST_F(MaskForNailTest, OpaqueMaskPixelsCutTheContentAndTheRestKeepsItsColours) {
    fixtures_->png("paint.png", 200, 200, 0xff0000ffu);
    fixtures_->png("dot.png", 40, 40, 0x0000ffffu);
    fixtures_->png("mask_clear.png", 100, 100, 0x00000000u);
    fixtures_->png("mask_solid.png", 100, 100, 0xffffffffu);
    fixtures_->png("mask_window.png", 768, 1024, 0xffffffffu);
    // Sprites are centred on their positions: the solid mask at 200 covers 150 to 250, so it cuts
    // (200, 200) but not (120, 200), which still lies inside the paint's 100 to 300.
    const struct {
        const char* mask;
        engine::Vec2 maskAt;
        render::Color atCentre;
        render::Color beside;
    } cases[] = {
        {"mask_clear.png", {200, 200}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"mask_solid.png", {200, 200}, {0, 0, 0, 0}, {255, 0, 0, 255}},
        {"mask_window.png", {384, 512}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    engine::Layer* stage = openStage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        engine::Sprite* paint = engine::Sprite::create("paint.png");
        paint->setPosition(200.0f, 200.0f);
        engine::Sprite* dot = engine::Sprite::create("dot.png");
        dot->setPosition(500.0f, 500.0f);
        engine::Sprite* mask = engine::Sprite::create(c.mask);
        mask->setPosition(c.maskAt);
        Mask_For_Nail* node = Mask_For_Nail::createMaskForObject(paint, dot, nullptr, mask);
        ASSERT_NE(node, nullptr);
        stage->addChild(node);
        EXPECT_EQ(node->getChildrenCount(), 1u);
        node->mask();
        // A cut texel keeps its colour bits (only alpha is written) but is fully transparent,
        // and the texture's display blend (source alpha) shows nothing of it.
        expectShown(pixel(node, 200, 200), c.atCentre);
        expectShown(pixel(node, 120, 200), c.beside);
        // Outside both objects the texture stays transparent; the second object is drawn too.
        EXPECT_EQ(pixel(node, 700, 900), (render::Color{0, 0, 0, 0}));
        // The window-sized mask cuts the second object as well, so blue is expected just in the
        // cases where the pixel beside the mask survives.
        if (c.beside.a != 0) {
            EXPECT_EQ(pixel(node, 500, 500), (render::Color{0, 0, 255, 255}));
        }
    }
}

TEST_F(MaskForNailTest, ShowsTheLastMaskCallUntilTheNextOne) {
    fixtures_->png("paint.png", 200, 200, 0xff0000ffu);
    engine::Layer* stage = openStage();
    engine::Sprite* paint = engine::Sprite::create("paint.png");
    paint->setPosition(200.0f, 200.0f);
    engine::Sprite* mask = engine::Sprite::create();
    // One sprite serves as both objects and the mask has no image, so nothing is cut and the
    // pixels depend only on where paint stood when mask() ran.
    Mask_For_Nail* node = Mask_For_Nail::createMaskForObject(paint, paint, nullptr, mask);
    stage->addChild(node);
    node->mask();
    paint->setPosition(600.0f, 600.0f);
    EXPECT_EQ(pixel(node, 200, 200), (render::Color{255, 0, 0, 255}));
    node->mask();
    // The second call starts from a cleared texture: the old place becomes transparent instead of
    // keeping a copy of the paint.
    EXPECT_EQ(pixel(node, 200, 200).a, 0);
    EXPECT_EQ(pixel(node, 600, 600), (render::Color{255, 0, 0, 255}));
}

}  // namespace
}  // namespace toolkittest
