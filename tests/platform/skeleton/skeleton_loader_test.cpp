/*
 * Loads skeleton JSON held in strings and inspects the resulting data without building a node or
 * drawing. A load gives either data, with notes on whatever was passed over, or no data and an
 * error text, and the tests cover both outcomes. Names in the file become indices in the data, so
 * many checks compare positions in the bone and slot lists. Key samples are read straight from the
 * animation timelines, with no skeleton posed.
 */
#include "platform/skeleton/skeleton_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture_skeleton.h"

namespace skeleton {
namespace {

TEST(SkeletonLoaderTest, ReadsBonesSlotsSkinsAndAnimationDurationsInFileOrder) {
    LoadResult result = loadSkeletonData(kFixtureSkeleton, nullptr, 1);
    ASSERT_TRUE(result.data) << result.error;
    const SkeletonData& data = *result.data;

    ASSERT_EQ(data.bones.size(), 3u);
    // Parents are stored as indices into the bone list: the hand's parent is the arm at index 1.
    EXPECT_EQ(data.bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data.bones[1].length, 30);

    ASSERT_EQ(data.slots.size(), 3u);
    EXPECT_EQ(data.slots[1].name, "glass");
    EXPECT_EQ(data.slots[1].bone, 1);
    EXPECT_EQ(data.slots[1].blendMode, BlendMode::Additive);
    // Colours are written as red, green, blue and alpha in hex pairs, so ff000080 has alpha 0x80,
    // which is 128 of 255.
    EXPECT_NEAR(data.slots[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(data.slots[1].color.g, 0);
    // A slot that names no attachment gets an empty name and is not an error.
    EXPECT_TRUE(data.slots[2].attachmentName.empty());

    // Skin entries are looked up by slot index together with attachment name.
    const Attachment* mesh = data.defaultSkin()->find(1, "glass");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->type, AttachmentType::Mesh);
    EXPECT_EQ(mesh->vertexCount, 4);
    // The mesh has eight vertex numbers for eight uv numbers, so they are plain x, y pairs with no
    // bone weights.
    EXPECT_FALSE(mesh->isWeighted());

    std::vector<std::pair<std::string, float>> durations;
    for (const Animation& animation : data.animations) {
        durations.emplace_back(animation.name, animation.duration);
    }
    // A duration is the latest key time of any timeline: 1.5 comes from an event, and 0.3 from a
    // colour key that lies after the last attachment key.
    std::vector<std::pair<std::string, float>> expected = {
        {"Idle", 1.0f}, {"Laughing", 1.5f}, {"Lipsing_1", 0.3f}, {"Shuffle", 0.0f}};
    EXPECT_EQ(durations, expected);
    EXPECT_EQ(data.findAnimation("Missing"), nullptr);
}

TEST(SkeletonLoaderTest, ScaleAppliesToLengthsPositionsAndTranslations) {
    LoadResult result = loadSkeletonData(kFixtureSkeleton, nullptr, 0.5f);
    ASSERT_TRUE(result.data);
    // The scale is applied while loading, so the stored numbers are already halved: 50 to 25, 30
    // to 15 and 100 to 50.
    EXPECT_FLOAT_EQ(result.data->bones[1].x, 25);
    EXPECT_FLOAT_EQ(result.data->bones[1].length, 15);
    EXPECT_FLOAT_EQ(result.data->width, 50);
    const Animation* laughing = result.data->findAnimation("Laughing");
    // Translation keys store x and y side by side, so index 2 is the x of the second key: 10 * 0.5
    // = 5.
    EXPECT_FLOAT_EQ(laughing->bones[0].keys.values[2], 5);
}

// Features the loader does not handle must not make the whole file fail. They leave a note in the
// result instead.
TEST(SkeletonLoaderTest, UnsupportedContentIsReadPastAndNoted) {
    LoadResult result = loadSkeletonData(R"({
        "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root"}],
        "ik": [{"name": "leg", "bones": ["root"], "target": "root"}],
        "skins": {"default": {"s": {"clip": {"type": "clipping", "end": "s"}}}},
        "animations": {"A": {"ik": {"leg": [{"time": 2}]},
                             "bones": {"root": {"rotate": [{"time": 1, "angle": 5}]}}}}
    })",
                                         nullptr, 1);
    ASSERT_TRUE(result.data) << result.error;
    // The clipping attachment is left out of the skin altogether.
    EXPECT_TRUE(result.data->defaultSkin()->entries.empty());
    // The skipped constraint key at 2 s does not count towards the duration, which comes from the
    // rotation key at 1 s.
    EXPECT_FLOAT_EQ(result.data->animations[0].duration, 1);
    // The notes are joined into one text so that the checks do not depend on their order.
    std::string notes;
    for (const std::string& note : result.notes) {
        notes += note + "\n";
    }
    EXPECT_NE(notes.find("'ik' constraints ignored"), std::string::npos) << notes;
    EXPECT_NE(notes.find("clipping"), std::string::npos) << notes;
    EXPECT_NE(notes.find("'ik' ignored"), std::string::npos) << notes;
}

TEST(SkeletonLoaderTest, RegionsComeFromTheAtlasAndMissingOnesAreNoted) {
    // The atlas describes only the body region, so the glass mesh is the one left without artwork.
    std::optional<Atlas> atlas =
        parseAtlas("girl.png\nsize: 64,32\nbody\n  xy: 32, 0\n  size: 32, 32\n", nullptr);
    ASSERT_TRUE(atlas);
    LoadResult result = loadSkeletonData(kFixtureSkeleton, &*atlas, 1);
    ASSERT_TRUE(result.data);
    const Attachment* body = result.data->defaultSkin()->find(0, "body");
    ASSERT_TRUE(body->region);
    // Bottom-left corner of the quad shows the bottom-left of the region on the page.
    EXPECT_FLOAT_EQ(body->quadUVs[0], 0.5f);
    // With a 64 by 32 page and the region at x 32, the left edge is 32/64 = 0.5. Texture v grows
    // downwards, so the region's bottom edge is 32/32 = 1.
    EXPECT_FLOAT_EQ(body->quadUVs[1], 1.0f);
    // The attachment is still in the skin; it merely has no region, and a note records that.
    EXPECT_FALSE(result.data->defaultSkin()->find(1, "glass")->region);
    ASSERT_FALSE(result.notes.empty());
    EXPECT_EQ(result.notes[0], "atlas has no region 'glass'");
}

TEST(SkeletonLoaderTest, WeightedMeshesKeepTheirBoneInfluences) {
    LoadResult result = loadSkeletonData(R"({
        "bones": [{"name": "a"}, {"name": "b", "parent": "a"}],
        "slots": [{"name": "s", "bone": "a", "attachment": "m"}],
        "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 0,1],
            "triangles": [0,1,2],
            "vertices": [1, 0, 0,0,1,  2, 0, 10,0,0.5, 1, 10,0,0.5,  1, 1, 0,10,1]}}}}
    })",
                                         nullptr, 1);
    ASSERT_TRUE(result.data) << result.error;
    const Attachment* mesh = result.data->defaultSkin()->find(0, "m");
    EXPECT_TRUE(mesh->isWeighted());
    // The list holds a bone count for each vertex followed by that many bone indices: one bone
    // (0), two bones (0 and 1), one bone (1). Positions and weights are not part of it.
    EXPECT_EQ(mesh->bones, (std::vector<int>{1, 0, 2, 0, 1, 1, 1}));
    // A deform of a weighted mesh has an x and a y per influence rather than per vertex: 1 + 2 + 1
    // influences make 8 numbers.
    EXPECT_EQ(mesh->deformLength(), 8);
}

TEST(SkeletonLoaderTest, ReadsEveryCurveSpellingAndTheListOfSkins) {
    // Both entries describe the same curve, once as an array and once with the first number under
    // "curve" and the others as separate fields.
    const char* curves[] = {R"("curve": [0.25, 0, 0.75, 1])",
                            R"("curve": 0.25, "c2": 0, "c3": 0.75, "c4": 1)"};
    for (const char* curve : curves) {
        // Skins appear here as a list of objects with a name and attachments, while the fixture
        // uses an object keyed by skin name.
        std::string json = std::string(R"({"bones": [{"name": "root"}],
            "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
            "skins": [{"name": "default", "attachments": {"s": {"a": {"width": 2, "height": 2}}}}],
            "animations": {"A": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0, )") +
                           curve + R"(}, {"time": 1, "angle": 90}]}}}}})";
        LoadResult result = loadSkeletonData(json, nullptr, 1);
        ASSERT_TRUE(result.data) << curve << ": " << result.error;
        ASSERT_NE(result.data->defaultSkin()->find(0, "a"), nullptr);
        float angle = 0;
        // Timeline 0 is the rotation, so a sample writes one float. The symmetric ease gives 45
        // degrees half way.
        result.data->animations[0].bones[0].keys.sample(0.5f, &angle);
        EXPECT_NEAR(angle, 45, 0.01) << curve;
        result.data->animations[0].bones[0].keys.sample(0.1f, &angle);
        // Linear keys would give 9 degrees at 0.1 s, so a value under 4.5 proves that the curve
        // was read and not ignored.
        EXPECT_LT(angle, 4.5f) << curve;
    }
}

TEST(SkeletonLoaderTest, RotationTurnsTheShortWayRound) {
    LoadResult result = loadSkeletonData(R"({"bones": [{"name": "root"}], "animations": {"A":
        {"bones": {"root": {"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]}}}}})",
                                         nullptr, 1);
    ASSERT_TRUE(result.data);
    float angle = 0;
    result.data->animations[0].bones[0].keys.sample(0.5f, &angle);
    // From 170 to -170 the difference is -340, which wraps to +20. Half of that lands on 180,
    // where plain interpolation would pass through 0.
    EXPECT_NEAR(angle, 180, 1e-3);
}

TEST(SkeletonLoaderTest, MalformedFilesAreRejectedWithAReason) {
    const std::string bones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])";
    const std::string slot = R"("slots": [{"name": "s", "bone": "arm", "attachment": "m"}])";
    const std::string mesh =
        R"("skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 0,1],
            "triangles": [0,1,2], "vertices": [0,0, 1,0, 0,1]}}}})";
    // Puts one animation into an otherwise valid file, so a rejection can be traced to the
    // animation itself.
    auto withAnimation = [&](const std::string& animation) {
        return "{" + bones + "," + slot + "," + mesh + R"(, "animations": {"A": )" + animation +
               "}}";
    };
    struct Case {
        const char* what;
        std::string json;
    };
    // Several limits follow from the small base. The mesh has 3 vertices, so a deform covers 6
    // floats, and offset 4 with 3 values reaches 7. There are 2 bones, so bone 9 does not exist.
    // With one slot, a draw order offset of 1 leaves the list. 1e300 fits a double but not a
    // float, and a parent has to be listed before its child.
    const Case cases[] = {
        {"not JSON", "{\"bones\": ["},
        {"not an object", "[]"},
        {"unknown parent", R"({"bones": [{"name": "a", "parent": "b"}]})"},
        {"parent after child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})"},
        {"bone without name", R"({"bones": [{"x": 1}]})"},
        {"duplicate bone", R"({"bones": [{"name": "a"}, {"name": "a"}]})"},
        {"wrong type", R"({"bones": [{"name": "a", "x": "1"}]})"},
        {"huge number", R"({"bones": [{"name": "a", "x": 1e300}]})"},
        {"slot on unknown bone",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})"},
        {"bad colour",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "zz0000ff"}]})"},
        {"skin of unknown slot", "{" + bones + R"(, "skins": {"default": {"nope": {}}}})"},
        {"triangle index out of range",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 0,1],
                 "triangles": [0,1,3], "vertices": [0,0, 1,0, 0,1]}}}}})"},
        {"partial triangle",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 0,1],
                 "triangles": [0,1], "vertices": [0,0, 1,0, 0,1]}}}}})"},
        {"weight on unknown bone",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 0,1],
                 "triangles": [0,1,2], "vertices": [1, 9, 0,0,1, 1, 0, 1,0,1, 1, 0, 0,1,1]}}}}})"},
        {"weight count past the end",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 0,1],
                 "triangles": [0,1,2], "vertices": [1, 0, 0,0,1, 1, 0, 1,0,1, 5, 0, 0,1,1]}}}}})"},
        {"linked mesh without parent",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"m": {"type": "linkedmesh", "parent": "x"}}}}})"},
        {"unknown bone in animation", withAnimation(R"({"bones": {"leg": {"rotate": []}}})")},
        {"unknown slot in animation", withAnimation(R"({"slots": {"x": {"attachment": []}}})")},
        {"keys out of order",
         withAnimation(R"({"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0.5}]}}})")},
        {"negative time", withAnimation(R"({"bones": {"arm": {"rotate": [{"time": -1}]}}})")},
        {"deform past the mesh",
         withAnimation(
             R"({"deform": {"default": {"s": {"m": [{"offset": 4, "vertices": [1,2,3]}]}}}})")},
        {"deform of unknown mesh",
         withAnimation(R"({"deform": {"default": {"s": {"q": [{"vertices": [1]}]}}}})")},
        {"draw order out of range",
         withAnimation(R"({"drawOrder": [{"offsets": [{"slot": "s", "offset": 1}]}]})")},
        {"draw order of unknown slot",
         withAnimation(R"({"drawOrder": [{"offsets": [{"slot": "x", "offset": 0}]}]})")},
        {"unknown event", withAnimation(R"({"events": [{"time": 0, "name": "boom"}]})")},
    };
    // A rejected file must give both signs of failure: no data and a reason that is not empty.
    for (const Case& c : cases) {
        LoadResult result = loadSkeletonData(c.json, nullptr, 1);
        EXPECT_FALSE(result.data) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
    }
    // The base of the table is itself well formed.
    EXPECT_TRUE(loadSkeletonData(withAnimation("{}"), nullptr, 1).data);
}

}  // namespace
}  // namespace skeleton
