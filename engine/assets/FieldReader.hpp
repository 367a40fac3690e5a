// FieldReader: reads a component's or asset's fields from JSON, with the JSON path in every error.
// A type lists its fields in `template <class F> void Reflect(F& f) { f("RunSpeed", RunSpeed); ... }`.
#pragma once
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetError.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"
#include "engine/tween/Curve.hpp"

namespace Skyvane::Engine {

// A reference to a typed JSON asset (a control config, a list of characters), by path relative to the assets root.
template <class T>
struct AssetRef {
    std::string path;
    std::shared_ptr<T> asset;
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        // The arrow operator comes through here too, so using an unset reference either way throws
        // instead of dereferencing null. Test with the bool conversion where the asset is
        // optional.
        if (!asset) throw MissingReferenceError("asset reference not set");
        return *asset;
    }
    explicit operator bool() const { return static_cast<bool>(asset); }
};

// A template (a scene-object description in a file of its own), instantiated by copy.
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
};

// A text file asset, read when the field is read.
struct TextAsset {
    std::string path;
    std::string text;
};

// Per file: objects by id and the references waiting for them.
class LoadContext {
public:
    explicit LoadContext(std::string file) : _file(std::move(file)) {}
    const std::string& file() const { return _file; }
    // Register every object of the file before ResolveReferences runs; an id added later is
    // unknown to the references resolved then. The context stores a plain pointer and does not own
    // the object.
    void AddObject(const std::string& id, GameObject& object, const std::string& jsonPath);
    GameObject* FindObject(const std::string& id) const;
    void AddFixup(std::function<void()> fixup) { _fixups.push_back(std::move(fixup)); }
    // Resolves every reference read so far; AssetError for an unknown id or a missing component.
    void ResolveReferences();
    std::vector<GameObject*> roots;

private:
    std::string _file;
    std::map<std::string, GameObject*> _objects;
    // Waiting until the whole file is read lets an object refer to one that appears further down.
    std::vector<std::function<void()>> _fixups;
};

class FieldReader;

// How one field type is read. Specialise for new types.
template <class T, class Enable = void>
struct FieldCodec {
    // Fallback for types without a specialisation below: the JSON library converts the value, and
    // its exception is replaced by one that carries the file and path.
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& path) {
        try {
            out = j.get<T>();
        } catch (const nlohmann::json::exception&) {
            throw AssetError(ctx.file(), path, "expected " + Expected(j));
        }
    }
    static std::string Expected(const nlohmann::json&) {
        if constexpr (std::is_same_v<T, bool>) return "true or false";
        else if constexpr (std::is_integral_v<T>) return "an integer";
        else if constexpr (std::is_floating_point_v<T>) return "a number";
        else if constexpr (std::is_same_v<T, std::string>) return "a string";
        else return "a value of the field's type";
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& path) {
        // Checked first because get would quietly convert: 2.7 would become 2 and true would
        // become 1. A value written 3.0 is refused as well, since the parser stores it as a
        // floating-point number.
        if (!j.is_number_integer()) throw AssetError(ctx.file(), path, "expected an integer");
        out = j.get<T>();
    }
};
template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_boolean()) throw AssetError(ctx.file(), path, "expected true or false");
        out = j.get<bool>();
    }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& path) {
        // Whole numbers pass too, so a float field may be written as 1 or 1.0.
        if (!j.is_number()) throw AssetError(ctx.file(), path, "expected a number");
        out = j.get<T>();
    }
};
template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) throw AssetError(ctx.file(), path, "expected a string");
        out = j.get<std::string>();
    }
};
// Enumerations are stored by number, so reordering or inserting enumerators changes the meaning of
// existing files.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_number_integer()) throw AssetError(ctx.file(), path, "expected an integer (enumeration value)");
        out = static_cast<E>(j.get<int>());
    }
};

void ReadFloats(const nlohmann::json& j, float* out, int count, LoadContext& ctx, const std::string& path);

template <>
struct FieldCodec<glm::vec2> {
    static void Read(const nlohmann::json& j, glm::vec2& v, LoadContext& c, const std::string& p) { ReadFloats(j, &v.x, 2, c, p); }
};
template <>
struct FieldCodec<glm::vec3> {
    // ReadFloats writes through &v.x as if it were an array, relying on the vector's components
    // lying next to each other in memory.
    static void Read(const nlohmann::json& j, glm::vec3& v, LoadContext& c, const std::string& p) { ReadFloats(j, &v.x, 3, c, p); }
};
template <>
struct FieldCodec<glm::vec4> {
    static void Read(const nlohmann::json& j, glm::vec4& v, LoadContext& c, const std::string& p) { ReadFloats(j, &v.x, 4, c, p); }
};
// Quaternions are written [x, y, z, w].
template <>
struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& q, LoadContext& c, const std::string& p) {
        float f[4];
        ReadFloats(j, f, 4, c, p);
        // The constructor takes w first while the file has it last, so [0, 0, 0, 1] gives w = 1
        // and x, y, z = 0, the identity rotation.
        q = glm::quat(f[3], f[0], f[1], f[2]);
    }
};
template <>
struct FieldCodec<nlohmann::json> {
    // Keeps the raw value unchecked, for a field whose owner interprets the JSON itself.
    static void Read(const nlohmann::json& j, nlohmann::json& out, LoadContext&, const std::string&) { out = j; }
};
template <>
struct FieldCodec<Curve> {
    static void Read(const nlohmann::json& j, Curve& out, LoadContext& ctx, const std::string& path);
};
template <>
struct FieldCodec<TemplateRef> {
    // Only the path is stored; the template file is not opened here, so a wrong path does not show
    // up at this point.
    static void Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) throw AssetError(ctx.file(), path, "expected the path of a template file");
        out.path = j.get<std::string>();
    }
};
template <>
struct FieldCodec<TextAsset> {
    static void Read(const nlohmann::json& j, TextAsset& out, LoadContext& ctx, const std::string& path);
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) throw AssetError(ctx.file(), path, "expected an array");
        // Clearing before resizing gives each element its default values, so fields missing from
        // the JSON do not keep data from an earlier read.
        out.clear();
        // Sized once, before any element is read: a Ref inside an element leaves its address with
        // the context, and growing the vector during the loop would move the elements away from
        // those addresses.
        out.resize(j.size());
        // The index joins the path, so the Target of the first track is reported as
        // "/Tracks/0/Target".
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx, path + "/" + std::to_string(i));
    }
};

// Reads a typed asset through Assets::Load (defined in Assets.hpp).
template <class T>
std::shared_ptr<T> LoadTypedAsset(const std::string& path);

template <class T>
struct FieldCodec<AssetRef<T>> {
    static void Read(const nlohmann::json& j, AssetRef<T>& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) throw AssetError(ctx.file(), path, "expected the path of an asset file");
        out.path = j.get<std::string>();
        try {
            // Loading goes through the shared cache, so fields naming the same path with the same
            // T point at one instance.
            out.asset = LoadTypedAsset<T>(out.path);
        } catch (const AssetError&) {
            // Passed on unchanged because it already names the asset file and the bad value inside
            // it. This handler must come before the general one, which would otherwise catch
            // AssetError too and wrap it.
            throw;
        } catch (const std::exception& e) {
            throw AssetError(ctx.file(), path, std::string("cannot load asset: ") + e.what());
        }
    }
};

// Object references are written {"ref": "id"} with the id of an object in the same file; null for none.
std::string ReadRefId(const nlohmann::json& j, LoadContext& ctx, const std::string& path);

// Reading a reference only checks its form and queues a fixup; the field itself is set when
// ResolveReferences runs. Until then it keeps its earlier value, so Reflect must not use it.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx, const std::string& path) {
        // Null clears the reference at once and needs no fixup, whereas a missing field leaves the
        // value as it was.
        if (j.is_null()) { out = nullptr; return; }
        std::string id = ReadRefId(j, ctx, path);
        // The fixup writes through this address and also uses ctx by reference, so neither the
        // field's owner nor the context may move or be destroyed before the references are
        // resolved.
        Ref<T>* target = &out;
        std::string file = ctx.file();
        ctx.AddFixup([target, id, &ctx, path, file] {
            GameObject* object = ctx.FindObject(id);
            if (!object) throw AssetError(file, path, "no object with id \"" + id + "\" in this file");
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Ref<T>(object);
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = Ref<T>(&object->transform());
            } else {
                // The id names an object, not a component, so T is looked up on that object; if it
                // has none, loading fails instead of leaving the reference null.
                T* component = object->GetComponent<T>();
                if (!component)
                    throw AssetError(file, path, "object \"" + id + "\" has no " + GameObject::TypeName<T>() + " component");
                *target = Ref<T>(component);
            }
        });
    }
};

// Passed to a type's Reflect, it turns each f(name, field) call into a key look-up followed by the
// codec for the field's type. Codecs for nested structures make another reader with a longer path.
class FieldReader {
public:
    // The JSON object and the context are held by reference and must outlive the reader; the path
    // is its own copy.
    FieldReader(const nlohmann::json& object, LoadContext& context, std::string jsonPath)
        : _object(object), _context(context), _path(std::move(jsonPath)) {}

    // Reads the field if present; a missing field keeps its default.
    template <class T>
    void operator()(const char* name, T& field) {
        auto it = _object.find(name);
        if (it == _object.end()) return;
        // A key that is present is handed to the codec even when its value is null: a Ref accepts
        // that, while a number, bool or string field reports an error.
        FieldCodec<T>::Read(*it, field, _context, _path + "/" + name);
    }
    bool Has(const char* name) const { return _object.contains(name); }
    const nlohmann::json& json() const { return _object; }
    LoadContext& context() { return _context; }
    const std::string& path() const { return _path; }

private:
    const nlohmann::json& _object;
    LoadContext& _context;
    std::string _path;
};

}  // namespace Skyvane::Engine
