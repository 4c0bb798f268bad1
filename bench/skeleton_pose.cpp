// One frame of 20 animated skeletons of 60 bones: advance the tracks, pose, world transforms.
// Target: under 0.2 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_loader.h"

namespace {

constexpr int kBones = 60;
constexpr int kSkeletons = 20;

// A tree of bones (each the child of the one half its index) with one slot per bone and an
// animation keying every bone's rotation (bezier) and translation over a second.
std::string makeSkeletonJson() {
    std::string bones = R"([{"name": "b0"})";
    std::string slots = "[";
    std::string timelines = "{";
    for (int i = 0; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        if (i > 0) {
            bones += R"(, {"name": ")" + name + R"(", "parent": "b)" + std::to_string(i / 2) +
                     R"(", "x": 10, "rotation": 5, "length": 10})";
            slots += ", ";
            timelines += ", ";
        }
        slots += R"({"name": "s)" + std::to_string(i) + R"(", "bone": ")" + name + R"("})";
        timelines += "\"" + name + R"(": {"rotate": [
            {"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 0.5, "angle": 30},
            {"time": 1, "angle": 0}],
          "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 4, "y": 2}]})";
    }
    return R"({"bones": )" + bones + R"(], "slots": )" + slots +
           R"(], "animations": {"wave": {"bones": )" + timelines + "}}}}";
}

void BM_UpdateAndPose20Skeletons(benchmark::State& state) {
    skeleton::LoadResult loaded = skeleton::loadSkeletonData(makeSkeletonJson(), nullptr, 1);
    if (!loaded.data) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const skeleton::Animation& wave = *loaded.data->findAnimation("wave");
    std::vector<std::unique_ptr<skeleton::Skeleton>> skeletons;
    std::vector<skeleton::AnimationState> states(kSkeletons);
    for (int i = 0; i < kSkeletons; ++i) {
        skeletons.push_back(std::make_unique<skeleton::Skeleton>(loaded.data));
        states[static_cast<size_t>(i)].setAnimation(0, wave, true);
        states[static_cast<size_t>(i)].update(0.05f * static_cast<float>(i));
    }
    for (auto _ : state) {
        for (int i = 0; i < kSkeletons; ++i) {
            skeleton::AnimationState& animation = states[static_cast<size_t>(i)];
            skeleton::Skeleton& pose = *skeletons[static_cast<size_t>(i)];
            animation.update(1.0f / 60);
            animation.apply(pose);
            pose.updateWorldTransform();
        }
        benchmark::DoNotOptimize(skeletons.back()->getBones().back().worldX);
    }
}
BENCHMARK(BM_UpdateAndPose20Skeletons)->Unit(benchmark::kMicrosecond);

}  // namespace
