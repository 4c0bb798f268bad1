/*
 * These tests follow a picture from its file through the texture cache to a sprite's size, pixels
 * and reports. They also cover the neighbouring caches for sprite frames and GL programs. Objects
 * are made through static create functions and live by reference counts, so several tests run a
 * frame before purging, to leave the cache as the last holder of what no node uses. Picture files
 * are written by the test itself before they are loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/gl_program.h"
#include "platform/engine/picture_decode.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture.h"
#include "platform/engine/texture_cache.h"
#include "platform/render/placeholder.h"

namespace engine_test {
namespace {

using engine::Size;
using engine::Sprite;

class TextureSpriteTest : public EngineTest {
  protected:
    engine::TextureCache* cache() { return director()->getTextureCache(); }
};

TEST_F(TextureSpriteTest, ASpriteTakesItsSizeFromThePngHeaderAndFollowsNewImages) {
    Sprite* sprite = Sprite::create(writePicture("Mainscreen_soundON.png", 120, 64));
    EXPECT_EQ(sprite->getContentSize(), Size(120, 64));
    EXPECT_EQ(sprite->getFileName(), "Mainscreen_soundON.png");
    sprite->setTexture(writePicture("Mainscreen_soundOFF.png", 30, 40));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 40));
    EXPECT_EQ(sprite->getFileName(), "Mainscreen_soundOFF.png");
}

TEST_F(TextureSpriteTest, AnImagelessSpriteHasNoSizeAndNoHit) {
    Sprite* sprite = Sprite::create();
    // The sprite stands on the very point that is tested. An empty box must not contain even its
    // own position, while the same point hits once a 10 x 10 picture is set.
    sprite->setPosition(10000, 10000);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_FALSE(sprite->getBoundingBox().containsPoint(engine::Vec2(10000, 10000)));
    sprite->setTexture(writePicture("more.png", 10, 10));
    EXPECT_TRUE(sprite->getBoundingBox().containsPoint(engine::Vec2(10000, 10000)));
}

TEST_F(TextureSpriteTest, MissingAndDamagedImagesStandInAsPlaceholdersReportedOnce) {
    writeFile("broken.png", "not a png at all");
    // Just the eight signature bytes of a PNG, with no header behind them to give a size.
    writeFile("truncated.png", std::string("\x89PNG\r\n\x1a\n", 8));
    for (const char* name : {"missing.png", "broken.png", "truncated.png"}) {
        SCOPED_TRACE(name);
        Sprite* first = Sprite::create(name);
        // A second sprite asks for the same bad file, yet the report list below holds each name
        // once, in the order of first request.
        Sprite* second = Sprite::create(name);
        EXPECT_TRUE(first->getTexture()->isPlaceholder());
        EXPECT_EQ(first->getContentSize(),
                  Size(render::kPlaceholderSize, render::kPlaceholderSize));
        EXPECT_EQ(first->getTexture()->getImage().width(), render::kPlaceholderSize);
        EXPECT_EQ(second->getFileName(), name);
    }
    EXPECT_EQ(engine::getReportedAssets(),
              (std::vector<std::string>{"missing.png", "broken.png", "truncated.png"}));
}

// Pixels decode beside the frames from the sprite's creation on. They are taken in when first
// used, unasked at the end of the last frame they may take; a picture cut short behind a valid
// header is reported at the end of that frame, used or not, and also when its texture has gone.
TEST_F(TextureSpriteTest, PixelsAreTakenInWhenUsedOrDueAndAPictureCutShortIsReportedWhenDue) {
    writePicture("good.png", 20, 10);
    writePicture("later.png", 6, 6);
    for (const char* name : {"cut.png", "gone.png"}) {
        const std::filesystem::path path = folder_ / writePicture(name, 40, 30);
        // Half of the file is kept: the header at the front still gives 40 x 30, but the pixel
        // data ends early.
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    }
    Sprite* good = Sprite::create("good.png");
    Sprite* later = Sprite::create("later.png");
    Sprite* cut = Sprite::create("cut.png");
    Sprite::create("gone.png");  // never added: its texture goes with the cache's hold below
    scene_->addChild(good);
    scene_->addChild(later);
    scene_->addChild(cut);
    EXPECT_EQ(cut->getContentSize(), Size(40, 30));
    EXPECT_FALSE(good->getTexture()->isLoaded());
    // Reading the image is what takes the pixels in: isLoaded() is false before this call and true
    // after it, with no frame run.
    EXPECT_EQ(good->getTexture()->getImage().at(3, 3), (render::Color{200, 0, 0, 255}));
    EXPECT_TRUE(good->getTexture()->isLoaded());
    // The damage is already known here, on first use, but the report list must stay empty until
    // the picture is due.
    EXPECT_TRUE(cut->getTexture()->isPlaceholder());
    frames(1);
    // The frame before this lets go of the sprite that was never added, so the cache is the last
    // holder of its texture and the purge can drop it.
    cache()->removeUnusedTextures();
    ASSERT_EQ(cache()->getTextureForKey("gone.png"), nullptr);
    // With the frame above, this makes kFramesToDecode - 1 frames, one short of the limit. The
    // single frame further down is the last one allowed, and there the unused picture loads and
    // both reports appear.
    frames(static_cast<int>(engine::PictureDecode::kFramesToDecode) - 2);
    EXPECT_TRUE(engine::getAssetReports().empty()) << "reports come when due, used or not";
    EXPECT_FALSE(later->getTexture()->isLoaded());
    frames(1);
    EXPECT_TRUE(later->getTexture()->isLoaded());
    std::vector<std::string> reports;
    for (const engine::AssetReport& report : engine::getAssetReports()) {
        reports.push_back(engine::describe(report));
    }
    EXPECT_EQ(reports,
              (std::vector<std::string>{"malformed cut.png (PNG pixels could not be decoded)",
                                        "malformed gone.png (PNG pixels could not be decoded)"}));
    EXPECT_EQ(cut->getContentSize(), Size(40, 30));
    EXPECT_EQ(cut->getTexture()->getImage().width(), 40);
}

TEST_F(TextureSpriteTest, PurgingTheCacheNeverInvalidatesATextureALiveNodeShows) {
    Sprite* held = Sprite::create(writePicture("hand.png", 8, 8));
    // Both sprites show one and the same texture object, so the cache counts it once; unused.png
    // makes the second entry.
    Sprite* twin = Sprite::createWithTexture(held->getTexture());
    scene_->addChild(held);
    scene_->addChild(twin);
    Sprite::create(writePicture("unused.png", 4, 4));
    frames(1);
    EXPECT_EQ(cache()->getTextureCount(), 2u);

    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getCachedFileNames(), std::vector<std::string>{"hand.png"});

    // Unlike the purge of unused textures, this empties the cache even of textures in use. The
    // sprites' own references keep theirs alive, and its pixels can still be read.
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(twin->getTexture(), held->getTexture());
    EXPECT_EQ(held->getTexture()->getImage().width(), 8);
    // The cache has forgotten the name, so loading it again gives a different texture object from
    // the one the old sprites still share.
    EXPECT_NE(Sprite::create("hand.png")->getTexture(), held->getTexture())
        << "a later load makes a new cache entry";
}

TEST_F(TextureSpriteTest, UnusedSpriteFramesAreDroppedAndUsedOnesKept) {
    auto* frameCache = engine::SpriteFrameCache::getInstance();
    auto* kept =
        engine::SpriteFrame::create(writePicture("sheet.png", 64, 32), engine::Rect(32, 0, 32, 32));
    frameCache->addSpriteFrame(kept, "right");
    frameCache->addSpriteFrame(engine::SpriteFrame::create("sheet.png", engine::Rect(0, 0, 32, 32)),
                               "left");
    // This extra reference marks the frame as used when the purge looks at it; the release at the
    // end of the test balances it. The other frame has no holder but the cache by then.
    kept->retain();
    frames(1);
    frameCache->removeUnusedSpriteFrames();
    EXPECT_TRUE(frameCache->isSpriteFrameInCache("right"));
    EXPECT_FALSE(frameCache->isSpriteFrameInCache("left"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("right");
    ASSERT_NE(sprite, nullptr);
    // The size comes from the frame's rectangle, 32 x 32 at x = 32, and not from the 64 x 32
    // sheet.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_EQ(sprite->getTextureRect().origin.x, 32);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent"), nullptr);
    kept->release();
}

TEST_F(TextureSpriteTest, ProgramsAreSharedByNameAndStatesHoldTheirOwnUniforms) {
    auto* programs = engine::GLProgramCache::getInstance();
    EXPECT_EQ(programs->getGLProgram("hue_program"), nullptr);
    // A program is made from a function that takes the uniforms and returns the function run per
    // fragment. This one passes the texture sample through unchanged.
    auto* program = engine::GLProgram::create("hue_program", [](const render::Uniforms&) {
        return [](const render::FragmentInput& in) { return in.sample; };
    });
    programs->addGLProgram(program, "hue_program");
    EXPECT_EQ(programs->getGLProgram("hue_program"), program);

    Sprite* sprite = Sprite::create(writePicture("dress.png", 4, 4));
    sprite->setGLProgramState(engine::GLProgramState::create(program));
    auto* state = sprite->getGLProgramState();
    state->setUniformFloat("u_alpha", 0.5f);
    render::Mat3 stored;
    stored.m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The callback captures the matrix by reference and is registered before the matrix changes.
    // The 40 written afterwards shows up in the draw, so the callback runs when uniforms are
    // gathered and not when it is set.
    state->setUniformCallback("u_hue", [&stored](engine::GLProgram*, render::Uniforms& u) {
        u.setMat3("u_hue", stored);
    });
    stored.m[3] = 40;
    render::Uniforms drawn = state->uniformsForDraw();
    EXPECT_FLOAT_EQ(drawn.getFloat("u_alpha"), 0.5f);
    // Element 3 is row 0 of column 1, since 1 * 3 + 0 = 3 when columns are stored one after
    // another.
    EXPECT_FLOAT_EQ(drawn.getMat3("u_hue").at(0, 1), 40) << "column by column, read at draw time";
    // What a callback writes goes into the set returned for the draw and does not stay in the
    // state's stored uniforms.
    EXPECT_FALSE(state->getUniforms().hasMat3("u_hue"));
}

}  // namespace
}  // namespace engine_test
