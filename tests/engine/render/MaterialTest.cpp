/*
 * These tests pin down how material values are stored, shared and turned into the state a draw
 * uses. A material holds properties, tags, keywords and pass switches; renderers share it until
 * one asks for its own instance, and a property block can override single values on top.
 * SurfaceState::Resolve joins material and block into the final state, so several tests set values
 * on one side and check the resolved result. The last test reads materials from JSON, where equal
 * descriptions share one object and errors name their place in the file.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetError.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialLibrary.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SurfaceState.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine::Testing {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    // Each call makes a new object, so two calls with the same pointer give two renderers that
    // share one material.
    MeshRenderer& NewRenderer(const std::shared_ptr<Material>& shared) {
        MeshRenderer& r = SceneManager::Instance().Create("R").AddComponent<MeshRenderer>();
        r.SetSharedMaterial(shared);
        return r;
    }
};

TEST_F(MaterialTest, DefaultsAreTheOpaqueLitSetUp) {
    Material m;
    EXPECT_EQ(m.shader(), "Lit");
    EXPECT_EQ(m.GetColor("_BaseColor"), glm::vec4(1.0f));
    // This 1 is what resolves to BlendMode::One in the property block test below.
    EXPECT_EQ(m.GetInt("_SrcBlend"), 1);
    EXPECT_EQ(m.GetInt("_DstBlend"), 0);
    EXPECT_EQ(m.GetInt("_ZWrite"), 1);
    EXPECT_EQ(m.GetFloat("_Surface"), 0.0f);
    EXPECT_EQ(m.renderQueue(), 2000);
    EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));
    // A tag not set on the material itself reads as empty; with true as second argument the lookup
    // falls back to a default.
    EXPECT_EQ(m.GetTag("RenderType"), "");
    EXPECT_EQ(m.GetTag("RenderType", true), "Opaque");
    // A property the material does not have reads as zero.
    EXPECT_EQ(m.GetColor("_Nothing"), glm::vec4(0.0f));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
}

// Ints and floats are two views of one value: 5 written as an int reads as 5.0, and 10.0 written
// as a float reads as 10. Looking up the same name again must give the same id.
TEST_F(MaterialTest, IntsAndFloatsShareOneStoreByNameOrId) {
    Material m;
    int id = Shader::PropertyToID("_SrcBlend");
    EXPECT_EQ(Shader::PropertyToID("_SrcBlend"), id);
    EXPECT_EQ(Shader::NameOf(id), "_SrcBlend");
    m.SetInt(id, 5);
    EXPECT_EQ(m.GetFloat("_SrcBlend"), 5.0f);
    m.SetFloat("_SrcBlend", 10.0f);
    EXPECT_EQ(m.GetInt(id), 10);
}

TEST_F(MaterialTest, TagsKeywordsAndPassesSwitchOnAndOff) {
    Material m;
    m.SetOverrideTag("RenderType", "Transparent");
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    // An empty value removes the override, so the next lookup gives the caller's own default.
    m.SetOverrideTag("RenderType", "");
    EXPECT_EQ(m.GetTag("RenderType", false, "none"), "none");
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    m.SetShaderPassEnabled("ShadowCaster", false);
    EXPECT_FALSE(m.GetShaderPassEnabled("ShadowCaster"));
    // A pass counts as enabled until it is switched off by name, and switching one off leaves the
    // others alone.
    EXPECT_TRUE(m.GetShaderPassEnabled("Forward"));
    m.SetShaderPassEnabled("ShadowCaster", true);
    EXPECT_TRUE(m.GetShaderPassEnabled("ShadowCaster"));
}

TEST_F(MaterialTest, MaterialInstanceIsPrivateToItsRenderer) {
    auto shared = std::make_shared<Material>();
    shared->SetColor(glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    MeshRenderer& a = NewRenderer(shared);
    MeshRenderer& b = NewRenderer(shared);
    EXPECT_EQ(&a.sharedMaterial(), &b.sharedMaterial());

    // The first call to material() makes the private copy and switches the renderer over to it.
    // Calling it merely to read would therefore end the sharing too; sharedMaterial() is the way
    // to look without copying.
    Material& own = a.material();
    EXPECT_EQ(own.color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));   // a copy of the shared values
    own.SetRenderQueue(3000);
    own.SetColor(glm::vec4(1, 0, 0, 1));
    own.SetShaderPassEnabled("ShadowCaster", false);

    EXPECT_EQ(&a.material(), &own);            // the same instance on every later call
    EXPECT_EQ(&a.sharedMaterial(), &own);      // and the renderer now draws with it
    EXPECT_TRUE(a.hasMaterialInstance());
    EXPECT_EQ(shared->renderQueue(), 2000);    // the shared material and the other renderer are untouched
    EXPECT_EQ(shared->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(shared->GetShaderPassEnabled("ShadowCaster"));
    // Compared by address: the second renderer must still point to the original object, not to an
    // equal copy.
    EXPECT_EQ(&b.sharedMaterial(), shared.get());
    EXPECT_FALSE(b.hasMaterialInstance());
}

TEST_F(MaterialTest, PropertyBlockOverridesTheMaterialOnlyWhereSet) {
    Material m;
    m.SetColor(glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    m.SetFloat("_Smoothness", 0.7f);
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasColor("_BaseColor"));
    // An unset block colour reads as zero, not as the material's white, so HasColor is needed to
    // tell unset from black.
    EXPECT_EQ(block.GetColor("_BaseColor"), glm::vec4(0.0f));
    block.SetColor("_BaseColor", glm::vec4(1, 1, 1, 0.6f));
    block.SetFloat("_Surface", 1.0f);
    // Render state comes from the material: a block value for a blend factor is ignored.
    block.SetInt("_SrcBlend", 5);

    SurfaceState plain = SurfaceState::Resolve(m);
    // The block sets the colour and _Surface but no smoothness, so the result mixes both sources:
    // colour and transparency from the block, smoothness 0.7 from the material.
    SurfaceState over = SurfaceState::Resolve(m, &block);
    EXPECT_EQ(plain.baseColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(over.baseColor, glm::vec4(1, 1, 1, 0.6f));
    EXPECT_FLOAT_EQ(over.smoothness, 0.7f);
    EXPECT_FALSE(plain.transparent);
    EXPECT_TRUE(over.transparent);
    EXPECT_EQ(over.srcBlend, BlendMode::One);
    // The ignored blend factor is still kept in the block and can be read back; it just has no
    // effect on the resolved state.
    EXPECT_EQ(block.GetInt("_SrcBlend"), 5);
    EXPECT_TRUE(block.HasInt("_SrcBlend"));
}

TEST_F(MaterialTest, RendererCopiesTheBlockItIsGiven) {
    MeshRenderer& r = NewRenderer(std::make_shared<Material>());
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", glm::vec4(1, 0, 0, 1));
    r.SetPropertyBlock(block);
    block.SetColor("_BaseColor", glm::vec4(0, 1, 0, 1));   // changing the caller's block later changes nothing
    MaterialPropertyBlock read;
    // Filled beforehand to show that GetPropertyBlock replaces the whole content instead of
    // merging into it.
    read.SetFloat("_Stale", 3.0f);
    r.GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_BaseColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(read.HasFloat("_Stale"));
    // Setting an empty block is how a renderer's overrides are removed.
    r.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(r.HasPropertyBlock());
}

TEST_F(MaterialTest, TransparentSetUpDisablesShadowAndDepthWrites) {
    Material m;
    // Switched on first so that SetupTransparent has something to undo: the blending it sets up
    // uses SrcAlpha, and premultiplyAlpha must come out false.
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    m.SetupTransparent();
    SurfaceState s = SurfaceState::Resolve(m);
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(s.srcBlend, BlendMode::SrcAlpha);
    EXPECT_EQ(s.dstBlend, BlendMode::OneMinusSrcAlpha);
    EXPECT_FALSE(s.zWrite);
    EXPECT_FALSE(s.premultiplyAlpha);
    EXPECT_FALSE(s.castsShadow);
    EXPECT_TRUE(s.drawnTransparent());
    EXPECT_TRUE(s.blends());
}

TEST_F(MaterialTest, InlineDescriptionsAreReadAndShared) {
    nlohmann::json j = {{"color", {0.5, 0.5, 0.5, 1}}, {"emission", {1, 0.8, 0.2, 1}}, {"floats", {{"_Smoothness", 0.9}}},
                        {"tags", {{"RenderType", "Opaque"}}}, {"disabledPasses", {"ShadowCaster"}}};
    auto a = MaterialLibrary::FromJson(j, "scene.json", "/m");
    auto b = MaterialLibrary::FromJson(j, "scene.json", "/m");
    // Compares the pointers, so the second call must return the same object and not one with equal
    // values.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(a->GetColor("_EmissionColor"), glm::vec4(1, 0.8f, 0.2f, 1));
    EXPECT_FLOAT_EQ(a->GetFloat("_Smoothness"), 0.9f);
    EXPECT_FALSE(a->GetShaderPassEnabled("ShadowCaster"));
    auto transparent = MaterialLibrary::FromJson({{"transparent", true}}, "scene.json", "/m");
    EXPECT_NE(transparent, a);
    // The single transparent flag also moves the queue, from the default 2000 to 3000.
    EXPECT_EQ(transparent->renderQueue(), 3000);

    struct Bad {
        nlohmann::json json;
        std::string message;
    };
    // The "/m" passed in says where the material sits in its file, and the reader appends the
    // field at fault, giving "/m/shader" or "/m/floats/_Smoothness". The value 42 is neither a
    // path nor an object, so the error names "/m" itself.
    for (const Bad& bad : {Bad{{{"shader", "Toon"}}, "scene.json: /m/shader: expected \"Lit\" or \"Unlit\""},
                           Bad{{{"color", {1, 2}}}, "scene.json: /m/color"},
                           Bad{{{"floats", {{"_Smoothness", "high"}}}}, "scene.json: /m/floats/_Smoothness: expected a number"},
                           Bad{42, "scene.json: /m: expected a material file path or a material description"}}) {
        try {
            MaterialLibrary::FromJson(bad.json, "scene.json", "/m");
            // Reached only when nothing was thrown; an exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted " << bad.json.dump();
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
