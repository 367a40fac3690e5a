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

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    void SetColor(int id, const glm::vec4& value) { colors_[id] = value; }
    void SetColor(const std::string& name, const glm::vec4& value);
    // The colour, or transparent black for a property the material does not have.
    glm::vec4 GetColor(int id) const;
    glm::vec4 GetColor(const std::string& name) const;
    // Shorthand for _BaseColor.
    glm::vec4 color() const;
    void SetColor(const glm::vec4& value);

    // Integers are stored as numbers, as the shader reads them: SetInt then GetFloat gives the same value.
    void SetFloat(int id, float value) { numbers_[id] = value; }
    void SetFloat(const std::string& name, float value);
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const;
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    bool HasProperty(int id) const { return colors_.count(id) > 0 || numbers_.count(id) > 0; }
    bool HasProperty(const std::string& name) const;

    // Override tags ("RenderType" -> "Transparent"); setting "" clears the tag.
    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(const std::string& tag, bool searchFallbacks = false, const std::string& defaultValue = "") const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    const std::set<std::string>& shaderKeywords() const { return keywords_; }

    // Passes are on unless switched off ("ShadowCaster" off: the object casts no shadow).
    void SetShaderPassEnabled(const std::string& pass, bool enabled);
    bool GetShaderPassEnabled(const std::string& pass) const { return disabledPasses_.count(pass) == 0; }

    // RenderQueue::Geometry (2000) for opaque, RenderQueue::Transparent (3000) for blended surfaces.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Switches to the standard translucent set-up (alpha blending, no depth writes, queue 3000, no shadow).
    void SetupTransparent();

    const std::map<int, glm::vec4>& colors() const { return colors_; }
    const std::map<int, float>& numbers() const { return numbers_; }

    // Reads a material description: {"name", "shader", "color", "emission", "smoothness", "transparent",
    // "renderQueue", "colors": {"_X": [r,g,b,a]}, "floats": {"_Y": n}, "keywords": [..], "tags": {..},
    // "disabledPasses": [..]}. Unknown property names are kept (the shader ignores them).
    void Reflect(FieldReader& f);

private:
    std::string name_;
    std::string shader_;
    std::map<int, glm::vec4> colors_;
    std::map<int, float> numbers_;
    std::map<std::string, std::string> tags_;
    std::set<std::string> keywords_;
    std::set<std::string> disabledPasses_;
    int renderQueue_ = RenderQueue::Geometry;
};

}  // namespace Skyvane::Engine
