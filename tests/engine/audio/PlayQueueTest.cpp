/*
 * Tests the fixed-size queue that carries play requests to the mixer, first on one thread and then
 * with several threads pushing while one pops. Push returns false when the queue is full and Pop
 * returns false when it is empty, so callers decide whether to retry. In both tests the volume
 * field serves as a sequence number that shows the order.
 */
#include "engine/audio/PlayQueue.hpp"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace Skyvane::Engine {
namespace {

TEST(PlayQueueTest, HandsRequestsOverInOrderAndRefusesWhenFull) {
    PlayQueue queue;
    for (uint32_t i = 0; i < PlayQueue::Capacity; ++i) EXPECT_TRUE(queue.Push({SoundId{3}, static_cast<float>(i)}));
    // A full queue refuses the new request and keeps the old ones, as the loop below confirms.
    EXPECT_FALSE(queue.Push({SoundId{4}, 1.0f}));
    PlayRequest got;
    for (uint32_t i = 0; i < PlayQueue::Capacity; ++i) {
        ASSERT_TRUE(queue.Pop(got));
        EXPECT_EQ(got.volume, static_cast<float>(i));
    }
    EXPECT_FALSE(queue.Pop(got));
    EXPECT_TRUE(queue.Push({SoundId{4}, 1.0f}));  // wraps around the ring
    queue.Clear();
    EXPECT_FALSE(queue.Pop(got));
}

TEST(PlayQueueTest, SeveralProducersAndOneConsumerLoseAndDuplicateNothing) {
    constexpr int Producers = 4;
    constexpr int PerProducer = 5000;
    PlayQueue queue;
    std::vector<std::thread> producers;
    for (int p = 0; p < Producers; ++p) {
        // The producer number is captured by value because the loop goes on changing it; the queue
        // is shared by reference and outlives the joined threads.
        producers.emplace_back([&queue, p] {
            // The producer is told by the id, the sequence number rides in the volume (exact below 2^24).
            for (int n = 0; n < PerProducer; ++n)
                while (!queue.Push({static_cast<SoundId>(p), static_cast<float>(n)})) std::this_thread::yield();
        });
    }
    // The number expected next from each producer. Order is kept within a producer, while requests
    // of different producers may interleave freely.
    std::array<int, Producers> next{};
    int received = 0;
    PlayRequest got;
    while (received < Producers * PerProducer) {
        if (!queue.Pop(got)) {
            std::this_thread::yield();
            continue;
        }
        const auto p = static_cast<std::size_t>(got.id);
        ASSERT_LT(p, next.size());
        ASSERT_EQ(got.volume, static_cast<float>(next[p])) << "producer " << p;
        ++next[p];
        ++received;
    }
    for (std::thread& t : producers) t.join();
    // With all producers joined, a request still here would be a duplicate.
    EXPECT_FALSE(queue.Pop(got));
}

}  // namespace
}  // namespace Skyvane::Engine
