#include "engine/audio/PlayQueue.hpp"

namespace Skyvane::Engine {

bool PlayQueue::Push(const PlayRequest& request) {
    std::lock_guard lock(pushLock_);
    const uint32_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) >= Capacity) return false;
    slots_[head % Capacity] = request;
    // Release: the slot's contents are visible before the consumer sees the new head.
    head_.store(head + 1, std::memory_order_release);
    return true;
}

bool PlayQueue::Pop(PlayRequest& request) {
    const uint32_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    request = slots_[tail % Capacity];
    // Release: the slot is read before a producer may overwrite it.
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

void PlayQueue::Clear() {
    std::lock_guard lock(pushLock_);
    tail_.store(head_.load(std::memory_order_relaxed), std::memory_order_release);
}

}  // namespace Skyvane::Engine
