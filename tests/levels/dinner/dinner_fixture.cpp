/*
 * Prepares the dinner tests: it writes small generated assets, launches the driver on them, steers
 * the engine's random source and searches the sound log. The assets have to be on disk before the
 * driver is created, because it is launched on their folder.
 */
#include "dinner_fixture.h"

#include "platform/engine/random.h"

namespace dinnertest {

namespace {

// A burst that emits for 0.2 s, so a test sees it finish.
constexpr const char* ShortBurst =
    "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
    "<key>maxParticles</key><real>10</real>\n<key>duration</key><real>0.2</real>\n"
    "<key>particleLifespan</key><real>0.3</real>\n<key>startParticleSize</key><real>4</real>\n"
    "<key>speed</key><real>10</real>\n<key>startColorAlpha</key><real>1</real>\n"
    "</dict></plist>\n";

}  // namespace

void DinnerTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    levelscript::writeConversationFixtures(*fixtures_);
    fixtures_->file("ToolCompleteParticle.plist", ShortBurst);
    fixtures_->file("PhaseCompleteParticle.plist", ShortBurst);
    // Level 9's panel.
    fixtures_->png("wh_panel_button_box.png", 100, 100);
    for (int i = 1; i <= 10; ++i) {
        fixtures_->png("wh_panel_button_" + std::to_string(i) + ".png", 100, 100);
    }
    fixtures_->png("wh_side_panel_up.png", 60, 60);
    fixtures_->png("wh_side_panel_down.png", 60, 60);
    fixtures_->png("Show_btn.png", 80, 80);
    fixtures_->png("Hide_btn.png", 80, 80);
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
}

// Tries seeds from 1 upwards until the first draws leave the wanted remainders, in order. Each
// value must lie between 0 and its divisor minus 1, or the search never ends. The pair {5, 3}
// accepts a first draw of 8, since 8 % 5 is 3.
std::uint64_t DinnerTest::seedDrawing(const std::vector<std::pair<long, long>>& draws) {
    for (std::uint64_t seed = 1;; ++seed) {
        engine::setRandomSeed(seed);
        bool fits = true;
        for (const auto& [divisor, value] : draws) {
            fits = fits && engine::random() % divisor == value;
        }
        if (fits) {
            return seed;
        }
    }
}

void DinnerTest::scriptRandom(const std::vector<std::pair<long, long>>& draws) {
    // The search has already used up the matching draws, so the seed is set again to make them
    // come next.
    engine::setRandomSeed(seedDrawing(draws));
}

int DinnerTest::stopAllCount() const {
    int count = 0;
    for (const quilltest::SoundEvent& event : driver_->sounds()) {
        count += event.kind == "stopAllEffects" ? 1 : 0;
    }
    return count;
}

// Goes through the log from its end; without a file name, the kind alone decides. The result is -1
// when nothing matches.
int DinnerTest::lastSoundIndex(const std::string& kind, const std::string& file) const {
    const auto events = driver_->sounds();
    for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i) {
        const quilltest::SoundEvent& event = events[static_cast<size_t>(i)];
        if (event.kind == kind && (file.empty() || event.file == file)) {
            return i;
        }
    }
    return -1;
}

}  // namespace dinnertest
