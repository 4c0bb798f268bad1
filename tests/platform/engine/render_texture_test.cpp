#include "platform/engine/render_texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "node_kinds_fixture.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_saves.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"

namespace engine {
namespace {

constexpr render::Color kRed{255, 0, 0, 255};
constexpr render::Color kGreen{0, 255, 0, 255};
constexpr render::Color kBlue{0, 0, 255, 255};

class RenderTextureTest : public node_kinds_test::NodeKindsTest {
  protected:
    // A sprite of the file with its bottom-left corner at (x, y).
    Sprite* placed(const std::string& file, float x, float y) {
        Sprite* sprite = Sprite::create(file);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        return sprite;
    }

    // 4 x 4: red top half, green bottom half, to tell up from down.
    std::string twoToneFile() {
        render::Image image(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) image.at(x, y) = y < 2 ? kRed : kGreen;
        }
        return writePicture("two_tone.png", image);
    }
};

TEST_F(RenderTextureTest, DrawsNodesAtTheirOwnPositionsAndKeepsTheBottomRowFirst) {
    RenderTexture* target = RenderTexture::create(20, 10);
    ASSERT_NE(target, nullptr);
    Node* parent = Node::create();
    parent->setPosition(100, 100);  // ignored: nodes draw at their own position
    Sprite* square = placed(writePicture("red.png", 5, 5, kRed), 2, 1);
    parent->addChild(square);

    target->beginWithClear(0, 0, 1, 1);
    EXPECT_TRUE(target->isDrawing());
    EXPECT_NE(target->getCanvas(), nullptr);
    target->visitNode(square);
    target->end();
    EXPECT_EQ(target->getCanvas(), nullptr);

    const render::Image upright = target->newImage();
    EXPECT_EQ(pixel(upright, 3, 2), kRed);
    EXPECT_EQ(pixel(upright, 3, 7), kBlue);
    EXPECT_EQ(pixel(upright, 10, 2), kBlue);
    // Stored as a frame buffer stores it: row 0 of the texture is the bottom of the picture.
    EXPECT_EQ(target->getTexture()->getImage().at(3, 2), kRed);
    EXPECT_TRUE(target->getSprite()->isFlippedY());

    // Drawing outside begin/end changes nothing.
    Sprite* late = placed("red.png", 10, 5);
    target->visitNode(late);
    EXPECT_EQ(target->newImage(), upright);
}

bool recordedAsWritten(const std::string& path) {
    const std::vector<std::string> written = FileUtils::getInstance()->getWrittenFiles();
    return std::find(written.begin(), written.end(), path) != written.end();
}

bool logged(const std::string& line) {
    const std::vector<std::string> lines = getLogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(RenderTextureTest, SavedPictureReadsBackTheRightWayUp) {
    RenderTexture* target = RenderTexture::create(4, 4);
    scene_->addChild(target);  // kept across the frames the saves take
    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(placed(twoToneFile(), 0, 0));
    target->end();

    ASSERT_TRUE(target->saveToFile("saved.png"));
    const std::string path = (folder_ / "saved.png").string();
    frames(static_cast<int>(PictureSaves::kFramesToFinish));
    std::optional<render::Image> back = render::loadPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, target->newImage());
    EXPECT_EQ(back->at(0, 0), kRed);
    EXPECT_EQ(back->at(0, 3), kGreen);
    EXPECT_TRUE(recordedAsWritten(path));

    // Without alpha the picture is opaque.
    RenderTexture* clearTarget = RenderTexture::create(3, 3);
    scene_->addChild(clearTarget);
    clearTarget->clear(0, 0, 0, 0);
    ASSERT_TRUE(clearTarget->saveToFile("opaque.png", RenderTexture::ImageFormat::PNG, false));
    frames(static_cast<int>(PictureSaves::kFramesToFinish));
    std::optional<render::Image> opaque = render::loadPng((folder_ / "opaque.png").string());
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->at(1, 1), (render::Color{0, 0, 0, 255}));
}

// The frame that saves only hands the picture over: the file is taken in (recorded and logged)
// a fixed number of frames later, and a load of it meanwhile shows the new picture at once,
// also over an older file of the same name.
TEST_F(RenderTextureTest, SavingFinishesAFixedNumberOfFramesLaterAndLoadsSeeTheNewPicture) {
    const std::string path = (folder_ / "capture.png").string();
    RenderTexture* target = RenderTexture::create(4, 4);
    scene_->addChild(target);
    for (const render::Color colour : {kRed, kBlue}) {
        target->clear(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1);
        ASSERT_TRUE(target->saveToFile("capture.png"));
        Sprite* loaded = Sprite::create(path);
        EXPECT_EQ(loaded->getContentSize(), Size(4, 4));
        EXPECT_EQ(loaded->getTexture()->getImage().at(1, 1), colour);
        frames(static_cast<int>(PictureSaves::kFramesToFinish) - 1);
        EXPECT_FALSE(logged("RenderTexture: saved \"" + path + "\""));
        frames(1);
        EXPECT_TRUE(logged("RenderTexture: saved \"" + path + "\""));
        EXPECT_TRUE(recordedAsWritten(path));
        EXPECT_EQ(render::loadPng(path)->at(1, 1), colour);
        clearLog();
    }

    // A file that cannot be written as things stand now (no folder, or a folder in its place)
    // is refused at once; one that fails while being written is logged when it falls due.
    std::filesystem::create_directory(folder_ / "taken.png");
    for (const std::string name : {"no_such_folder/capture.png", "taken.png"}) {
        const std::string refused = (folder_ / name).string();
        EXPECT_FALSE(target->saveToFile(name)) << name;
        EXPECT_TRUE(logged("RenderTexture: could not write \"" + refused + "\"")) << name;
    }
    const std::string gone = (folder_ / "gone" / "capture.png").string();
    std::vector<bool> outcomes;
    PictureSaves::instance().save(gone, target->newImage(),
                                  Director::getInstance()->getTotalFrames(),
                                  [&outcomes](bool written) { outcomes.push_back(written); });
    ASSERT_TRUE(target->saveToFile("told.png", RenderTexture::ImageFormat::PNG, true,
                                   [&outcomes](bool written) { outcomes.push_back(written); }));
    frames(static_cast<int>(PictureSaves::kFramesToFinish) - 1);
    EXPECT_TRUE(outcomes.empty()) << "the outcome is heard when it is taken in";
    frames(1);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(logged("RenderTexture: could not write \"" + gone + "\""));
    EXPECT_FALSE(recordedAsWritten(gone));
    EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST_F(RenderTextureTest, SavesOnlyInsideTheWritableFolder) {
    RenderTexture* target = RenderTexture::create(2, 2);
    const std::string inside = (folder_ / "inside.png").string();
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"plain.png", true},
        {inside, true},
        {"", false},
        {"../escape.png", false},
        {"a/../../escape.png", false},
        {"/tmp/elsewhere_node_kinds.png", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(target->saveToFile(c.name), c.accepted) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "escape.png"));
}

TEST_F(RenderTextureTest, OneRenderTextureDrawsIntoAnotherUpright) {
    RenderTexture* source = RenderTexture::create(4, 4);
    source->beginWithClear(0, 0, 0, 0);
    source->visitNode(placed(twoToneFile(), 0, 0));
    source->end();
    // The display sprite is centred on the node.
    source->setPosition(6, 6);

    RenderTexture* target = RenderTexture::create(12, 12);
    target->beginWithClear(0, 0, 1, 1);
    target->visitNode(source);
    target->end();
    const render::Image image = target->newImage();
    EXPECT_EQ(pixel(image, 5, 7), kRed);
    EXPECT_EQ(pixel(image, 5, 4), kGreen);
    EXPECT_EQ(pixel(image, 1, 1), kBlue);

    // Shown in a scene, the picture stands upright too.
    const render::Image shown = drawn(source, 12, 12);
    EXPECT_EQ(pixel(shown, 6, 7), kRed);
    EXPECT_EQ(pixel(shown, 6, 4), kGreen);

    // A sprite put on the texture by the game is flipped as on a frame-buffer texture.
    Sprite* onTexture = Sprite::createWithTexture(source->getTexture());
    onTexture->setFlippedY(true);
    onTexture->setAnchorPoint({0, 0});
    const render::Image again = drawn(onTexture, 4, 4);
    EXPECT_EQ(pixel(again, 1, 3), kRed);
    EXPECT_EQ(pixel(again, 1, 0), kGreen);
}

TEST_F(RenderTextureTest, AlphaOnlyMaskCutsWhatWasDrawnBeforeIt) {
    RenderTexture* target = RenderTexture::create(10, 4);
    const std::string red = writePicture("red10.png", 10, 4, kRed);
    Sprite* mask = placed(writePicture("mask.png", 5, 4, {255, 255, 255, 255}), 0, 0);
    mask->setBlendFunc({render::BlendFactor::Zero, render::BlendFactor::OneMinusSrcAlpha});

    target->beginWithClear(0, 0, 0, 0);
    target->visitNode(placed(red, 0, 0));
    target->getCanvas()->setColorMask(false, false, false, true);
    target->visitNode(mask);
    target->getCanvas()->setColorMask(true, true, true, true);
    target->end();

    const render::Image image = target->newImage();
    EXPECT_EQ(pixel(image, 2, 2).a, 0);   // cut away
    EXPECT_EQ(pixel(image, 7, 2), kRed);  // outside the mask keeps its colour
}

TEST_F(RenderTextureTest, CapturesTheRunningScene) {
    scene_->addChild(placed(writePicture("green.png", 768, 512, kGreen), 0, 0));
    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* capture =
        RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    capture->beginWithClear(0, 0, 0, 1);
    capture->visitNode(Director::getInstance()->getRunningScene());
    capture->end();
    const render::Image image = capture->newImage(false);
    EXPECT_EQ(pixel(image, 10, 10), kGreen);
    EXPECT_EQ(pixel(image, 10, 900), (render::Color{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, RefusesSizesItCannotHold) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_EQ(RenderTexture::create(RenderTexture::kMaxSide + 1, 10), nullptr);
}

}  // namespace
}  // namespace engine
