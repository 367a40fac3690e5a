// ComponentId: a small dense number per component type, shared by every world of the program.
// ComponentId<Position>() indexes a world's pool table.
#pragma once
#include <cstdint>
#include <type_traits>

namespace Skyvane::Engine::Ecs {

namespace Detail {
uint32_t NextComponentId();
uint32_t NextFilterKey();
}  // namespace Detail

namespace Detail {
// Constant-initialised, so it is valid even during static initialisation; filled on first use.
template<class T> inline uint32_t componentId = UINT32_MAX;
}  // namespace Detail

// The world is used from the main thread only, so first use needs no lock (and the hot path no guard).
template<class T>
inline uint32_t ComponentId() {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "component types are plain, unqualified structs");
    uint32_t id = Detail::componentId<T>;
    if (id == UINT32_MAX) [[unlikely]]
        id = Detail::componentId<T> = Detail::NextComponentId();
    return id;
}

namespace Detail {
template<class IncList, class ExcList> inline uint32_t filterKey = UINT32_MAX;
}  // namespace Detail

// One number per distinct Include/Exclude pair, so a world finds its cached filter without a search.
template<class IncList, class ExcList>
inline uint32_t FilterKey() {
    uint32_t key = Detail::filterKey<IncList, ExcList>;
    if (key == UINT32_MAX) [[unlikely]]
        key = Detail::filterKey<IncList, ExcList> = Detail::NextFilterKey();
    return key;
}

}  // namespace Skyvane::Engine::Ecs
