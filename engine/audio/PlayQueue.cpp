#include "engine/audio/PlayQueue.hpp"

namespace Skyvane::Engine {

bool PlayQueue::Push(const PlayRequest& request) {
    std::lock_guard lock(_pushLock);
    const uint32_t head = _head.load(std::memory_order_relaxed);
    if (head - _tail.load(std::memory_order_acquire) >= Capacity) return false;
    _slots[head % Capacity] = request;
    // Release: the slot's contents are visible before the consumer sees the new head.
    _head.store(head + 1, std::memory_order_release);
    return true;
}

bool PlayQueue::Pop(PlayRequest& request) {
    const uint32_t tail = _tail.load(std::memory_order_relaxed);
    if (tail == _head.load(std::memory_order_acquire)) return false;
    request = _slots[tail % Capacity];
    // Release: the slot is read before a producer may overwrite it.
    _tail.store(tail + 1, std::memory_order_release);
    return true;
}

void PlayQueue::Clear() {
    std::lock_guard lock(_pushLock);
    _tail.store(_head.load(std::memory_order_relaxed), std::memory_order_release);
}

}  // namespace Skyvane::Engine
