// A particle definition as the engine reads it from a ".plist" file, run as a system for a
// second and drawn frame by frame.
#include <cstddef>
#include <cstdint>

#include "fuzz_engine.h"
#include "platform/engine/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Scene* scene = fuzz::runningScene();
    fuzz::writeInput("input.plist", data, size);
    auto* system = engine::ParticleSystemQuad::create("input.plist");
    system->setPosition(32, 32);
    scene->addChild(system);
    fuzz::playAndDraw(6, 1.0f / 6.0f);
    system->removeFromParent();
    // A texture named by the definition stays cached by its name otherwise.
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    fuzz::forgetRecords();
    return 0;
}
