/*
 * Writes the fixture art before a test's first launch and starts a new driver over the same folder
 * whenever a test relaunches.
 */
#include "cinema_fixture.h"

#include <map>

namespace cinematest {

void CinemaTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    cinemascript::writeCinemaFixtures(*fixtures_);
    relaunch();
}

void CinemaTest::relaunch() {
    // The old driver must be gone before the next is built; assigning over it would have both
    // alive for a moment.
    driver_.reset();
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
}

void CinemaTest::TearDown() {
    driver_.reset();
}

int CinemaTest::stopped(const std::string& file) const {
    std::map<unsigned int, bool> ids;
    int count = 0;
    for (const quilltest::SoundEvent& event : driver_->sounds()) {
        if (event.kind == "effect" && event.file == file) ids[event.id] = true;
        if (event.kind == "stopEffect" && ids.count(event.id) > 0) ++count;
    }
    return count;
}

}  // namespace cinematest
