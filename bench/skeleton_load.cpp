// Reading a large skeleton file (about 9 MB: 150 bones and slots, 50 meshes of 300 vertices,
// 40 animations keying 60 bones 90 times each) into skeleton data, atlas-less.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/skeleton/skeleton_loader.h"

namespace {

constexpr int kBones = 150;
constexpr int kMeshVertices = 300;
constexpr int kAnimations = 40;
constexpr int kKeyedBones = 60;
constexpr int kKeys = 60;

// Makes a repeatable decimal with varied digits: number(52, 50) has 52 % 50 = 2 and 52 * 7919 %
// 1000 = 788, giving "2.788". i must not be negative, or a minus sign would land after the point;
// callers put their own minus in front.
std::string number(int i, int scale) {
    return std::to_string(i % scale) + "." + std::to_string((i * 7919) % 1000);
}

// Builds one mesh attachment with two uv numbers and two coordinates per vertex. The seed shifts
// the values so that meshes differ, while the triangle list is the same for each.
std::string meshJson(int seed) {
    std::string uvs;
    std::string vertices;
    std::string triangles;
    for (int v = 0; v < kMeshVertices; ++v) {
        const std::string comma = v == 0 ? "" : ", ";
        uvs += comma + "0." + std::to_string((v * 31 + seed) % 1000) + ", 0." +
               std::to_string((v * 17 + seed) % 1000);
        vertices += comma + number(v * 13 + seed, 100) + ", -" + number(v * 7 + seed, 100);
    }
    // Neighbouring triangles share two vertices: (0, 1, 2), (1, 2, 3) and so on. The bound stops
    // at (297, 298, 299), so 300 vertices give 298 triangles and no index runs past the last
    // vertex.
    for (int t = 0; t + 2 < kMeshVertices; ++t) {
        triangles += (t == 0 ? "" : ", ") + std::to_string(t) + ", " + std::to_string(t + 1) +
                     ", " + std::to_string(t + 2);
    }
    return R"({"type": "mesh", "uvs": [)" + uvs + R"(], "triangles": [)" + triangles +
           R"(], "vertices": [)" + vertices + R"(], "hull": 20, "width": 100, "height": 100})";
}

// Grows bones, slots, skin and animations as separate texts and joins them at the end, where the
// brackets left open here are closed.
std::string makeLargeSkeletonJson() {
    std::string bones = R"([{"name": "b0"})";
    std::string slots = "[";
    std::string skin = "{";
    for (int i = 0; i < kBones; ++i) {
        const std::string id = std::to_string(i);
        if (i > 0) {
            // The root b0 is already in the text, so each bone added here needs a leading comma.
            // Parent i / 2 is always a smaller index (b149 hangs from b74), so parents come before
            // their children.
            bones += R"(, {"name": "b)" + id + R"(", "parent": "b)" + std::to_string(i / 2) +
                     R"(", "x": )" + number(i, 50) + R"(, "rotation": )" + number(i * 3, 180) +
                     R"(, "length": 10})";
            slots += ", ";
            skin += ", ";
        }
        slots += R"({"name": "s)" + id + R"(", "bone": "b)" + id + R"(", "attachment": "a)" + id +
                 R"(", "color": "ffffffff"})";
        // Every third slot gets a mesh, 50 of the 150; the others get a small attachment with only
        // a position and a size.
        const std::string attachment =
            i % 3 == 0 ? meshJson(i) : R"({"x": 1.5, "y": 2.5, "width": 64, "height": 48})";
        skin += R"("s)" + id + R"(": {"a)" + id + R"(": )" + attachment + "}";
    }
    std::string animations = "{";
    for (int a = 0; a < kAnimations; ++a) {
        std::string timelines = "{";
        for (int b = 0; b < kKeyedBones; ++b) {
            std::string rotate;
            std::string translate;
            for (int k = 0; k < kKeys; ++k) {
                const std::string comma = k == 0 ? "" : ", ";
                const std::string time = number(k, kKeys);
                // The key's time is the whole number k, so times rise strictly along the timeline.
                rotate += comma + R"({"time": )" + std::to_string(k) + R"(, "angle": )" +
                          number(a * k + b, 180) + R"(, "curve": [0.25, 0, 0.75, 1]})";
                // Only even k get a translate key, half as many as rotate. k = 0 is among them, so
                // the shared comma still leaves the first entry without one. The text in `time`
                // serves as the y value here: k = 2 gives time 2 and y -2.838.
                if (k % 2 == 0) {
                    translate += comma + R"({"time": )" + std::to_string(k) + R"(, "x": )" +
                                 number(k + b, 10) + R"(, "y": -)" + time + "}";
                }
            }
            timelines += (b == 0 ? "\"b" : ", \"b") + std::to_string(b) + R"(": {"rotate": [)" +
                         rotate + R"(], "translate": [)" + translate + "]}";
        }
        animations += (a == 0 ? "\"anim" : ", \"anim") + std::to_string(a) + R"(": {"bones": )" +
                      timelines + "}}";
    }
    return R"({"skeleton": {"width": 500, "height": 800}, "bones": )" + bones + R"(], "slots": )" +
           slots + R"(], "skins": {"default": )" + skin + R"(}}, "animations": )" + animations +
           "}}";
}

void BM_LoadLargeSkeleton(benchmark::State& state) {
    // Built once outside the loop, so generating the text is not timed.
    const std::string json = makeLargeSkeletonJson();
    for (auto _ : state) {
        skeleton::LoadResult result = skeleton::loadSkeletonData(json, nullptr, 1.0f);
        if (!result.data) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.data);
    }
    // The total over all iterations, from which the library reports bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_LoadLargeSkeleton)->Unit(benchmark::kMillisecond);

}  // namespace
