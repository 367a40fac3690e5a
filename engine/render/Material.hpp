// Material: a shader name plus named colours and numbers, tags, keywords, pass switches and a render queue.
// Renderers share one Material; MeshRenderer::material() hands out a private copy to change one object alone.
#pragma once
#include <glm/vec4.hpp>
#include <map>
#include <set>
#include <string>

#include "engine/render/Shader.hpp"

namespace Skyvane::Engine {

class FieldReader;

class Material {
public:
    // A lit, opaque, white material: _BaseColor (1,1,1,1), _Surface 0, _SrcBlend One, _DstBlend Zero, _ZWrite 1,
    // back faces culled, shadow caster pass on, queue 2000.
    explicit Material(std::string shader = Shader::Lit);

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    void SetColor(int id, const glm::vec4& value) { _colors[id] = value; }
    void SetColor(const std::string& name, const glm::vec4& value);
    // The colour, or transparent black for a property the material does not have.
    glm::vec4 GetColor(int id) const;
    glm::vec4 GetColor(const std::string& name) const;
    // Shorthand for _BaseColor.
    glm::vec4 color() const;
    void SetColor(const glm::vec4& value);

    // Integers are stored as numbers, as the shader reads them: SetInt then GetFloat gives the same value.
    void SetFloat(int id, float value) { _numbers[id] = value; }
    void SetFloat(const std::string& name, float value);
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const;
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    bool HasProperty(int id) const { return _colors.count(id) > 0 || _numbers.count(id) > 0; }
    bool HasProperty(const std::string& name) const;

    // Override tags ("RenderType" -> "Transparent"); setting "" clears the tag.
    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(const std::string& tag, bool searchFallbacks = false, const std::string& defaultValue = "") const;

    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) > 0; }
    const std::set<std::string>& shaderKeywords() const { return _keywords; }

    // Passes are on unless switched off ("ShadowCaster" off: the object casts no shadow).
    void SetShaderPassEnabled(const std::string& pass, bool enabled);
    bool GetShaderPassEnabled(const std::string& pass) const { return _disabledPasses.count(pass) == 0; }

    // RenderQueue::Geometry (2000) for opaque, RenderQueue::Transparent (3000) for blended surfaces.
    int renderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    // Switches to the standard translucent set-up (alpha blending, no depth writes, queue 3000, no shadow).
    void SetupTransparent();

    const std::map<int, glm::vec4>& colors() const { return _colors; }
    const std::map<int, float>& numbers() const { return _numbers; }

    // Reads a material description: {"name", "shader", "color", "emission", "smoothness", "transparent",
    // "renderQueue", "colors": {"_X": [r,g,b,a]}, "floats": {"_Y": n}, "keywords": [..], "tags": {..},
    // "disabledPasses": [..]}. Unknown property names are kept (the shader ignores them).
    void Reflect(FieldReader& f);

private:
    std::string _name;
    std::string _shader;
    std::map<int, glm::vec4> _colors;
    std::map<int, float> _numbers;
    std::map<std::string, std::string> _tags;
    std::set<std::string> _keywords;
    std::set<std::string> _disabledPasses;
    int _renderQueue = RenderQueue::Geometry;
};

}  // namespace Skyvane::Engine
