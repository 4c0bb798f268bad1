/*
 * Base fixture for tests that drive the engine by hand. Nothing advances by itself: work posted by
 * a host call waits until frame or advance steps the director, after which a test can look at the
 * shared values, the log or the sound engine.
 */
#pragma once

#include "platform/audio/audio_engine.h"
#include "platform/engine/engine.h"
#include "platform/host/engine_queue.h"
#include "platform/host/host_call.h"
#include "platform/store/user_default.h"
#include "shell/process_reset.h"
#include "state/globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bridgetest {

// A fresh process (engine, sound log, host recording, shared values) and store folder for each
// test; no app launch, since the bridge needs none.
class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProcess(1);
        engine::setLogEcho(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bridge-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        store::UserDefault::setFolder(folder_.string());
    }

    void TearDown() override {
        resetProcess(1);
        // The store leaves the temporary folder before that folder is deleted.
        store::UserDefault::setFolder(".");
        std::filesystem::remove_all(folder_);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frame() { director()->stepFrame(); }
    static void advance(float seconds) {
        // Rounds up to whole frames; the 1e-6 absorbs float error, so at 1/60 s per frame, 0.5 s
        // quotients of 30.0000001 still give 30 frames, not 31.
        const int count =
            static_cast<int>(std::ceil(seconds / director()->getAnimationInterval() - 1e-6));
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    static audio::AudioEngine* sound() { return audio::AudioEngine::getInstance(); }

  private:
    std::filesystem::path folder_;
};

}  // namespace bridgetest
