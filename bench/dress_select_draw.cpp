// One frame of the dress shop drawn into the window's framebuffer, with the dress and its 43
// swatches drawn through the hue program: the dress turned by a swatch's hue, the first page of
// swatches shown. Art of plausible sizes stands in for the shop's pictures.
#include <benchmark/benchmark.h>

#include "levels/gifts/dress_select.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/image.h"
#include "support/driver.h"

namespace {

void writeShopArt(quilltest::Fixtures& fixtures) {
    fixtures.png("DS_bg.jpg", 768, 1024, 0xd8c8e0ffu);
    fixtures.png("DS_name.png", 420, 90, 0xffe080ffu);
    fixtures.png("DS_prev.png", 80, 80);
    fixtures.png("DS_next.png", 80, 80);
    fixtures.png("character_shadow.png", 260, 60, 0x40404080u);
    fixtures.png("DS_stechyu.png", 240, 700, 0xa08060ffu);
    for (int n = 1; n <= Dress_select::DressCount; ++n) {
        fixtures.png("DS_dress_" + std::to_string(n) + ".png", 320, 640, 0xd02040ffu);
    }
    fixtures.png("Color_Panel_Back.png", 100, 660, 0xf0f0f0ffu);
    fixtures.png("Color_Panel_Prev.png", 60, 40);
    fixtures.png("Color_Panel_Next.png", 60, 40);
    fixtures.png("Color_Panel_Thumb_Default.png", 60, 60, 0xd02040ffu);
    fixtures.png("Color_Panel_Thumb.png", 60, 60, 0xd02040ffu);
    fixtures.png("Setting_Level.png", 80, 80);
    fixtures.png("Setting_Right.png", 80, 80);
    fixtures.png("Setting_Skip.png", 100, 60);
}

void BM_DrawDressShopWithTheHueOnTheDress(benchmark::State& state) {
    engine::setLogEcho(false);
    quilltest::TempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    writeShopArt(fixtures);
    quilltest::LaunchOptions options;
    options.assets = assets.path();
    quilltest::Driver driver(options);
    driver.openLevel(11);
    driver.frames(2);
    auto* shop = driver.layerAs<Dress_select>();
    if (shop == nullptr) {
        state.SkipWithError("the dress shop did not open");
        return;
    }
    driver.tap(driver.worldCentre(shop->story.skipButton));
    // Past the opening voice's 5 s, then a hue from the first page on the dress.
    driver.advance(7.5f);
    driver.tap(driver.worldCentre(shop->swatch(5)));
    driver.advance(1.0f);
    if (shop->dressSprite->getHue() == 0.0f) {
        state.SkipWithError("the swatch did not turn the dress");
        return;
    }
    auto* director = engine::Director::getInstance();
    // A frame that skipped the program would be a figure of something else.
    const render::Image frame = director->renderFrame();
    const engine::Vec2 centre = driver.worldCentre(shop->dressSprite);
    const render::Color dress =
        frame.at(static_cast<int>(centre.x), frame.height() - 1 - static_cast<int>(centre.y));
    if (dress == render::Color{0xd0, 0x20, 0x40, 0xff}) {
        state.SkipWithError("the dress was drawn without its hue");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(director->renderFrame());
}
BENCHMARK(BM_DrawDressShopWithTheHueOnTheDress)->Unit(benchmark::kMillisecond);

}  // namespace
