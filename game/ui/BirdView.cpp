#include "game/ui/BirdView.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/Services.hpp"
#include "engine/ecs/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/ParticleBurst.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/render/HeadText.hpp"
#include "game/core/Components.hpp"
#include "game/flight/PathSampling.hpp"

namespace Skyvane {

using Engine::Animator;
using Engine::Shader;

const int BirdView::TakeOff = Animator::StringToHash("TakeOff");
const int BirdView::Fly = Animator::StringToHash("Fly");
const int BirdView::Glide = Animator::StringToHash("Glide");
const int BirdView::Land = Animator::StringToHash("Land");
const int BirdView::horizontalDirection = Animator::StringToHash("HorizontalDirection");
const int BirdView::forceStart = Animator::StringToHash("ForceStart");
const int BirdView::BaseColor = Shader::PropertyToID(Shader::BaseColor);
const int BirdView::Surface = Shader::PropertyToID(Shader::Surface);
const int BirdView::SrcBlend = Shader::PropertyToID(Shader::SrcBlend);
const int BirdView::DstBlend = Shader::PropertyToID(Shader::DstBlend);
const int BirdView::ZWrite = Shader::PropertyToID(Shader::ZWrite);

Engine::Ecs::World& BirdView::world() const {
    auto world = Engine::Services::Get<Engine::Ecs::World>();
    if (!world) throw std::logic_error("BirdView: no world is registered");
    return *world;
}

// ---- animation ----------------------------------------------------------------------------------------

void BirdView::PlayIdle() { Animator->Play("Idle"); }

void BirdView::PlayFly() {
    Animator->SetBool(Fly, true);
    Animator->SetBool(Glide, false);
}

void BirdView::PlayGlide() {
    Animator->SetBool(Glide, true);
    Animator->SetBool(Fly, false);
}

void BirdView::StartLanding() { Animator->SetBool(Land, true); }

void BirdView::PlayForceStart() { Animator->SetTrigger(forceStart); }

void BirdView::SetHorizontalDirection(float n) {
    Animator->SetFloat(horizontalDirection, n);
    RotateBirdAvatar((n - 0.5f) * 0.5f);
}

void BirdView::RotateBirdAvatar(float targetValue) {
    // The steered quantity is the quaternion's y component itself, limited in how fast it may change.
    const float step = birdTurnStep * Engine::Time::deltaTime();
    Engine::Transform& avatar = birdAvatar->transform();
    glm::quat rotation = avatar.localRotation();
    const float y = rotation.y;
    if (std::fabs(targetValue - y) > step) targetValue = y + step * (targetValue > y ? 1.0f : -1.0f);
    rotation.y = targetValue;
    avatar.SetLocalRotation(rotation);
}

void BirdView::PlayHitParticles() { hitParticleSystem->Play(); }

void BirdView::ShowHeadText(const std::string& text) {
    headText->gameObject().SetActive(true);
    headText->SetText(text);
}

// ---- take-off and the start of the path ---------------------------------------------------------------

Engine::Routine BirdView::TakeOffAnimation() {
    Animator->SetTrigger(TakeOff);
    co_await Engine::WaitSeconds{BeforeFlyDelay};
    StartFlyEntity();
}

void BirdView::StartFlight() { StartRoutine(TakeOffAnimation()); }

void BirdView::StartFlyEntity() {
    Engine::Ecs::World& w = world();
    Path& path = w.Get<Path>(Entity);
    PathSampling::PlaceAtStart(w.Get<CurrentRelativePosition>(Entity), path);
}

void BirdView::StartFlyEntity(float time) {
    Engine::Ecs::World& w = world();
    Path& path = w.Get<Path>(Entity);
    const auto& points = path.Points;
    if (points.empty()) throw std::out_of_range("BirdView::StartFlyEntity: the bird's path has no points");
    const int count = static_cast<int>(points.size());
    // Round half to even, as the default floating-point rounding mode does.
    const float scaled = std::nearbyint(static_cast<float>(count) * time);
    int index = 0;
    if (scaled >= static_cast<float>(count - 1)) index = count - 1;
    else if (scaled > 0.0f) index = static_cast<int>(scaled);
    float distance = 0.0f;
    for (int i = 1; i <= index; ++i) distance += glm::distance(points[i - 1], points[i]);
    CurrentRelativePosition& at = w.Get<CurrentRelativePosition>(Entity);
    at.Index = index;
    at.Point = points[static_cast<size_t>(index)];
    at.DistanceFromStart = distance;
}

// ---- opacity ------------------------------------------------------------------------------------------

void BirdView::CreateMaterialProperty() {
    if (_colorPropertyBlock) return;
    _colorPropertyBlock.emplace();
    _colorPropertyBlock->SetColor(BaseColor, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
}

void BirdView::SetOpacity(float value) {
    CreateMaterialProperty();
    Engine::MaterialPropertyBlock& block = *_colorPropertyBlock;
    glm::vec4 color = block.GetColor(BaseColor);
    color.a = value;
    block.SetColor(BaseColor, color);
    // The bird's own copy of the material, so one bot's fade never touches the material all birds share.
    Engine::Material& material = renderer->material();
    if (value < 1.0f) {
        block.SetFloat(Surface, static_cast<float>(SurfaceType::Transparent));
        material.SetOverrideTag("RenderType", "Transparent");
        material.SetInt(SrcBlend, static_cast<int>(Engine::BlendMode::SrcAlpha));
        material.SetInt(DstBlend, static_cast<int>(Engine::BlendMode::OneMinusSrcAlpha));
        material.SetInt(ZWrite, 0);
        material.DisableKeyword(Shader::AlphaPremultiplyKeyword);
        material.SetRenderQueue(Engine::RenderQueue::Transparent);
        material.SetShaderPassEnabled(Shader::ShadowCasterPass, false);
    } else {
        // Only the tag and the queue go back; blending, depth writes and the shadow pass stay as they were.
        block.SetFloat(Surface, static_cast<float>(SurfaceType::Opaque));
        material.SetOverrideTag("RenderType", "");
        material.SetRenderQueue(Engine::RenderQueue::Geometry);
    }
    renderer->SetPropertyBlock(block);
}

Engine::Routine BirdView::OpacityAnimation(float target, float duration) {
    // A fade needs a block to start from; a bird that never had SetOpacity starts from opaque white.
    CreateMaterialProperty();
    float elapsed = 0.0f;
    const float start = _colorPropertyBlock->GetColor(BaseColor).a;
    const float delta = target - start;
    while (elapsed < duration) {
        SetOpacity(start + elapsed * delta / duration);
        elapsed += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    SetOpacity(target);
    if (target == 0.0f) gameObject().SetActive(false);
}

void BirdView::PlayBotShowAnimation() {
    SetOpacity(0.0f);
    StartRoutine(OpacityAnimation(BotOpacity, BotOpacityTime));
}

void BirdView::PlayBotHideAnimation() { StartRoutine(OpacityAnimation(0.0f, BotOpacityTime)); }

// ---- contacts -----------------------------------------------------------------------------------------

// Contacts arrive between two runs of the schedule. A bird whose entity is gone (a replaced player bird
// waiting for the end of the frame) reports nothing. Get-or-add keeps one pending contact per bird: a later
// one overwrites the earlier.
void BirdView::OnTriggerEnter(Engine::Collider& other) {
    auto registered = Engine::Services::Get<Engine::Ecs::World>();
    if (!registered || !registered->IsAlive(Entity)) return;
    registered->Get<OnTriggerEnterEvent>(Entity).other = Engine::Ref<Engine::GameObject>(&other.gameObject());
    // Where the bird was as it touched: a crash starts its fall from here, outside what it flew into.
    lastTriggerPosition = transform().position();
}

void BirdView::OnCollisionEnter(const Engine::Collision& collision) {
    auto registered = Engine::Services::Get<Engine::Ecs::World>();
    if (!registered || !registered->IsAlive(Entity)) return;
    CollisionInfo& info = registered->Get<OnCollisionEnterEvent>(Entity).other;
    info.other = collision.gameObject;
    info.point = collision.point;
    info.normal = collision.normal;
}

}  // namespace Skyvane
