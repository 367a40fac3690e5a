// ComponentPool: a sparse set of one component type (sparse index by entity -> dense list of holders), with the
// values kept in fixed-size pages so a reference stays valid until that very component is removed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Skyvane::Engine::Ecs {

class Filter;

// The type-independent part: who holds the component, and which filters care about it.
class PoolBase {
public:
    static constexpr uint32_t Missing = UINT32_MAX;

    virtual ~PoolBase() = default;

    bool Contains(uint32_t entityIndex) const {
        return entityIndex < _sparse.size() && _sparse[entityIndex] != Missing;
    }
    size_t Size() const { return _dense.size(); }
    // Entity indices of the holders, in no particular order.
    const std::vector<uint32_t>& Holders() const { return _dense; }
    // Filters that include or exclude this type; told about every add and remove.
    std::vector<Filter*>& Filters() { return _filters; }

    // Destroys the value; false if the entity held none.
    virtual bool Remove(uint32_t entityIndex) = 0;

protected:
    PoolBase(size_t capacity) {
        _sparse.reserve(capacity);
        _dense.reserve(capacity);
        _slotOf.reserve(capacity);
    }

    // Records a holder; returns its dense position.
    void Link(uint32_t entityIndex, uint32_t slot) {
        if (entityIndex >= _sparse.size()) _sparse.resize(entityIndex + 1, Missing);
        _sparse[entityIndex] = static_cast<uint32_t>(_dense.size());
        _dense.push_back(entityIndex);
        _slotOf.push_back(slot);
    }
    // Drops a holder (swap with the last); returns the storage slot it used.
    uint32_t Unlink(uint32_t entityIndex) {
        const uint32_t pos = _sparse[entityIndex];
        const uint32_t slot = _slotOf[pos];
        const uint32_t last = _dense.back();
        _dense[pos] = last;
        _slotOf[pos] = _slotOf.back();
        _sparse[last] = pos;
        _sparse[entityIndex] = Missing;
        _dense.pop_back();
        _slotOf.pop_back();
        return slot;
    }
    uint32_t SlotOf(uint32_t entityIndex) const { return _slotOf[_sparse[entityIndex]]; }

private:
    std::vector<uint32_t> _sparse;  // entity index -> dense position, Missing when absent
    std::vector<uint32_t> _dense;   // entity indices of the holders
    std::vector<uint32_t> _slotOf;  // dense position -> storage slot of the value
    std::vector<Filter*> _filters;
};

template<class T>
class ComponentPool final : public PoolBase {
public:
    explicit ComponentPool(size_t capacity) : PoolBase(capacity) {
        _free.reserve(capacity);
        _pages.reserve(capacity / PageSize + 1);
        for (size_t i = 0; i < (capacity + PageSize - 1) / PageSize; ++i) AddPage();
    }
    ~ComponentPool() override {
        for (uint32_t entityIndex : Holders()) At(SlotOf(entityIndex))->~T();
    }
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    T* Find(uint32_t entityIndex) { return Contains(entityIndex) ? At(SlotOf(entityIndex)) : nullptr; }

    // Adds a value-initialised T; the entity must not hold one yet.
    T& Add(uint32_t entityIndex) {
        if (_free.empty()) AddPage();
        const uint32_t slot = _free.back();
        T* value = ::new (Raw(slot)) T{};
        _free.pop_back();  // only after construction succeeded
        Link(entityIndex, slot);
        return *value;
    }

    bool Remove(uint32_t entityIndex) override {
        if (!Contains(entityIndex)) return false;
        const uint32_t slot = Unlink(entityIndex);
        At(slot)->~T();
        _free.push_back(slot);
        return true;
    }

private:
    static constexpr uint32_t PageSize = 256;
    struct Page {
        alignas(T) std::byte bytes[sizeof(T) * PageSize];
    };

    void* Raw(uint32_t slot) { return _pages[slot / PageSize]->bytes + sizeof(T) * (slot % PageSize); }
    T* At(uint32_t slot) { return std::launder(static_cast<T*>(Raw(slot))); }
    void AddPage() {
        const uint32_t first = static_cast<uint32_t>(_pages.size()) * PageSize;
        _pages.push_back(std::make_unique<Page>());
        // Hand out low slots first so a young pool stays compact.
        for (uint32_t i = PageSize; i-- > 0;) _free.push_back(first + i);
    }

    std::vector<std::unique_ptr<Page>> _pages;
    std::vector<uint32_t> _free;  // storage slots not in use
};

}  // namespace Skyvane::Engine::Ecs
