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

// The type-independent part: who holds the component, where its value lives, and which filters care.
class PoolBase {
public:
    virtual ~PoolBase() = default;

    bool Contains(uint32_t entityIndex) const { return Value(entityIndex) != nullptr; }
    size_t Size() const { return _dense.size(); }
    // Entity indices of the holders, in no particular order.
    const std::vector<uint32_t>& Holders() const { return _dense; }
    // Filters that include or exclude this type; told about every add and remove.
    std::vector<Filter*>& Filters() { return _filters; }

    // Destroys the value; false if the entity held none.
    virtual bool Remove(uint32_t entityIndex) = 0;

protected:
    explicit PoolBase(size_t capacity) {
        _value.reserve(capacity);
        _densePos.reserve(capacity);
        _dense.reserve(capacity);
        _slotOf.reserve(capacity);
    }

    // The sparse side maps an entity straight to its value, so a lookup is one load past the bounds check.
    void* Value(uint32_t entityIndex) const { return entityIndex < _value.size() ? _value[entityIndex] : nullptr; }

    void Link(uint32_t entityIndex, uint32_t slot, void* value) {
        if (entityIndex >= _value.size()) {
            _value.resize(entityIndex + 1, nullptr);
            _densePos.resize(entityIndex + 1, 0);
        }
        _value[entityIndex] = value;
        _densePos[entityIndex] = static_cast<uint32_t>(_dense.size());
        _dense.push_back(entityIndex);
        _slotOf.push_back(slot);
    }
    // Drops a holder (swapping the last holder into its place); returns the storage slot it used.
    uint32_t Unlink(uint32_t entityIndex) {
        const uint32_t pos = _densePos[entityIndex];
        const uint32_t slot = _slotOf[pos];
        const uint32_t last = _dense.back();
        _dense[pos] = last;
        _slotOf[pos] = _slotOf.back();
        _densePos[last] = pos;
        _value[entityIndex] = nullptr;
        _dense.pop_back();
        _slotOf.pop_back();
        return slot;
    }

private:
    std::vector<void*> _value;        // entity index -> its value, null when absent
    std::vector<uint32_t> _densePos;  // entity index -> position in _dense (valid while present)
    std::vector<uint32_t> _dense;     // entity indices of the holders
    std::vector<uint32_t> _slotOf;    // dense position -> storage slot of the value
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
        for (uint32_t entityIndex : Holders()) Find(entityIndex)->~T();
    }
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    T* Find(uint32_t entityIndex) const { return static_cast<T*>(Value(entityIndex)); }

    // Adds a value-initialised T; the entity must not hold one yet.
    T& Add(uint32_t entityIndex) {
        if (_free.empty()) AddPage();
        const uint32_t slot = _free.back();
        T* value = ::new (Raw(slot)) T{};
        _free.pop_back();  // only after construction succeeded
        Link(entityIndex, slot, value);
        return *value;
    }

    bool Remove(uint32_t entityIndex) override {
        T* value = Find(entityIndex);
        if (!value) return false;
        const uint32_t slot = Unlink(entityIndex);
        value->~T();
        _free.push_back(slot);
        return true;
    }

private:
    static constexpr uint32_t PageSize = 256;
    struct Page {
        alignas(T) std::byte bytes[sizeof(T) * PageSize];
    };

    void* Raw(uint32_t slot) { return _pages[slot / PageSize]->bytes + sizeof(T) * (slot % PageSize); }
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
