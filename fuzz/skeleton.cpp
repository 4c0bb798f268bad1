// A skeleton file and its atlas, given as one input split at its first NUL byte, loaded as a
// node that plays every animation on two tracks and is drawn frame by frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_engine.h"
#include "platform/skeleton/skeleton_animation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Scene* scene = fuzz::runningScene();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string_view json = input.substr(0, split);
    const std::string_view atlas = input.substr(std::min(split + 1, input.size()));
    fuzz::writeInput("input.json", reinterpret_cast<const uint8_t*>(json.data()), json.size());
    fuzz::writeInput("input.atlas", reinterpret_cast<const uint8_t*>(atlas.data()), atlas.size());

    auto* node = skeleton::SkeletonAnimation::createWithJsonFile("input.json", "input.atlas", 0.5f);
    node->setPosition(32, 16);
    scene->addChild(node);
    int played = 0;
    for (const auto& [name, duration] : node->getAnimations()) {
        if (++played > 8) break;
        node->setAnimation(0, name, played % 2 == 0);
        node->addAnimation(1, name, false, 0.1f);
        fuzz::playAndDraw(3, std::clamp(duration / 2, 0.01f, 1.0f));
    }
    for (skeleton::Slot* slot : node->getSlots()) slot->setAttachment(nullptr);
    node->getBoundingBox();
    fuzz::playAndDraw(1, 0.1f);
    node->removeFromParent();
    fuzz::forgetRecords();
    return 0;
}
