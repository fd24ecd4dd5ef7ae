#include "VoEngine/src/scene/VoSceneEntityEffect.h"

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/scene/VoSceneManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneEntityEffect, CSceneEntityRenderable)

namespace {

CResourceManager* EffectManager() {
  CResourceSystem* resources = GetEngine()->GetResourceSystem();
  return resources == nullptr ? nullptr : resources->GetManager(kManagerEffect);
}

}  // namespace

CSceneEntityEffect::CSceneEntityEffect(uint32_t nameHash, CSceneManager* sceneManager)
    : CSceneEntityRenderable(nameHash, sceneManager) {}

CSceneEntityEffect::~CSceneEntityEffect() { m_Effect.Release(); }

int CSceneEntityEffect::IsReady() const { return !m_Effect.IsNull() && m_Effect->IsValid() != 0 ? 1 : 0; }

void CSceneEntityEffect::OnFrameUpdate() {
  if (IsReady() == 0) return;
  CollectEntries(m_fPlayTime - m_fStartOffset);
}

const SBoundingBox* CSceneEntityEffect::GetWorldBounds() {
  if (IsReady() == 0) return nullptr;
  float centre[3] = {0.0f, 0.0f, 0.0f};
  float size[3] = {0.0f, 0.0f, 0.0f};
  GetEffectBox(centre, size);
  float minimum[3], maximum[3];
  for (int axis = 0; axis < 3; ++axis) {
    minimum[axis] = centre[axis] - size[axis] / 2;
    maximum[axis] = centre[axis] + size[axis] / 2;
  }
  return TransformToWorld(minimum, maximum);
}

void CSceneEntityEffect::Draw(const CMaterialPtr& material) {
  if (IsReady() == 0) return;
  DrawEntries(material);
}

int CSceneEntityEffect::SetEffect(uint32_t nameHash) {
  CResourceManager* manager = EffectManager();
  if (manager == nullptr) return 0;
  return SetEffect(manager->GetResource(nameHash));
}

int CSceneEntityEffect::SetEffect(const CResourcePtr& effect) {
  CResourceManager* manager = EffectManager();
  m_Effect.Release();
  if (manager == nullptr) return 0;
  CResource* copy = manager->NewResource();
  if (copy == nullptr) return 0;
  m_Effect = CResourcePtr(copy);
  return m_Effect->CopyFrom(effect.Get());
}

void CSceneEntityEffect::Play(float startOffset, float duration) {
  if (IsReady() == 0) return;
  Stop();
  m_bPlaying = 1;
  m_fPlayTime = 0.0f;
  m_fStartOffset = startOffset;
  m_fDuration = duration;
}

void CSceneEntityEffect::Stop() {
  if (IsReady() == 0) return;
  m_bPlaying = 0;
  StopEntries();
}

void CSceneEntityEffect::Update(float frameTime) {
  if (IsReady() == 0 || m_bPlaying == 0) return;
  m_fPlayTime += frameTime;
  bool started = m_fPlayTime > m_fStartOffset;
  bool unended = m_fPlayTime < m_fStartOffset + m_fDuration || m_fDuration < 0.001f;
  if (!started || !unended) return;
  PlayEntries(m_fPlayTime - m_fStartOffset, frameTime);
}

}  // namespace Engine
