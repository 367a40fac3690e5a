/*
 * Stores overrides by property id in separate colour and number maps; the name overloads convert
 * the name and forward to the id versions.
 */
#include "engine/render/MaterialPropertyBlock.hpp"

#include "engine/render/Shader.hpp"

namespace Skyvane::Engine {

void MaterialPropertyBlock::SetColor(const std::string& name, const glm::vec4& value) {
    SetColor(Shader::PropertyToID(name), value);
}
glm::vec4 MaterialPropertyBlock::GetColor(int id) const {
    // Looking up must not insert, or a mere read would make isEmpty false and turn into an
    // override.
    auto it = _colors.find(id);
    return it == _colors.end() ? glm::vec4(0.0f) : it->second;
}
glm::vec4 MaterialPropertyBlock::GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
bool MaterialPropertyBlock::HasColor(const std::string& name) const { return HasColor(Shader::PropertyToID(name)); }

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
float MaterialPropertyBlock::GetFloat(int id) const {
    // Zero also stands for "not set"; HasFloat tells the two apart.
    auto it = _numbers.find(id);
    return it == _numbers.end() ? 0.0f : it->second;
}
float MaterialPropertyBlock::GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
bool MaterialPropertyBlock::HasFloat(const std::string& name) const { return HasFloat(Shader::PropertyToID(name)); }

}  // namespace Skyvane::Engine
