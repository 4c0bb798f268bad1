/*
 * These tests check how host calls are routed to whichever backend is installed. With none set,
 * calls go to a recording backend that keeps them in order and can tell a listener; setting
 * another backend takes its place. The backend is global state, so the fixture passes null before
 * and after each test to start from an empty record.
 */
#include "platform/host/host_call.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingBackendTest : public ::testing::Test {
  protected:
    void SetUp() override { host::setBackend(nullptr); }
    void TearDown() override { host::setBackend(nullptr); }
};

TEST_F(RecordingBackendTest, RecordsEachCallWithItsArgumentInOrder) {
    host::callStaticVoid("org/example/AppActivity", "showMore", "()V");
    host::callStaticVoid("org/example/AppActivity", "call_multilang", "(Ljava/lang/String;)V",
                         "13");
    host::callStaticVoid("org/example/AppActivity", "call_multilang", "(Ljava/lang/String;)V", "");

    // An empty string is a real argument and must stay distinct from std::nullopt, which means the
    // call had none.
    const std::vector<host::HostCall> expected = {
        {"org/example/AppActivity", "showMore", "()V", std::nullopt},
        {"org/example/AppActivity", "call_multilang", "(Ljava/lang/String;)V", "13"},
        {"org/example/AppActivity", "call_multilang", "(Ljava/lang/String;)V", ""},
    };
    ASSERT_NE(host::recordingBackend(), nullptr);
    EXPECT_EQ(host::recordingBackend()->calls(), expected);
}

TEST_F(RecordingBackendTest, ListenerSeesEveryCallAsItComes) {
    std::vector<std::string> seen;
    host::recordingBackend()->setListener(
        [&seen](const host::HostCall& call) { seen.push_back(call.method); });
    host::callStaticVoid("A", "one", "()V");
    host::callStaticVoid("A", "two", "()V");
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}

// A backend whose lookups all fail: the game's call must simply return.
class FailingBackend final : public host::HostBackend {
  public:
    bool callStaticVoid(const host::HostCall&) override {
        ++attempts;
        return false;
    }
    int attempts = 0;
};

TEST_F(RecordingBackendTest, ASwappedInBackendReceivesCallsAndNullRestoresRecording) {
    // The test keeps its own share of the backend, so the count can be read after the call.
    auto failing = std::make_shared<FailingBackend>();
    host::setBackend(failing);
    // While another backend is installed there is no recorder to ask for, so callers must be ready
    // for null.
    EXPECT_EQ(host::recordingBackend(), nullptr);
    host::callStaticVoid("Missing", "nothing", "()V");
    EXPECT_EQ(failing->attempts, 1);

    host::setBackend(nullptr);
    ASSERT_NE(host::recordingBackend(), nullptr);
    // The call made in between went to the other backend and must not turn up in the restored
    // record.
    EXPECT_TRUE(host::recordingBackend()->calls().empty());
}

}  // namespace
