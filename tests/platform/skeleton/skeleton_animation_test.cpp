/*
 * Runs the skeleton node from files on disk to pixels: each test writes JSON, atlas and page image
 * into a temporary folder, creates the node by file name and then queries, advances or draws it.
 * Tracks change through the node's set, add and clear calls, and updating the node moves the queue
 * on and poses its skeleton, which bounding boxes and drawing then read. Broken or absent files
 * are followed through the engine's shared list of reported assets and its log, so the engine is
 * reset around each test.
 */
#include "platform/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fixture_skeleton.h"
#include "platform/engine/asset_report.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/log.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/render/canvas.h"
#include "platform/render/png.h"

namespace skeleton {
namespace {

namespace fs = std::filesystem;

// The fixture's page: the body region is red, the glass region blue.
constexpr const char* kFixtureAtlas = R"(
girl.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
body
  rotate: false
  xy: 0, 0
  size: 32, 32
  orig: 32, 32
  offset: 0, 0
  index: -1
glass
  rotate: false
  xy: 32, 0
  size: 32, 32
  orig: 32, 32
  offset: 0, 0
  index: -1
)";

// Gives each test its own folder as the engine's search path, with helpers that write files there
// and look into the engine's shared reports and log.
class SkeletonAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::resetEngine();
        engine::setLogEcho(false);
        // mkdtemp needs a writable buffer that ends in six X characters and writes the real folder
        // name into it, so the string doubles as input and result.
        std::string pattern = (fs::temp_directory_path() / "skeleton-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        engine::FileUtils::getInstance()->setSearchPaths({folder_.string()});
    }

    void TearDown() override {
        // The engine is reset while the folder still exists, and only then are the files deleted.
        engine::resetEngine();
        fs::remove_all(folder_);
    }

    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // node tries to load it.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    // Leaving out the atlas or the page lets a test load a sound skeleton whose artwork is absent.
    void writeGirl(bool withAtlas = true, bool withPage = true) {
        write("girl.json", kFixtureSkeleton);
        if (withAtlas) {
            write("girl.atlas", kFixtureAtlas);
        }
        if (withPage) {
            render::Image page(64, 32, render::Color{255, 0, 0, 255});
            // Columns 32 to 63 are the glass region of the atlas. They are painted blue over the
            // red fill, so a pixel's colour tells which region it was drawn from.
            for (int y = 0; y < 32; ++y) {
                for (int x = 32; x < 64; ++x) {
                    page.at(x, y) = render::Color{0, 0, 255, 255};
                }
            }
            ASSERT_TRUE(render::savePng((folder_ / "girl.png").string(), page));
        }
    }

    SkeletonAnimation* girl() {
        SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("girl.json", "girl.atlas");
        // A fatal assertion would not compile here, because gtest's ASSERT macros return without a
        // value. A null node is recorded and still returned.
        EXPECT_NE(node, nullptr);
        return node;
    }

    static bool reported(const std::string& name) {
        const std::vector<std::string>& names = engine::getReportedAssets();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    static int logLinesContaining(const std::string& text) {
        std::vector<std::string> lines = engine::getLogLines();
        // Counts lines rather than occurrences, so a name repeated within one message counts once.
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    fs::path folder_;
};

TEST_F(SkeletonAnimationTest, LoadsItsFilesAndAnswersDataQueries) {
    writeGirl();
    SkeletonAnimation* node = girl();
    ASSERT_FALSE(node->isPlaceholder());
    EXPECT_TRUE(engine::getReportedAssets().empty());

    // The event at 1.5 s sets this duration, as the last translation key is already at 0.5 s.
    EXPECT_FLOAT_EQ(node->findAnimation("Laughing"), 1.5f);
    EXPECT_FLOAT_EQ(node->findAnimation("Nope"), 0);
    // Shuffle has keys at time 0 only, so it is listed with duration 0, the same number an unknown
    // name gives.
    std::vector<std::pair<std::string, float>> expected = {
        {"Idle", 1.0f}, {"Laughing", 1.5f}, {"Lipsing_1", 0.3f}, {"Shuffle", 0.0f}};
    EXPECT_EQ(node->getAnimations(), expected);

    std::vector<std::string> slotNames;
    for (const Slot* slot : node->getSlots()) {
        slotNames.push_back(slot->getName());
    }
    EXPECT_EQ(slotNames, (std::vector<std::string>{"body", "glass", "mouth"}));
    ASSERT_NE(node->findSlot("glass"), nullptr);
    EXPECT_NEAR(node->findSlot("glass")->getColor().a, 128 / 255.0f, 1e-6);
    // A loaded skeleton answers null for a slot it does not have, whereas a placeholder makes one
    // up.
    EXPECT_EQ(node->findSlot("ring2"), nullptr);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationLeavesTheTrackAndIsLoggedOnce) {
    writeGirl();
    SkeletonAnimation* node = girl();
    node->setAnimation(0, "Idle", true);
    EXPECT_EQ(node->setAnimation(0, "Dance", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "Dance", false), nullptr);
    // A negative track is refused even though the animation exists. None of the three failed calls
    // may disturb the Idle entry set first.
    EXPECT_EQ(node->setAnimation(-1, "Idle", true), nullptr);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "Idle");
    // Two calls asked for the unknown name, yet it is logged a single time.
    EXPECT_EQ(logLinesContaining("\"Dance\""), 1);
}

TEST_F(SkeletonAnimationTest, MissingFileGivesAPlaceholderThatAnswersAnyName) {
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("hart.json", "hart.atlas");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isPlaceholder());
    EXPECT_TRUE(reported("hart.json"));

    TrackEntry* entry = node->setAnimation(0, "Laughing", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->getDuration(), SkeletonAnimation::kPlaceholderDuration);
    node->addAnimation(0, "Idle", true);
    EXPECT_FLOAT_EQ(node->findAnimation("Laughing"), SkeletonAnimation::kPlaceholderDuration);
    EXPECT_EQ(logLinesContaining("\"Laughing\""), 1);
    // The placeholder lists the names it has been asked for, here Laughing and Idle.
    EXPECT_EQ(node->getAnimations().size(), 2u);

    // The same flow of time as with the art: the laugh ends, then the idle takes over.
    node->update(0.5f);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "Laughing");
    // The track has now run for 1.1 s, which is past the placeholder duration, so the queued entry
    // becomes current.
    node->update(0.6f);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "Idle");

    Slot* ring = node->findSlot("ring2");
    ASSERT_NE(ring, nullptr);
    // The slot is created by the first request and the same object is returned afterwards, so a
    // change such as the alpha below stays with it.
    EXPECT_EQ(node->findSlot("ring2"), ring);
    ring->getColor().a = 0;
    EXPECT_EQ(node->getSlots().size(), 1u);

    node->setPosition(200, 100);
    engine::Rect box = node->getBoundingBox();
    // The placeholder box is 100 wide and 200 high, centred on the node's x and standing on its y:
    // 200 - 50 = 150, and 100.
    EXPECT_EQ(box, engine::Rect(150, 100, 100, 200));

    // Drawn as a visible box in its place.
    render::Image image(64, 256, render::kBlack);
    render::Canvas canvas(image);
    node->draw(canvas, engine::AffineTransform::IDENTITY);
    // Drawing uses the transform passed in and not the node's position, so with the identity the
    // box covers x -50..50 and y 0..200. Column 10 is inside it and column 60 is outside.
    EXPECT_NE(image.at(10, 255 - 100), render::kBlack);
    EXPECT_EQ(image.at(60, 255 - 100), render::kBlack);
}

TEST_F(SkeletonAnimationTest, MalformedFileIsReportedAndTreatedAsMissing) {
    write("bad.json", R"({"bones": [{"name": "a", "parent": "ghost"}]})");
    write("bad.atlas", kFixtureAtlas);
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile("bad.json", "bad.atlas");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isPlaceholder());
    EXPECT_TRUE(reported("bad.json"));
    // The reason, which names the missing parent bone, must reach the log once.
    EXPECT_EQ(logLinesContaining("ghost"), 1);
}

TEST_F(SkeletonAnimationTest, MissingAtlasOrPageStillLoadsTheSkeleton) {
    writeGirl(false, false);
    SkeletonAnimation* node = girl();
    EXPECT_FALSE(node->isPlaceholder());
    EXPECT_TRUE(reported("girl.atlas"));
    EXPECT_FLOAT_EQ(node->findAnimation("Idle"), 1.0f);

    // The atlas appears only now, so the first node stays without one. The second node reads it
    // and then lacks just the page image.
    write("girl.atlas", kFixtureAtlas);
    SkeletonAnimation* withAtlas = girl();
    render::Image image(128, 64);
    render::Canvas canvas(image);
    node->draw(canvas, engine::AffineTransform::IDENTITY);
    withAtlas->draw(canvas, engine::AffineTransform::IDENTITY);
    EXPECT_EQ(engine::getReportedAssets().size(), 2u);  // the atlas and the page image
}

TEST_F(SkeletonAnimationTest, TrackIsEmptyWithoutEntryOrAfterItsLastNonLoopingEntry) {
    writeGirl();
    SkeletonAnimation* node = girl();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool empty;
    };
    // Laughing lasts 1.5 s, so updating by 1 leaves it playing and by 2 ends it. Queuing Idle
    // after that end makes the track count as occupied at once, before any further update.
    const Case cases[] = {
        {"no entry", [] {}, true},
        {"looping", [&] { node->setAnimation(0, "Idle", true), node->update(5); }, false},
        {"playing", [&] { node->setAnimation(0, "Laughing", false), node->update(1); }, false},
        {"ended", [&] { node->setAnimation(0, "Laughing", false), node->update(2); }, true},
        {"ended with a queued entry",
         [&] {
             node->setAnimation(0, "Laughing", false), node->update(2);
             node->addAnimation(0, "Idle", true);
         },
         false},
        {"cleared", [&] { node->setAnimation(0, "Idle", true), node->clearTracks(); }, true},
    };
    for (const Case& c : cases) {
        // The cases share one node, so each starts from cleared tracks and cannot inherit an entry
        // from the case before.
        node->clearTracks();
        c.arrange();
        EXPECT_EQ(isTrackEmpty(*node, 0), c.empty) << c.what;
    }
    // An ended entry is still current and holds its last frame.
    node->setAnimation(0, "Laughing", false);
    node->update(3);
    ASSERT_NE(node->getCurrent(0), nullptr);
    EXPECT_TRUE(node->getCurrent(0)->isComplete());
    // The root stays at 10 + 10 from the last translation key, which shows that an ended entry is
    // still applied.
    EXPECT_NEAR(node->getSkeleton().findBone("root")->worldX, 20, 1e-4);
}

TEST_F(SkeletonAnimationTest, TrackEmptiesWhenItsLastQueuedPlayEnds) {
    writeGirl();
    SkeletonAnimation* node = girl();
    float now = 0;
    // Moves the node on in steps of at most a sixtieth of a second and shortens the last one to
    // land on the target. The small margin stops rounding in the sum from adding one more tiny
    // step.
    auto advanceTo = [&](float until) {
        while (now + 1e-4f < until) {
            float step = std::min(1.0f / 60, until - now);
            node->update(step);
            now += step;
        }
    };
    // A gesture and two idles, each once: 1.5 + 1 + 0.3 s.
    node->addAnimation(1, "Laughing", false);
    node->addAnimation(1, "Idle", false);
    node->addAnimation(1, "Lipsing_1", false);
    // The plays end at 1.5, 2.5 and 2.8 s. The samples fall inside the first play and 0.05 s
    // before each end, so a gap at a hand-over or an early finish would show.
    for (float at : {0.1f, 1.45f, 2.45f, 2.75f}) {
        advanceTo(at);
        EXPECT_FALSE(isTrackEmpty(*node, 1)) << "at " << at;
    }
    advanceTo(2.85f);
    EXPECT_TRUE(isTrackEmpty(*node, 1));
    // Empty does not mean there is no entry: the finished one is still current.
    EXPECT_EQ(node->getCurrent(1)->getAnimationName(), "Lipsing_1");
    EXPECT_TRUE(isTrackEmpty(*node, 0));

    // Eleven lip plays cut short by clearing the tracks: empty at once.
    node->setAnimation(1, "Lipsing_1", false);
    for (int i = 0; i < 10; ++i) {
        node->addAnimation(1, "Lipsing_1", false);
    }
    // Eleven plays of 0.3 s need 3.3 s, so after 2 s some are still queued and clearing has
    // something to cut short.
    advanceTo(now + 2.0f);
    EXPECT_FALSE(isTrackEmpty(*node, 1));
    node->clearTracks();
    EXPECT_TRUE(isTrackEmpty(*node, 1));
    // An entry still waiting out its delay is not empty.
    node->addAnimation(1, "Idle", false, 0.5f);
    EXPECT_FALSE(isTrackEmpty(*node, 1));
}

TEST_F(SkeletonAnimationTest, PagesStoredPremultipliedAreNotPremultipliedAgain) {
    // Stored as red 128 at alpha 128: read straight that is full red at half cover, read as
    // premultiplied it is half red already.
    ASSERT_TRUE(render::savePng((folder_ / "soft.png").string(),
                                render::Image(32, 32, render::Color{64, 0, 0, 128})));
    const std::string json = R"({"bones": [{"name": "root"}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
        "skins": {"default": {"body": {"body": {"x": 16, "y": 16, "width": 32, "height": 32}}}}})";
    // Writes a skeleton and an atlas under one name, both using the same page image. The extra
    // retain keeps the node alive when the autorelease pool is cleared, so each caller owes a
    // release.
    auto soft = [&](const std::string& name, const std::string& pageLines) {
        write(name + ".json", json);
        write(name + ".atlas",
              "soft.png\nsize: 32,32\n" + pageLines + "body\n  xy: 0, 0\n  size: 32, 32\n");
        SkeletonAnimation* node =
            SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas");
        node->retain();
        return node;
    };
    auto redOverBlack = [](SkeletonAnimation* node) {
        // Draws on opaque black and samples the middle of the quad, so the red value shows how
        // alpha was applied to the texture.
        render::Image image(32, 32, render::kBlack);
        render::Canvas canvas(image);
        node->draw(canvas, engine::AffineTransform::IDENTITY);
        return static_cast<int>(image.at(16, 16).r);
    };
    SkeletonAnimation* straight = soft("straight", "");
    SkeletonAnimation* first = soft("pma", "pma: true\n");
    // Uses the same files as the node before it, so two live skeletons refer to one premultiplied
    // page.
    SkeletonAnimation* second = soft("pma", "pma: true\n");
    // Read as straight alpha, the stored 128 is scaled by 128/255 to about 64. Read as
    // premultiplied, it is added as it stands and remains 128.
    EXPECT_NEAR(redOverBlack(straight), 64, 1);
    EXPECT_NEAR(redOverBlack(first), 128, 1);

    // Skeletons share the page; it outlives the first one that lets it go.
    engine::AutoreleasePool::getInstance().clear();
    first->release();
    EXPECT_NEAR(redOverBlack(second), 128, 1);
    second->release();
    // Both earlier users of the page are gone by now, so this one checks that the page can be
    // loaded afresh.
    SkeletonAnimation* third = soft("pma", "pma: true\n");
    EXPECT_NEAR(redOverBlack(third), 128, 1);
    third->release();
    straight->release();
    EXPECT_TRUE(engine::getReportedAssets().empty());

    // A premultiplied page that is missing or damaged gives the placeholder like any other.
    write("junk.png", "not a picture");
    for (const std::string page : {"lost.png", "junk.png"}) {
        // Both passes write the same skeleton and atlas names. Clearing the reports makes the
        // count below belong to this page alone.
        engine::clearReportedAssets();
        write("bad_page.json", json);
        write("bad_page.atlas",
              page + "\nsize: 32,32\npma: true\nbody\n  xy: 0, 0\n  size: 32, 32\n");
        SkeletonAnimation* node =
            SkeletonAnimation::createWithJsonFile("bad_page.json", "bad_page.atlas");
        // The page is already reported when the node is created, before anything is drawn.
        ASSERT_EQ(engine::getReportedAssets().size(), 1u) << page;
        EXPECT_TRUE(engine::getReportedAssets().front().ends_with(page));
        EXPECT_NE(redOverBlack(node), 0) << page;
    }
}

TEST_F(SkeletonAnimationTest, BoundingBoxFollowsThePoseAndSkipsHiddenSlots) {
    writeGirl();
    SkeletonAnimation* node = girl();
    node->setPosition(100, 50);
    // Body quad x 0..20, y 20..40; glass mesh x 60..70, y 20..30.
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(100, 70, 70, 20));

    node->findSlot("glass")->getColor().a = 0;
    // A slot with alpha 0 adds nothing to the box, which shrinks to the body's 20 by 20.
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(100, 70, 20, 20));

    node->setAnimation(0, "Laughing", false);
    node->update(0.5f);
    // The root has stepped 10 to the right. The width is still 20, so the alpha set by hand on the
    // glass has outlasted the update.
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(110, 70, 20, 20));

    node->setScale(2);
    // Scale applies to the box in node space before the position is added: (10, 20, 20, 20)
    // becomes (20, 40, 40, 40), then moves to (120, 90).
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(120, 90, 40, 40));
}

TEST_F(SkeletonAnimationTest, AdvancesItselfEveryFrameInTheRunningScene) {
    writeGirl();
    engine::Scene* scene = engine::Scene::create();
    SkeletonAnimation* node = girl();
    scene->addChild(node);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    node->setAnimation(0, "Idle", true);
    node->setAnimation(1, "Laughing", false);
    // The node's update is not called here. Thirty frames of a sixtieth of a second must bring it
    // to 0.5 s through the running scene alone.
    for (int i = 0; i < 30; ++i) {
        director->stepFrame(1.0f / 60);
    }
    EXPECT_NEAR(node->getCurrent(0)->getTrackTime(), 0.5f, 1e-3);
    EXPECT_NEAR(node->getSkeleton().findBone("arm")->rotation, 45, 0.1);
    EXPECT_NEAR(node->getSkeleton().findBone("root")->worldX, 20, 1e-4);
}

TEST_F(SkeletonAnimationTest, DrawsRegionsAndMeshesWithTheirSlotColours) {
    writeGirl();
    SkeletonAnimation* node = girl();
    // The setup colour is a half-transparent red, which would turn the blue texture black when
    // multiplied. White shows the texture as it is.
    node->findSlot("glass")->getColor() = Color{1, 1, 1, 1};
    render::Image image(128, 64, render::kBlack);
    render::Canvas canvas(image);
    // Canvas rows count from the top; the node's y goes up from the bottom.
    auto pixel = [&](int x, int y) { return image.at(x, 63 - y); };

    node->draw(canvas, engine::AffineTransform::IDENTITY);
    EXPECT_EQ(pixel(10, 30), (render::Color{255, 0, 0, 255}));  // body region, red
    // Additive blending over black leaves the source colour unchanged, so pure blue is expected.
    EXPECT_EQ(pixel(65, 25), (render::Color{0, 0, 255, 255}));  // glass mesh, blue, additive
    // Lies between the body, which ends at x = 20, and the glass, which starts at 60.
    EXPECT_EQ(pixel(40, 30), render::kBlack);

    // The new image is assigned into the same object because the canvas and the pixel lambda were
    // both made on it.
    image = render::Image(128, 64, render::kBlack);
    node->findSlot("glass")->getColor().a = 0;
    node->findSlot("body")->getColor() = Color{0, 1, 1, 1};
    node->draw(canvas, engine::AffineTransform::IDENTITY);
    EXPECT_EQ(pixel(65, 25), render::kBlack);
    EXPECT_EQ(pixel(10, 30), render::kBlack);  // red texture tinted cyan
}

TEST_F(SkeletonAnimationTest, AttachmentsShowTheirImageUprightWhetherPackedTurnedOrNot) {
    // The image's quarters: top-left, top-right, bottom-left, bottom-right.
    const render::Color quarters[4] = {
        {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 255, 255, 255}};
    // A region is placed by its centre, so this one covers 0..32 both ways, the same square as the
    // mesh below.
    const char* region = R"({"x": 16, "y": 16, "width": 32, "height": 32})";
    // Positions go up, texture v goes down the image.
    const char* mesh = R"({"type": "mesh", "uvs": [0,1, 1,1, 1,0, 0,0], "triangles": [0,1,2, 2,3,0],
                          "vertices": [0,0, 32,0, 32,32, 0,32]})";
    struct Case {
        const char* rotate;
        const char* attachment;
    };
    const Case cases[] = {{"false", region}, {"true", region}, {"false", mesh}, {"true", mesh}};
    int index = 0;
    for (const Case& c : cases) {
        // In the turned case, page pixel (0, 31) holds the image's top-left pixel and page pixel
        // (0, 0) its top-right one. Drawing has to undo this turn for regions and meshes alike.
        bool turned = std::string(c.rotate) == "true";
        render::Image page(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Packed a quarter turn counter-clockwise, the image's top edge runs down the
                // page's left side.
                int imageX = turned ? 31 - y : x;
                int imageY = turned ? x : y;
                // The row picks 0 or 2 and the column adds 0 or 1, which matches the order of the
                // quarters array.
                page.at(x, y) = quarters[(imageY < 16 ? 0 : 2) + (imageX < 16 ? 0 : 1)];
            }
        }
        // Separate file names give each case its own page, since skeletons that name the same page
        // may share it.
        std::string name = "upright_" + std::to_string(index++);
        ASSERT_TRUE(render::savePng((folder_ / (name + ".png")).string(), page));
        write(name + ".atlas", name + ".png\nsize: 32,32\nbody\n  rotate: " + c.rotate +
                                   "\n  xy: 0, 0\n  size: 32, 32\n");
        write(name + ".json", std::string(R"({"bones": [{"name": "root"}],
            "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
            "skins": {"default": {"body": {"body": )") +
                                  c.attachment + "}}}}");
        SkeletonAnimation* node =
            SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas");
        ASSERT_FALSE(node->isPlaceholder()) << name;
        // The target is as large as the region, so image pixels map one to one. The samples below
        // keep well away from the borders at 16, where filtering could mix two quarters.
        render::Image image(32, 32, render::kBlack);
        render::Canvas canvas(image);
        node->draw(canvas, engine::AffineTransform::IDENTITY);
        // Image rows count from the top, as the picture's do.
        EXPECT_EQ(image.at(8, 4), quarters[0]) << name;
        EXPECT_EQ(image.at(24, 4), quarters[1]) << name;
        EXPECT_EQ(image.at(8, 28), quarters[2]) << name;
        EXPECT_EQ(image.at(24, 28), quarters[3]) << name;
    }
}

}  // namespace
}  // namespace skeleton
