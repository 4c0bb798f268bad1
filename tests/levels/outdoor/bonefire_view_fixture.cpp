/*
 * Launches the app without writing the conversation art, then lends its driver to the play steps,
 * which hold only a plain pointer.
 */
#include "bonefire_view_fixture.h"

namespace outdoortest {

void BonfireTest::SetUp() {
    fixtures_ = std::make_unique<quilltest::Fixtures>(assets_.path());
    quilltest::LaunchOptions options;
    options.assets = assets_.path();
    driver_ = std::make_unique<quilltest::Driver>(options);
    driver = driver_.get();
}

}  // namespace outdoortest
