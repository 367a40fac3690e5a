/*
 * Holds a material's properties in two maps, colours and numbers, keyed by the integer ids that
 * Shader::PropertyToID gives for names, so the name overloads translate and forward. Reads never
 * insert, and a missing property comes back as zero. Reflect applies a description from general to
 * specific: the transparent preset first, then the single fields, then the named maps, so a later
 * entry overrides what an earlier one set.
 */
#include "engine/render/Material.hpp"

#include "engine/assets/FieldReader.hpp"

namespace Skyvane::Engine {
namespace {
int Id(const char* name) { return Shader::PropertyToID(name); }

// Reads {"name": value, ...} and hands each entry to `apply`.
template <class T, class Apply>
void ReadNamed(FieldReader& f, const char* field, Apply apply) {
    // An absent section is no error and leaves the material as it stands.
    if (!f.Has(field)) return;
    const nlohmann::json& j = f.json().at(field);
    std::string path = f.path() + "/" + field;
    if (!j.is_object()) throw AssetError(f.context().file(), path, "expected an object of named values");
    for (auto it = j.begin(); it != j.end(); ++it) {
        T value{};
        // The key is added to the path so that an error points at one entry: "_X" in "colors"
        // reports a path ending in "/colors/_X".
        FieldCodec<T>::Read(it.value(), value, f.context(), path + "/" + it.key());
        apply(it.key(), value);
    }
}
}  // namespace

Material::Material(std::string shader) : _shader(std::move(shader)) {
    _colors[Id(Shader::BaseColor)] = glm::vec4(1.0f);
    _colors[Id(Shader::EmissionColor)] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    _numbers[Id(Shader::Smoothness)] = 0.2f;
    _numbers[Id(Shader::Surface)] = 0.0f;
    _numbers[Id(Shader::SrcBlend)] = static_cast<float>(BlendMode::One);
    _numbers[Id(Shader::DstBlend)] = static_cast<float>(BlendMode::Zero);
    _numbers[Id(Shader::ZWrite)] = 1.0f;
    _numbers[Id(Shader::Cull)] = 2.0f;
}

void Material::SetColor(const std::string& name, const glm::vec4& value) { SetColor(Shader::PropertyToID(name), value); }
glm::vec4 Material::GetColor(int id) const {
    // A lookup with find keeps these getters const; operator[] would insert an entry and make
    // HasProperty true for something nobody set.
    auto it = _colors.find(id);
    return it == _colors.end() ? glm::vec4(0.0f) : it->second;
}
glm::vec4 Material::GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
glm::vec4 Material::color() const { return GetColor(Id(Shader::BaseColor)); }
void Material::SetColor(const glm::vec4& value) { SetColor(Id(Shader::BaseColor), value); }

void Material::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
float Material::GetFloat(int id) const {
    auto it = _numbers.find(id);
    return it == _numbers.end() ? 0.0f : it->second;
}
float Material::GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
bool Material::HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    // Erasing, rather than storing "", lets GetTag fall through to its fallback or default again.
    if (value.empty()) _tags.erase(tag);
    else _tags[tag] = value;
}

// An override wins, then the built-in "RenderType", then defaultValue. On a new material
// GetTag("RenderType", true, "X") gives "Opaque", while passing false gives "X".
std::string Material::GetTag(const std::string& tag, bool searchFallbacks, const std::string& defaultValue) const {
    auto it = _tags.find(tag);
    if (it != _tags.end()) return it->second;
    // The lit shader's own tag: opaque unless overridden.
    if (searchFallbacks && tag == "RenderType") return "Opaque";
    return defaultValue;
}

void Material::SetShaderPassEnabled(const std::string& pass, bool enabled) {
    if (enabled) _disabledPasses.erase(pass);
    else _disabledPasses.insert(pass);
}

void Material::SetupTransparent() {
    SetFloat(Id(Shader::Surface), 1.0f);
    SetOverrideTag("RenderType", "Transparent");
    // With these factors a source alpha of 0.25 gives 0.25 of the new colour plus 0.75 of what is
    // already drawn.
    SetInt(Id(Shader::SrcBlend), static_cast<int>(BlendMode::SrcAlpha));
    SetInt(Id(Shader::DstBlend), static_cast<int>(BlendMode::OneMinusSrcAlpha));
    SetInt(Id(Shader::ZWrite), 0);
    DisableKeyword(Shader::AlphaPremultiplyKeyword);
    SetRenderQueue(RenderQueue::Transparent);
    SetShaderPassEnabled(Shader::ShadowCasterPass, false);
}

void Material::Reflect(FieldReader& f) {
    f("name", _name);
    f("shader", _shader);
    if (_shader != Shader::Lit && _shader != Shader::Unlit)
        throw AssetError(f.context().file(), f.path() + "/shader", "expected \"Lit\" or \"Unlit\"");
    // Read ahead of the other settings because the preset overwrites the queue, blend factors and
    // tag; a "renderQueue" or "floats" entry further down can then still adjust them.
    bool transparent = false;
    f("transparent", transparent);
    if (transparent) SetupTransparent();
    // Seeded with the current colour, so writing it back changes nothing if the reader leaves it
    // untouched.
    glm::vec4 c = color();
    f("color", c);
    SetColor(c);
    glm::vec4 emission = GetColor(Shader::EmissionColor);
    f("emission", emission);
    SetColor(Shader::EmissionColor, emission);
    float smoothness = GetFloat(Shader::Smoothness);
    f("smoothness", smoothness);
    SetFloat(Shader::Smoothness, smoothness);
    f("renderQueue", _renderQueue);

    ReadNamed<glm::vec4>(f, "colors", [&](const std::string& name, const glm::vec4& v) { SetColor(name, v); });
    ReadNamed<float>(f, "floats", [&](const std::string& name, float v) { SetFloat(name, v); });
    std::vector<std::string> keywords;
    f("keywords", keywords);
    for (auto& k : keywords) EnableKeyword(k);
    // An empty value here removes a tag, including the "Transparent" one the preset has just set.
    ReadNamed<std::string>(f, "tags", [&](const std::string& tag, const std::string& v) { SetOverrideTag(tag, v); });
    std::vector<std::string> passes;
    f("disabledPasses", passes);
    // Passes can be switched off here but not on, so a transparent material stays without its
    // shadow caster pass whatever the list holds.
    for (auto& p : passes) SetShaderPassEnabled(p, false);
}

}  // namespace Skyvane::Engine
