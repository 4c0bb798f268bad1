/*
 * Writes the test's art before the driver launches on that folder; driver_ owns the driver and
 * TentPlay borrows it.
 */
#include "phase1_make_tent_view_fixture.h"

namespace outdoortest {

void TentTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    writeArt(*fixtures_);
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
    driver = driver_.get();
}

}  // namespace outdoortest
