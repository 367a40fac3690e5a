// PlayQueue: the hand-over of play requests from game code to the audio thread, a fixed ring.
// Producers (any thread) Push under a short lock; the one consumer (the mixer) Pops without locking or allocating.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/audio/SoundId.hpp"

namespace Skyvane::Engine {

struct PlayRequest {
    SoundId id{};
    float volume = 1.0f;
};

class PlayQueue {
public:
    static constexpr uint32_t Capacity = 64;  // a power of two

    // Adds a request; false (and nothing added) when the queue is full because nobody is draining it.
    bool Push(const PlayRequest& request);
    // Takes the oldest request; false when there is none. Only one thread may pop.
    bool Pop(PlayRequest& request);
    // Drops every request. Only while nobody pops.
    void Clear();

private:
    std::array<PlayRequest, Capacity> _slots;
    std::atomic<uint32_t> _head{0};  // next slot to write; written by producers only
    std::atomic<uint32_t> _tail{0};  // next slot to read; written by the consumer only
    std::mutex _pushLock;            // keeps producers from racing each other, never taken by the consumer
};

}  // namespace Skyvane::Engine
