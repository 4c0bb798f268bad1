/*
 * Checks posed bones, slots, draw order and mesh vertices against values worked out by hand from
 * small skeletons. Animation tracks are advanced and applied to a skeleton, which then recomputes
 * its world transforms; world positions and vertices match the pose only after that last step. The
 * fixture's skeleton lives through a whole test, so one pose is laid over the previous one, while
 * the helper starts new tracks for each pose. Bezier timing is compared with a separate solution
 * in double precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixture_skeleton.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/attachment_vertices.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_loader.h"

namespace skeleton {
namespace {

// y of the bezier (0,0) (x1,y1) (x2,y2) (1,1) where its x is `x`, solved in double precision.
double exactBezier(double x1, double y1, double x2, double y2, double x) {
    // One coordinate of the curve at parameter t. The end points are 0 and 1, so the first
    // Bernstein term vanishes and the last is just t cubed.
    auto cubic = [](double p1, double p2, double t) {
        double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    // Bisection on t works because x rises steadily with t when x1 and x2 lie within 0..1. Sixty
    // halvings shrink the interval to the limit of a double, so lo serves as the solution.
    double lo = 0;
    double hi = 1;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        (cubic(x1, x2, mid) < x ? lo : hi) = mid;
    }
    return cubic(y1, y2, lo);
}

class PoseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadResult result = loadSkeletonData(kFixtureSkeleton, nullptr, 1);
        // A fatal failure here makes gtest skip the test body, so the tests can use data_ and
        // skeleton_ without checking them.
        ASSERT_TRUE(result.data) << result.error;
        data_ = result.data;
        skeleton_ = std::make_unique<Skeleton>(data_);
    }

    // Poses the skeleton with one animation at `time`, as a track would show it.
    void poseAt(const char* animation, float time, bool loop = false) {
        // The state is new on each call but the skeleton is not, so whatever the previous pose
        // changed is still there when this one is applied.
        AnimationState state;
        state.setAnimation(0, *data_->findAnimation(animation), loop);
        state.update(time);
        state.apply(*skeleton_);
        skeleton_->updateWorldTransform();
    }

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
};

TEST_F(PoseTest, BezierRotationMovesTheChildBonesAtSampleTimes) {
    // The last sample lies past the one-second animation: a play that does not loop holds its
    // final key, hence the clamp to 1 below.
    const float samples[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f, 1.7f};
    for (float time : samples) {
        poseAt("Idle", time);
        double clamped = std::min(time, 1.0f);
        double angle = 90 * exactBezier(0.25, 0, 0.75, 1, clamped);
        const Bone& arm = *skeleton_->findBone("arm");
        const Bone& hand = *skeleton_->findBone("hand");
        EXPECT_NEAR(arm.rotation, angle, 0.01) << "at " << time;
        EXPECT_NEAR(arm.getWorldRotationX(), angle, 0.01) << "at " << time;
        // The arm's origin does not move as it turns: root (10, 20) plus the arm's own x of 50
        // gives (60, 20). The hand circles that point at a radius of 30.
        EXPECT_NEAR(arm.worldX, 60, 1e-4);
        EXPECT_NEAR(arm.worldY, 20, 1e-4);
        double radians = angle * std::numbers::pi / 180;
        EXPECT_NEAR(hand.worldX, 60 + 30 * std::cos(radians), 0.01) << "at " << time;
        EXPECT_NEAR(hand.worldY, 20 + 30 * std::sin(radians), 0.01) << "at " << time;
    }
    // The ease is symmetric: half way in time is half way in angle, and it starts slowly.
    poseAt("Idle", 0.5f);
    EXPECT_NEAR(skeleton_->findBone("arm")->rotation, 45, 0.01);
    poseAt("Idle", 0.1f);
    // Linear timing would give 9 degrees at 0.1 s. The ease gives about 3.6, well under half of
    // that.
    EXPECT_LT(skeleton_->findBone("arm")->rotation, 9 * 0.5);
}

TEST_F(PoseTest, SteppedTranslationHoldsUntilTheNextKey) {
    poseAt("Laughing", 0.49f);
    EXPECT_NEAR(skeleton_->findBone("root")->worldX, 10, 1e-4);
    poseAt("Laughing", 0.5f);
    // Key values are added to the setup pose: 10 + 0 before the second key, 10 + 10 from it on.
    // The hand inherits the shift, 20 + 50 + 30 = 100.
    EXPECT_NEAR(skeleton_->findBone("root")->worldX, 20, 1e-4);
    EXPECT_NEAR(skeleton_->findBone("hand")->worldX, 100, 1e-4);
}

TEST_F(PoseTest, SlotTimelinesSetAttachmentAndColour) {
    Slot& mouth = *skeleton_->findSlot("mouth");
    EXPECT_EQ(mouth.getAttachment(), nullptr);
    poseAt("Lipsing_1", 0.1f);
    ASSERT_NE(mouth.getAttachment(), nullptr);
    EXPECT_EQ(mouth.getAttachment()->name, "open");
    // Alpha falls from 1 to 0 over 0.3 s, so a third of the way in it is about 0.667.
    EXPECT_NEAR(mouth.getColor().a, 1 - 0.1f / 0.3f, 1e-4);
    // The key at 0.2 names a null attachment, which empties the slot again.
    poseAt("Lipsing_1", 0.25f);
    EXPECT_EQ(mouth.getAttachment(), nullptr);
}

TEST_F(PoseTest, DrawOrderAndDeformApplyAndReturnToSetupWhenAnimationChanges) {
    poseAt("Shuffle", 0);
    // Offset 2 moves slot 0 from place 0 to place 2, and the unkeyed slots fill the remaining
    // places in their setup order.
    EXPECT_EQ(skeleton_->getDrawOrder(), (std::vector<int>{1, 2, 0}));
    const Slot& glass = *skeleton_->findSlot("glass");
    std::vector<float> vertices;
    // The deform skips two floats, which is vertex 0, and adds (5, 0) to vertex 1. With the arm at
    // (60, 20), its x becomes 60 + 10 + 5 = 75.
    computeWorldVertices(*skeleton_, glass, *glass.getAttachment(), vertices);
    EXPECT_EQ(vertices, (std::vector<float>{60, 20, 75, 20, 70, 30, 60, 30}));

    // Idle keys neither draw order nor deform, so both must fall back to setup although the
    // skeleton still carried the Shuffle values.
    poseAt("Idle", 0);
    EXPECT_EQ(skeleton_->getDrawOrder(), (std::vector<int>{0, 1, 2}));
    computeWorldVertices(*skeleton_, glass, *glass.getAttachment(), vertices);
    EXPECT_EQ(vertices, (std::vector<float>{60, 20, 70, 20, 70, 30, 60, 30}));
}

TEST_F(PoseTest, TwoTracksApplyInTrackOrder) {
    AnimationState state;
    state.setAnimation(0, *data_->findAnimation("Idle"), true);
    state.setAnimation(1, *data_->findAnimation("Laughing"), false);
    state.update(0.5f);
    state.apply(*skeleton_);
    skeleton_->updateWorldTransform();
    EXPECT_NEAR(skeleton_->findBone("arm")->rotation, 45, 0.01);  // track 0
    EXPECT_NEAR(skeleton_->findBone("root")->worldX, 20, 1e-4);   // track 1

    // Where both key the same bone, the higher track wins.
    state.setAnimation(1, *data_->findAnimation("Idle"), false);
    // The new entry on track 1 is still at time 0 because nothing was updated since. Its angle of
    // 0 therefore replaces the 45 degrees that track 0 gives.
    state.apply(*skeleton_);
    EXPECT_NEAR(skeleton_->findBone("arm")->rotation, 0, 1e-4);
}

TEST(PoseHierarchyTest, ParentRotationScaleAndTransformModes) {
    LoadResult result = loadSkeletonData(R"({"bones": [
        {"name": "root", "rotation": 90, "scaleX": 2, "scaleY": 2},
        {"name": "child", "parent": "root", "x": 10},
        {"name": "free", "parent": "root", "x": 10, "transform": "onlyTranslation"},
        {"name": "unscaled", "parent": "root", "x": 10, "transform": "noScale"}]})",
                                         nullptr, 1);
    ASSERT_TRUE(result.data) << result.error;
    Skeleton skeleton(result.data);
    // No transform update is called first: a newly built skeleton already has its world values.
    // The child's (10, 0) is scaled to (20, 0) and then turned by 90 degrees to (0, 20).
    const Bone& child = *skeleton.findBone("child");
    EXPECT_NEAR(child.worldX, 0, 1e-4);
    EXPECT_NEAR(child.worldY, 20, 1e-4);
    EXPECT_NEAR(child.getWorldRotationX(), 90, 1e-3);
    EXPECT_NEAR(child.getWorldScaleX(), 2, 1e-4);

    const Bone& free = *skeleton.findBone("free");
    EXPECT_NEAR(free.worldY, 20, 1e-4);              // placed by the parent...
    EXPECT_NEAR(free.getWorldRotationX(), 0, 1e-3);  // ...but neither turned
    EXPECT_NEAR(free.getWorldScaleX(), 1, 1e-4);     // nor scaled by it

    const Bone& unscaled = *skeleton.findBone("unscaled");
    EXPECT_NEAR(unscaled.getWorldRotationX(), 90, 1e-3);
    EXPECT_NEAR(unscaled.getWorldScaleX(), 1, 1e-4);
}

TEST(PoseHierarchyTest, WeightedMeshBlendsItsBones) {
    LoadResult result = loadSkeletonData(R"({
        "bones": [{"name": "a"}, {"name": "b", "x": 100}],
        "slots": [{"name": "s", "bone": "a", "attachment": "m"}],
        "skins": {"default": {"s": {"m": {"type": "mesh", "uvs": [0,0, 1,0, 0,1],
            "triangles": [0,1,2],
            "vertices": [1, 0, 0,0,1,  2, 0, 10,0,0.5, 1, 10,0,0.5,  1, 1, 0,10,1]}}}},
        "animations": {"lift": {
            "bones": {"b": {"translate": [{"time": 0, "y": 40}]}},
            "deform": {"default": {"s": {"m": [{"time": 0, "offset": 6, "vertices": [4, 0]}]}}}}}
    })",
                                         nullptr, 1);
    ASSERT_TRUE(result.data) << result.error;
    Skeleton skeleton(result.data);
    const Slot& slot = *skeleton.findSlot("s");
    // Weighted vertices are stored as a bone count followed by bone, x, y and weight for each
    // influence. Vertex 1 blends 10 and 110 at half weight each, giving x = 60.
    std::vector<float> vertices;
    computeWorldVertices(skeleton, slot, *slot.getAttachment(), vertices);
    // Vertex 1 lies half at a+(10,0) and half at b+(10,0).
    EXPECT_EQ(vertices, (std::vector<float>{0, 0, 60, 0, 100, 10}));

    AnimationState state;
    state.setAnimation(0, *result.data->findAnimation("lift"), false);
    // Without an update the entry applies at time 0, where both keys of this animation sit.
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    computeWorldVertices(skeleton, slot, *slot.getAttachment(), vertices);
    // Bone b rises by 40, lifting the half-weighted vertex 1 by 20. Weighted deforms count two
    // floats per influence, so offset 6 skips three influences and adds 4 to the x of vertex 2:
    // 100 + 4, and 10 + 40 for y.
    EXPECT_EQ(vertices, (std::vector<float>{0, 0, 60, 20, 104, 50}));
}

}  // namespace
}  // namespace skeleton
