/*
 * These tests check a queue that takes work from many threads and runs it on the thread that calls
 * drain(). Posting stores a callable; drain() runs what was waiting and returns how many ran, and
 * work posted meanwhile is left for a later call. The queue is a process-wide instance, so the
 * fixture clears it before and after each test.
 */
#include "platform/host/engine_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class EngineQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { queue.clear(); }
    void TearDown() override { queue.clear(); }
    host::EngineQueue& queue = host::EngineQueue::instance();
};

TEST_F(EngineQueueTest, WorkPostedFromOtherThreadsRunsOnTheDrainingThreadInPostOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    {
        std::vector<std::jthread> posters;
        for (int t = 0; t < kThreads; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < kPerThread; ++i) {
                    queue.post([&, t, i] {
                        // Neither vector needs a lock, because the posted work runs on the
                        // draining thread and not on the posters.
                        seen[static_cast<size_t>(t)].push_back(i);
                        ranOn.push_back(std::this_thread::get_id());
                    });
                }
            });
        }
    }
    // The jthreads joined as the block above closed, so all 4 * 500 = 2000 items are waiting.
    EXPECT_EQ(queue.pending(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(queue.drain(), static_cast<size_t>(kThreads * kPerThread));
    for (const auto& one : seen) {
        ASSERT_EQ(one.size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            EXPECT_EQ(one[static_cast<size_t>(i)], i);
        }
    }
    for (auto id : ranOn) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(EngineQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        // Posted from inside running work, so it must neither deadlock nor join the current batch:
        // the first drain returns 2 and the next one 1.
        queue.post([&] { order.push_back(3); });
    });
    queue.post([&] { order.push_back(2); });
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST_F(EngineQueueTest, DrainingWhileAnotherThreadKeepsPostingLosesNothing) {
    constexpr int kPosts = 5000;
    int ran = 0;
    std::jthread poster([&] {
        for (int i = 0; i < kPosts; ++i) {
            queue.post([&ran] { ++ran; });
        }
    });
    size_t drained = 0;
    // A drain may find nothing or just part of the posts, so the counts are summed until all 5000
    // are in. A lost item would keep this loop from ending.
    while (drained < static_cast<size_t>(kPosts)) {
        drained += queue.drain();
    }
    EXPECT_EQ(ran, kPosts);
}

TEST_F(EngineQueueTest, ClearDropsPendingWorkAndEmptyWorkIsIgnored) {
    bool ran = false;
    queue.post([&] { ran = true; });
    queue.post(nullptr);
    // The null callable was not queued, which leaves one item.
    EXPECT_EQ(queue.pending(), 1u);
    queue.clear();
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
