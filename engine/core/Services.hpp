// Services: the service locator, at most one registered instance per type for the whole run of the app.
// Services::Register<Configuration>(config); auto data = Services::Get<GameData>(); (null if none registered)
#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>

namespace Skyvane::Engine {

class Services {
public:
    // Stores instance for T, replacing any earlier one; the registry shares its ownership until then.
    // (Only shared instances: a plain pointer handed out as a shared_ptr would look owned and could dangle.)
    template<class T> static void Register(std::shared_ptr<T> instance) {
        Store(Key<T>(), std::static_pointer_cast<void>(std::move(instance)));
    }
    // The stored instance; when none is stored, a default-constructed one that is stored first if
    // createIfMissing, else null.
    template<class T> static std::shared_ptr<T> Get(bool createIfMissing = false) {
        std::shared_ptr<void> found = Find(Key<T>());
        if (!found && createIfMissing) {
            if constexpr (std::is_default_constructible_v<T>) {
                auto created = std::make_shared<T>();
                Register<T>(created);
                return created;
            }
        }
        return std::static_pointer_cast<T>(found);
    }
    template<class T> static void Unregister() { Store(Key<T>(), nullptr); }
    // Forgets every instance (for tests and shut-down).
    static void Clear();

private:
    template<class T> static std::type_index Key() { return std::type_index(typeid(std::remove_cv_t<T>)); }
    static void Store(std::type_index key, std::shared_ptr<void> instance);
    static std::shared_ptr<void> Find(std::type_index key);
};

}  // namespace Skyvane::Engine
