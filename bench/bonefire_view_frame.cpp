// Level 16's frame drawn at its three busiest moments, on art of screen size and particle
// effects of a few hundred particles: the zoomed rubbing with its smoke, the fire just lit while
// the scene zooms back, and a sausage roasting over the full fire.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/run_temp_folder.h"
#include "levels/outdoor/bonefire_view_play.h"
#include "platform/engine/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"

namespace {

std::string particles(int count, float size) {
    const float life = 1.5f;
    std::string text = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    auto real = [&text](const char* key, float value) {
        text += std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>\n";
    };
    real("maxParticles", static_cast<float>(count));
    real("duration", -1);
    real("angle", 90);
    real("angleVariance", 30);
    real("particleLifespan", life);
    real("emissionRate", static_cast<float>(count) / life);
    real("startParticleSize", size);
    real("finishParticleSize", size / 2);
    real("speed", 80);
    real("speedVariance", 20);
    real("sourcePositionVariancex", 40);
    real("sourcePositionVariancey", 10);
    real("startColorRed", 1);
    real("startColorGreen", 0.6f);
    real("startColorAlpha", 1);
    real("finishColorAlpha", 0);
    real("blendFuncSource", 770);
    real("blendFuncDestination", 1);
    text += "<key>textureFileName</key><string>spark.png</string>\n";
    return text + "</dict></plist>\n";
}

void writeBonfireArt(quilltest::Fixtures& fixtures) {
    fixtures.png("Bonefire_View_BG_3.png", 768, 1024, 0x101830ffu);
    fixtures.png("Img_Cloth.png", 400, 250, 0x806040ffu);
    fixtures.png("common_Text_Popup.png", 500, 200);
    fixtures.png("Bone_Fire_Veiw_Circle.png", 200, 120, 0x302010ffu);
    fixtures.png("spark.png", 32, 32, 0xffc080ffu);
    fixtures.file("fire1.plist", particles(300, 48));
    fixtures.file("smok_part.plist", particles(200, 64));
    fixtures.file("SkyParticle 2.plist", particles(150, 16));
    fixtures.file("Dust_Particl.plist", particles(100, 24));
}

// A launched bonfire on its way through the play, drawn as the window would be.
struct DrawnBonfire {
    explicit DrawnBonfire(const std::filesystem::path& assets) : frame(768, 1024), canvas(frame) {
        quilltest::LaunchOptions options;
        options.assets = assets;
        driver = std::make_unique<quilltest::Driver>(options);
        play.driver = driver.get();
        play.openBonfire();
    }
    void draw() { engine::Director::getInstance()->drawScene(canvas); }

    std::unique_ptr<quilltest::Driver> driver;
    outdoortest::BonfirePlay play;
    render::Image frame;
    render::Canvas canvas;
};

void drawAt(benchmark::State& state, const std::function<void(DrawnBonfire&)>& reach) {
    bench::RunTempFolder assets;
    quilltest::Fixtures fixtures(assets.path());
    writeBonfireArt(fixtures);
    DrawnBonfire bonfire(assets.path());
    reach(bonfire);
    for (auto _ : state) bonfire.draw();
}

// 25 rubs into a drag: the content zoomed to 1.3 and the smoke puffing; the finger stays down.
void BM_BonfireRubbing(benchmark::State& state) {
    drawAt(state, [](DrawnBonfire& b) {
        b.play.playToRubbing();
        Bonefire_View* level = b.play.bonfire;
        const engine::Rect box = level->Rub_Stick_2->getBoundingBox();
        b.driver->touchBegin(0, b.play.toWorld({box.origin.x + box.size.width / 2,
                                                box.origin.y + box.size.height / 2}));
        const engine::Vec2 at = level->convertToWorldSpace(level->Rub_Stick_1->getPosition());
        for (int move = 0; move < 25; ++move) {
            b.driver->frames(1);
            b.driver->touchMove(0, at);
        }
        b.driver->frames(20);
    });
}

// Half a second after the fire lights: the big fire, the smoke and the zoom back at once.
void BM_BonfireFireLit(benchmark::State& state) {
    drawAt(state, [](DrawnBonfire& b) {
        b.play.playToFire();
        b.driver->advance(0.5f);
    });
}

// A sausage held over the full fire, the plate and the skewer in.
void BM_BonfireRoasting(benchmark::State& state) {
    drawAt(state, [](DrawnBonfire& b) {
        b.play.playToFire();
        b.play.waitForRoasting();
        b.play.spearSausage();
        b.play.overFire();
        b.driver->frames(30);
    });
}

}  // namespace

BENCHMARK(BM_BonfireRubbing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BonfireFireLit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BonfireRoasting)->Unit(benchmark::kMillisecond);
