// MaterialPropertyBlock: per-renderer property overrides laid over the renderer's material when it is drawn.
// block.SetColor("_BaseColor", c); renderer.SetPropertyBlock(block); values in the block win over the material's.
#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace Skyvane::Engine {

class MaterialPropertyBlock {
public:
    void SetColor(int id, const glm::vec4& value) { _colors[id] = value; }
    void SetColor(const std::string& name, const glm::vec4& value);
    // The stored colour, or transparent black when the block has none.
    glm::vec4 GetColor(int id) const;
    glm::vec4 GetColor(const std::string& name) const;
    bool HasColor(int id) const { return _colors.count(id) > 0; }
    bool HasColor(const std::string& name) const;

    // Integers are stored as numbers, like floats: SetInt then GetFloat reads the same value.
    void SetFloat(int id, float value) { _numbers[id] = value; }
    void SetFloat(const std::string& name, float value);
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const;
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    bool HasFloat(int id) const { return _numbers.count(id) > 0; }
    bool HasFloat(const std::string& name) const;
    bool HasInt(int id) const { return HasFloat(id); }
    bool HasInt(const std::string& name) const { return HasFloat(name); }

    bool isEmpty() const { return _colors.empty() && _numbers.empty(); }
    void Clear() {
        _colors.clear();
        _numbers.clear();
    }

    const std::map<int, glm::vec4>& colors() const { return _colors; }
    const std::map<int, float>& numbers() const { return _numbers; }

private:
    std::map<int, glm::vec4> _colors;
    std::map<int, float> _numbers;
};

}  // namespace Skyvane::Engine
