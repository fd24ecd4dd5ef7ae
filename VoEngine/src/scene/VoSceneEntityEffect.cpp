/*
 * Runs a private copy of an effect on the entity's own clock. Play resets the clock; Update
 * advances it and, inside the entity's window, passes the time since the start offset to
 * PlayEntries, which drives particles, then shakes, then sounds. Drawing takes a separate path:
 * OnFrameUpdate collects the materials due at the current time, and Draw renders the particle
 * systems that use a given one. Both paths need a valid effect copy. Shakes are written into the
 * scene camera, so ending playback has to take them back through EndShake.
 */
#include "VoEngine/src/scene/VoSceneEntityEffect.h"

#include <cmath>
#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/effect/VoEffect.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/sound/VoSound.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSceneEntityEffect, CSceneEntityRenderable)

namespace {

CResourceManager* EffectManager() {
  return GetEngine()->GetResourceManager(kManagerEffect);
}

const float kBoxFar = 3.4028235e38f;

}  // namespace

CSceneEntityEffect::CSceneEntityEffect(uint32_t nameHash, CSceneManager* sceneManager)
    : CSceneEntityRenderable(nameHash, sceneManager) {}

CSceneEntityEffect::~CSceneEntityEffect() {
  // The offset is stored in the camera and would otherwise remain after this entity is gone.
  EndShake();
  m_Effect.Release();
}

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
    // The size is a full extent, so half goes to each side: centre 1 and size 4 span -1 to 3.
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
  EndShake();
  // The old effect goes before the new one is made, so if the manager or a new resource is missing
  // the entity is left without an effect and not ready.
  m_Effect.Release();
  if (manager == nullptr) return 0;
  CResource* copy = manager->NewResource();
  if (copy == nullptr) return 0;
  CResourcePtr held(copy);
  m_Effect = held;
  // The copy stays held even if this reports failure; IsReady then depends on the copy's own
  // validity.
  return copy->CopyFrom(effect.Get());
}

void CSceneEntityEffect::Play(float startOffset, float duration) {
  if (IsReady() == 0) return;
  // Stopping first clears the sound channels; PlaySounds starts a sound only on a null channel, so
  // a restart would otherwise stay silent.
  Stop();
  m_bPlaying = 1;
  m_fPlayTime = 0.0f;
  m_fStartOffset = startOffset;
  m_fDuration = duration;
}

void CSceneEntityEffect::Stop() {
  if (IsReady() == 0) return;
  // The clock keeps its value here; Play is what sets it back to 0.
  m_bPlaying = 0;
  StopEntries();
}

void CSceneEntityEffect::Update(float frameTime) {
  if (IsReady() == 0 || m_bPlaying == 0) return;
  m_fPlayTime += frameTime;
  // Both bounds are exclusive: Play(2, 3) runs the entries while the clock is between 2 and 5, and
  // at 4 they receive time 2. Past the end the playing flag stays set until Stop.
  bool started = m_fPlayTime > m_fStartOffset;
  bool unended = m_fPlayTime < m_fStartOffset + m_fDuration || m_fDuration < 0.001f;
  if (!started || !unended) {
    // A shake must not hold the camera off its place once the effect is over.
    EndShake();
    return;
  }
  PlayEntries(m_fPlayTime - m_fStartOffset, frameTime);
}

CCamera3D* CSceneEntityEffect::GetSceneCamera() const {
  CSceneManager* manager = GetOwningManager();
  return manager != nullptr ? manager->GetCamera() : nullptr;
}

void CSceneEntityEffect::GetPlacement(float* scale, float* position, float* orientation) const {
  const float one[3] = {1.0f, 1.0f, 1.0f};
  const float origin[3] = {0.0f, 0.0f, 0.0f};
  const float identity[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // Defaults are written first so that the outputs are filled even when the entity has no node.
  std::memcpy(scale, one, sizeof(one));
  std::memcpy(position, origin, sizeof(origin));
  std::memcpy(orientation, identity, sizeof(identity));
  CSceneNode* node = GetNode();
  if (node == nullptr) return;
  node->GetScale(scale, 1);
  node->GetPosition(position, 1);
  node->GetOrientation(orientation, 1);
}

void CSceneEntityEffect::StopEntries() {
  EndShake();
  if (m_Effect.IsNull()) return;
  for (auto& entry : m_Effect->GetParticleSystems()) entry.second.m_pSystem->Stop();
  CSoundSystem* sounds = GetEngine()->GetSoundSystem();
  for (auto& entry : m_Effect->GetSounds()) {
    if (sounds != nullptr) sounds->StopChannel(entry.second.m_Channel);
    // Cleared even without a sound system, so the next playback can start the sound again.
    entry.second.m_Channel = platform::SAudioChannel();
  }
}

void CSceneEntityEffect::PlayEntries(float time, float frameTime) {
  if (m_Effect.IsNull()) return;
  PlayParticleSystems(time, frameTime);
  PlayShakes(time);
  PlaySounds(time);
}

void CSceneEntityEffect::PlayParticleSystems(float time, float frameTime) {
  float scale[3], position[3], orientation[4];
  GetPlacement(scale, position, orientation);
  for (auto& item : m_Effect->GetParticleSystems()) {
    SEffectParticleSystem& entry = item.second;
    CParticleSystem* system = entry.m_pSystem.get();
    if (!CEffect::IsInWindow(time, entry.m_fBeginTime, entry.m_fDurationTime)) {
      if (system->IsPlaying()) system->Stop();
      continue;
    }
    if (!system->IsPlaying()) system->Start();
    // Start may leave the system not playing; such a system is neither placed nor updated this
    // frame.
    if (!system->IsPlaying()) continue;
    system->SetScale(scale);
    system->SetPosition(position);
    system->SetOrientation(orientation);
    system->Update(frameTime);
  }
  CCamera3D* camera = GetSceneCamera();
  // A second pass, so the systems due now have been placed and updated before the first one is
  // prepared for the camera.
  for (auto& item : m_Effect->GetParticleSystems()) {
    SEffectParticleSystem& entry = item.second;
    if (CEffect::IsInWindow(time, entry.m_fBeginTime, entry.m_fDurationTime) && entry.m_pSystem->IsPlaying()) {
      entry.m_pSystem->PrepareFrame(camera);
    }
  }
}

void CSceneEntityEffect::PlayShakes(float time) {
  CCamera3D* camera = GetSceneCamera();
  if (camera == nullptr) return;
  float scale[3], position[3], orientation[4];
  GetPlacement(scale, position, orientation);
  // An effect without shakes does not touch the camera, which leaves an offset set by another
  // entity in place.
  for (auto& item : m_Effect->GetShakes()) {
    const SEffectShake& entry = item.second;
    // Stays zero for an entry outside its window, so a shake that has run out brings the camera
    // back.
    float offset[3] = {0.0f, 0.0f, 0.0f};
    if (CEffect::IsInWindow(time, entry.m_fBeginTime, entry.m_fDurationTime)) {
      // The eye position excludes the shake offset, so a shake does not alter its own distance.
      const float* eye = camera->GetPosition();
      const float apart[3] = {eye[0] - position[0], eye[1] - position[1], eye[2] - position[2]};
      const float d = std::sqrt(apart[0] * apart[0] + apart[1] * apart[1] + apart[2] * apart[2]);
      const float attenuation =
          entry.m_fConstantAttenuation + entry.m_fLinearAttenuation * d + entry.m_fQuadraticAttenuation * d * d;
      // Strength falls as attenuation grows: constant 1, linear 0.5, quadratic 0 at distance 4
      // give 3, so k is 1/3. Values under 0.001, negative ones included, give no shake and avoid
      // dividing by zero.
      const float k = attenuation < 0.001f ? 0.0f : 1.0f / attenuation;
      for (int i = 0; i < 3; ++i) {
        const float r = EffectRandomFraction();
        // Each axis draws its own fraction. With k = 1/3, a range of -3 to 3 and r = 0.25, the
        // offset is -0.5.
        offset[i] = k * (entry.m_MinShake[i] + r * (entry.m_MaxShake[i] - entry.m_MinShake[i]));
      }
    }
    // Every entry writes in turn: the last in map order decides.
    camera->SetOffset(offset);
    m_bShaking = offset[0] != 0.0f || offset[1] != 0.0f || offset[2] != 0.0f ? 1 : 0;
  }
}

void CSceneEntityEffect::PlaySounds(float time) {
  CSoundSystem* sounds = GetEngine()->GetSoundSystem();
  if (sounds == nullptr) return;
  float scale[3], position[3], orientation[4];
  GetPlacement(scale, position, orientation);
  for (auto& item : m_Effect->GetSounds()) {
    SEffectSound& entry = item.second;
    if (!CEffect::IsInWindow(time, entry.m_fBeginTime, entry.m_fDurationTime)) {
      // A sound that has already ended keeps its channel here; StopEntries is what clears it.
      if (!entry.m_Channel.IsNull() && sounds->IsChannelPlaying(entry.m_Channel)) {
        sounds->StopChannel(entry.m_Channel);
        entry.m_Channel = platform::SAudioChannel();
      }
      continue;
    }
    // Once per window: a one-shot that has ended keeps its channel, so it
    // is not started again.
    if (entry.m_Channel.IsNull() && !entry.m_pSound.IsNull()) {
      entry.m_Channel = sounds->PlaySound(entry.m_pSound->GetHandle(), 0, entry.m_bLoop, 1, 0, 1);
    }
    if (!entry.m_Channel.IsNull() && sounds->IsChannelPlaying(entry.m_Channel)) {
      // Repeated each frame so that the sound follows a moving node.
      sounds->SetChannelPosition(entry.m_Channel, position);
      sounds->SetChannelVolume(entry.m_Channel, entry.m_fVolume);
    }
  }
}

void CSceneEntityEffect::EndShake() {
  // Without a shake of its own the entity leaves the camera alone, so it does not wipe an offset
  // written by another.
  if (m_bShaking == 0) return;
  m_bShaking = 0;
  CCamera3D* camera = GetSceneCamera();
  if (camera != nullptr) camera->SetOffset(0.0f, 0.0f, 0.0f);
}

void CSceneEntityEffect::CollectEntries(float time) {
  if (m_Effect.IsNull()) return;
  for (auto& item : m_Effect->GetParticleSystems()) {
    const SEffectParticleSystem& entry = item.second;
    if (CEffect::IsInWindow(time, entry.m_fBeginTime, entry.m_fDurationTime)) Collect(entry.m_pSystem->GetMaterial());
  }
}

void CSceneEntityEffect::DrawEntries(const CMaterialPtr& material) {
  if (m_Effect.IsNull() || material.IsNull()) return;
  CCamera3D* camera = GetSceneCamera();
  for (auto& item : m_Effect->GetParticleSystems()) {
    CParticleSystem* system = item.second.m_pSystem.get();
    // Materials are matched by identity, not by content, so an equal but separate material draws
    // nothing. Systems sharing one material are drawn in the same call.
    if (system->GetMaterial().Get() != material.Get()) continue;
    SBoundingBox box;
    for (int i = 0; i < 3; ++i) {
      box.m_Center[i] = 0.0f;
      // Minimum above maximum marks an empty box. Each system gets a fresh one, and its contents
      // are dropped after Render.
      box.m_Min[i] = kBoxFar;
      box.m_Max[i] = -kBoxFar;
    }
    system->Render(camera, &box);
  }
}

int CSceneEntityEffect::GetEffectBox(float* centre, float* size) const {
  // The outputs stay untouched on this path, which is why GetWorldBounds zeroes them beforehand.
  if (m_Effect.IsNull()) return 0;
  const CEffect* effect = m_Effect.Get();
  centre[0] = effect->GetBoundBoxCenterX();
  centre[1] = effect->GetBoundBoxCenterY();
  centre[2] = effect->GetBoundBoxCenterZ();
  size[0] = effect->GetBoundBoxWidth();
  size[1] = effect->GetBoundBoxHeight();
  size[2] = effect->GetBoundBoxLength();
  return 1;
}

}  // namespace Engine
