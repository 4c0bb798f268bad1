/*
 * Exercises particles first as a bare emitter driven by hand-made configs, then as scene nodes
 * loaded from plist files, and finally through the decoder for embedded images. The node tests
 * write a definition into the temporary folder, create a system from it, add it to the scene, step
 * frames, and then read the emitter or the drawn pixels. Results are repeatable because the
 * emitter tests use a constant random source and the test that compares runs sets the seed before
 * each one.
 */
#include "platform/engine/particle_system.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "node_kinds_fixture.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/particle_system_texture.h"
#include "platform/engine/random.h"
#include "platform/engine/texture.h"

namespace engine {
namespace {

// A definition with every field; `overrides` replace fields (numbers as <real>).
std::string particleDefinition(const std::map<std::string, std::string>& overrides = {}) {
    // Values are bare text here, and the loop below chooses the element. With no emission rate
    // given, it follows from count and lifespan: 50 particles over 1 s is 50 per second.
    std::map<std::string, std::string> fields{
        {"maxParticles", "50"},
        {"duration", "-1"},
        {"emitterType", "0"},
        {"angle", "90"},
        {"angleVariance", "20"},
        {"particleLifespan", "1"},
        {"particleLifespanVariance", "0.2"},
        {"startParticleSize", "6"},
        {"startParticleSizeVariance", "1"},
        {"finishParticleSize", "2"},
        {"speed", "40"},
        {"speedVariance", "10"},
        {"gravityx", "0"},
        {"gravityy", "-20"},
        {"sourcePositionVariancex", "5"},
        {"sourcePositionVariancey", "5"},
        {"startColorRed", "1"},
        {"startColorGreen", "1"},
        {"startColorBlue", "1"},
        {"startColorAlpha", "1"},
        {"finishColorAlpha", "1"},
        {"blendFuncSource", "770"},
        {"blendFuncDestination", "771"},
    };
    for (const auto& [key, value] : overrides) fields[key] = value;
    std::string text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : fields) {
        // Only these two keys are written as strings. A new text field has to be added here, or it
        // would go out as a real number.
        if (key == "textureFileName" || key == "textureImageData") {
            text += "<key>" + key + "</key><string>" + value + "</string>\n";
        } else {
            text += "<key>" + key + "</key><real>" + value + "</real>\n";
        }
    }
    return text + "</dict></plist>\n";
}

// Emitter runs with no randomness at all.
ParticleEmitter::RandomSource noVariance() {
    return [] { return 0.0f; };
}

// At 10 per second and 10 s of life the emitter would settle at 100 particles, which is also its
// capacity. The count checks below rely on these numbers, and a test lowers one of them to bring
// out a single limit.
ParticleSystemConfig steadyConfig() {
    ParticleSystemConfig config;
    config.maxParticles = 100;
    config.emissionRate = 10;
    config.lifespan = 10;
    config.startSize = 4;
    config.finishSize = 4;
    config.startColor = {1, 1, 1, 1};
    config.finishColor = {1, 1, 1, 1};
    return config;
}

TEST(ParticleEmitter, EmitsAtItsRateUpToItsCapacityUntilStopped) {
    ParticleSystemConfig config = steadyConfig();
    config.maxParticles = 8;
    ParticleEmitter emitter(config, noVariance());
    for (int i = 0; i < 60; ++i) emitter.update(1.0f / 60);  // 1 s at 10 per second
    EXPECT_GE(emitter.getParticleCount(), 8u);
    EXPECT_LE(emitter.getParticleCount(), 8u);  // capped
    emitter.stop();
    EXPECT_FALSE(emitter.isActive());
    // These 9 s bring the total to 10 s, just before the first particle dies. All eight are born
    // within the first second, so the 2 s that follow outlast the youngest, and a stopped emitter
    // without particles counts as finished.
    for (int i = 0; i < 60 * 9; ++i) emitter.update(1.0f / 60);
    EXPECT_EQ(emitter.getParticleCount(), 8u);  // they live out their 10 s
    for (int i = 0; i < 60 * 2; ++i) emitter.update(1.0f / 60);
    EXPECT_TRUE(emitter.isFinished());
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    for (int i = 0; i < 30; ++i) emitter.update(1.0f / 60);
    // Half a second at 10 per second is 5, but the summed steps may fall just short of the fifth
    // birth.
    EXPECT_GE(emitter.getParticleCount(), 4u);
    EXPECT_LE(emitter.getParticleCount(), 5u);
}

TEST(ParticleEmitter, DurationEndsEmissionAndZeroTimeStepsChangeNothing) {
    ParticleSystemConfig config = steadyConfig();
    config.duration = 0.5f;
    ParticleEmitter emitter(config, noVariance());
    emitter.update(0);
    emitter.update(-1);
    EXPECT_EQ(emitter.getParticleCount(), 0u);
    EXPECT_TRUE(emitter.isActive());
    // Runs for 2 s, yet only the first 0.5 s emits, giving about 5 particles. With a life of 10 s
    // none has died, so the count measures emission alone.
    for (int i = 0; i < 120; ++i) emitter.update(1.0f / 60);
    EXPECT_FALSE(emitter.isActive());
    EXPECT_GE(emitter.getParticleCount(), 4u);
    EXPECT_LE(emitter.getParticleCount(), 6u);
}

TEST(ParticleEmitter, MovesColoursAndSizesParticlesOverTheirLives) {
    ParticleSystemConfig gravity = steadyConfig();
    gravity.maxParticles = 1;
    // At this rate the first step of 1/64 s is already due more than 15 particles, so the single
    // slot is filled at once and the particle's age is known exactly.
    gravity.emissionRate = 1000;
    gravity.lifespan = 1;
    gravity.speed = 100;
    gravity.angle = 0;
    gravity.gravityY = -100;
    gravity.startSize = 10;
    gravity.finishSize = 0;
    gravity.startColor = {1, 0, 0, 1};
    gravity.finishColor = {0, 0, 1, 0};
    ParticleEmitter falling(gravity, noVariance());
    const float dt = 1.0f / 64;
    for (int i = 0; i < 32; ++i) falling.update(dt);
    ASSERT_EQ(falling.getParticleCount(), 1u);
    const Particle& p = falling.particles().front();
    const float alive = 32 * dt;  // born in the first step and moved in it
    EXPECT_NEAR(p.pos.x, 100 * alive, 1e-3);
    // Velocity changes before position in each step, so the fall is the sum 1 + 2 + ... + 32 = 528
    // steps of 100 * dt * dt, or about -12.89. Moving first and accelerating afterwards would give
    // about -12.11 and fail.
    EXPECT_NEAR(p.pos.y, -100 * dt * dt * 32 * 33 / 2, 1e-3);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.size, 5, 1e-3);

    ParticleSystemConfig radius = steadyConfig();
    radius.maxParticles = 1;
    radius.emissionRate = 1000;
    radius.emitterMode = ParticleSystemConfig::EmitterMode::Radius;
    radius.maxRadius = 50;
    // The marker keeps the radius at 50 for the whole life, so only the angle changes: 90 degrees
    // per second over 64 steps of 1/64 s.
    radius.minRadius = ParticleSystemConfig::kStartRadiusEqualToEndRadius;
    radius.rotatePerSecond = 90;
    ParticleEmitter circling(radius, noVariance());
    for (int i = 0; i < 64; ++i) circling.update(dt);
    const Particle& q = circling.particles().front();
    EXPECT_NEAR(q.pos.length(), 50, 1e-3);
    EXPECT_NEAR(q.pos.x, 0, 1e-2);  // a quarter turn from (-50, 0)
    EXPECT_NEAR(q.pos.y, -50, 1e-2);
}

class ParticleSystemTest : public node_kinds_test::NodeKindsTest {
  protected:
    // Positions are copied out before the system is removed, since removal may end its life.
    // Removing it also stops it from drawing on the shared random numbers during the next run.
    std::vector<Vec2> positionsAfter(const std::string& file, int frameCount) {
        ParticleSystem* system = ParticleSystemQuad::create(file);
        scene_->addChild(system);
        frames(frameCount);
        std::vector<Vec2> positions;
        for (const Particle& p : system->getEmitter().particles()) positions.push_back(p.pos);
        system->removeFromParent();
        return positions;
    }
};

TEST_F(ParticleSystemTest, EmissionIsTheSameUnderTheSameSeed) {
    const std::string file = writeText("sparks.plist", particleDefinition());
    setRandomSeed(42);
    const std::vector<Vec2> first = positionsAfter(file, 30);
    setRandomSeed(42);
    const std::vector<Vec2> second = positionsAfter(file, 30);
    setRandomSeed(43);
    const std::vector<Vec2> other = positionsAfter(file, 30);
    // About 25 births are expected in half a second. The check keeps two empty lists from passing
    // as equal runs.
    ASSERT_GT(first.size(), 10u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST_F(ParticleSystemTest, StartsAtOnceAndStopsAndRestartsOnRequest) {
    ParticleSystem* system = ParticleSystemQuad::create(writeText("a.plist", particleDefinition()));
    ASSERT_TRUE(system->isLoaded());
    EXPECT_EQ(system->getTotalParticles(), 50);
    EXPECT_TRUE(system->isActive());
    scene_->addChild(system);
    // Stopped before the first frame, so nothing has been emitted and the later count can only
    // come from the reset.
    system->stopSystem();
    frames(30);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    frames(30);
    EXPECT_GT(system->getParticleCount(), 0u);
    // Emits for a set time when asked.
    system->setDuration(0.5f);
    system->resetSystem();
    frames(40);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, MissingOrMalformedDefinitionsAreReportedOnceAndStillShowSomething) {
    // This file fails while parsing, the next one parses but is refused for its blend factor, and
    // the absent one cannot be read at all. All three must yield a working fallback, with isLoaded
    // telling it from a real system.
    writeText("broken.plist", "<plist><dict><key>maxParticles</key>");
    writeText("wrong.plist", particleDefinition({{"blendFuncSource", "5"}}));
    for (const char* file : {"absent.plist", "broken.plist", "wrong.plist"}) {
        ParticleSystem* first = ParticleSystemQuad::create(file);
        ParticleSystem* second = ParticleSystemQuad::create(file);
        ASSERT_NE(first, nullptr) << file;
        ASSERT_NE(second, nullptr) << file;
        EXPECT_FALSE(first->isLoaded()) << file;
        const std::vector<std::string>& reported = getReportedAssets();
        // Checked after two creations of the same file, so a repeated failure must not add a
        // second entry.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), file), 1) << file;
        first->setPosition(50, 50);
        scene_->addChild(first);
        frames(30);
        EXPECT_GT(first->getParticleCount(), 0u) << file;
        const render::Image image = drawn(first, 100, 100);
        bool drawnAnything = false;
        for (int y = 0; y < image.height(); ++y) {
            drawnAnything |= std::any_of(image.row(y), image.row(y) + image.width(),
                                         [](const render::Color& c) { return c.a > 0; });
        }
        EXPECT_TRUE(drawnAnything) << file;
    }
}

TEST_F(ParticleSystemTest, ATextureNameTheFileSystemRefusesGivesItsPlaceholder) {
    std::string deep;
    for (int i = 0; i < 1500; ++i) deep += "d/";
    // The first name is a single component of 304 characters, beyond the 255 that common file
    // systems allow; the second is a path of over 3000 characters. Either way the definition
    // itself counts as loaded and only the texture is replaced.
    for (const std::string& name : {std::string(300, 't') + ".png", deep + "t.png"}) {
        SCOPED_TRACE(name.size());
        const std::string file =
            writeText("long.plist", particleDefinition({{"textureFileName", name}}));
        ParticleSystem* system = ParticleSystemQuad::create(file);
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->isLoaded());
        ASSERT_NE(system->getTexture(), nullptr);
        EXPECT_TRUE(system->getTexture()->isPlaceholder());
        const std::vector<std::string>& reported = getReportedAssets();
        EXPECT_EQ(std::count(reported.begin(), reported.end(), name), 1);
        scene_->addChild(system);
        frames(10);
        drawn(system, 50, 50);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereBornWhileGroupedOnesFollow) {
    // Particles neither move nor spread, and the finish size of -1 keeps them at size 4, so a
    // pixel test at one point is enough. The long life ensures they are still there when the
    // system has moved.
    const std::string file =
        writeText("still.plist", particleDefinition({{"speed", "0"},
                                                     {"speedVariance", "0"},
                                                     {"gravityy", "0"},
                                                     {"sourcePositionVariancex", "0"},
                                                     {"sourcePositionVariancey", "0"},
                                                     {"particleLifespan", "100"},
                                                     {"emissionRate", "100"},
                                                     {"startParticleSize", "4"},
                                                     {"startParticleSizeVariance", "0"},
                                                     {"finishParticleSize", "-1"}}));
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Grouped}) {
        ParticleSystem* system = ParticleSystemQuad::create(file);
        system->setPositionType(type);
        system->setPosition(20, 20);
        scene_->addChild(system);
        frames(10);
        // Emission must end before the move; otherwise a free system would give birth at x = 60
        // too and the second pixel check would fail.
        system->stopSystem();
        system->setPosition(60, 20);
        frames(1);
        const render::Image image = drawn(scene_, 80, 40);
        const bool free = type == ParticleSystem::PositionType::Free;
        EXPECT_EQ(pixel(image, 20, 20).a > 0, free);
        EXPECT_EQ(pixel(image, 60, 20).a > 0, !free);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RemovesItselfWhenFinishedIfAsked) {
    // Emission ends at 0.1 s and a life lasts at most 0.2 + 0.2 s with the default variance. Ten
    // frames, about 0.17 s, fall within that span, and the 60 after them go well past it.
    ParticleSystem* system = ParticleSystemQuad::create(writeText(
        "burst.plist", particleDefinition({{"duration", "0.1"}, {"particleLifespan", "0.2"}})));
    system->setAutoRemoveOnFinish(true);
    // Keeps the system readable after it has removed itself; the release at the end balances this.
    system->retain();
    scene_->addChild(system);
    frames(10);
    EXPECT_EQ(system->getParent(), scene_);
    frames(60);
    EXPECT_EQ(system->getParent(), nullptr);
    system->release();
}

// Packs up to three bytes into 24 bits and writes them as four 6-bit digits. Missing bytes count
// as zero and their digits become '=': the five bytes 1 to 5 give "AQIDBAU=".
std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned chunk = bytes[i] << 16;
        if (i + 1 < bytes.size()) chunk |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out += digits[(chunk >> 18) & 63];
        out += digits[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return out;
}

TEST_F(ParticleSystemTest, UsesTheTextureBesideTheDefinitionOrTheEmbeddedOne) {
    std::filesystem::create_directories(folder_ / "fx");
    writePicture("fx/dot.png", 3, 3, {0, 255, 0, 255});
    // The definition names just "dot.png" although the picture lies in the subfolder, so the name
    // has to be resolved beside the plist.
    ParticleSystem* beside = ParticleSystemQuad::create(
        writeText("fx/dots.plist", particleDefinition({{"textureFileName", "dot.png"}})));
    ASSERT_NE(beside->getTexture(), nullptr);
    EXPECT_FALSE(beside->getTexture()->isPlaceholder());
    EXPECT_EQ(beside->getTexture()->getPixelsWide(), 3);

    render::Image picture(2, 2, render::Color{0, 0, 255, 255});
    // One clear corner makes the picture asymmetric, so a flipped or mirrored decode would not
    // compare equal.
    picture.at(1, 1) = render::kTransparent;
    writePicture("embedded_source.png", picture);
    std::ifstream in(folder_ / "embedded_source.png", std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), {}};
    // Sized for the worst case. The compress call then sets the real length, and the buffer is cut
    // to it so that unused bytes are not encoded as well.
    std::vector<unsigned char> packed(compressBound(png.size()));
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress2(packed.data(), &packedSize, png.data(), png.size(), 9), Z_OK);
    packed.resize(packedSize);

    std::optional<render::Image> decoded = decodeEmbeddedParticleImage(base64(packed));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, picture);
    EXPECT_TRUE(decodeEmbeddedParticleImage(base64(png)));  // plain PNG data
    EXPECT_FALSE(decodeEmbeddedParticleImage("not base64 !"));
    // Valid base64, but the bytes are neither compressed data nor a picture, so a later stage has
    // to reject them.
    EXPECT_FALSE(decodeEmbeddedParticleImage(base64({1, 2, 3, 4, 5})));

    ParticleSystem* embedded = ParticleSystemQuad::create(
        writeText("inline.plist", particleDefinition({{"textureImageData", base64(packed)}})));
    ASSERT_NE(embedded->getTexture(), nullptr);
    EXPECT_EQ(embedded->getTexture()->getImage(), picture);
}

}  // namespace
}  // namespace engine
