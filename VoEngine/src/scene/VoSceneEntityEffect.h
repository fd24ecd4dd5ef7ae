#pragma once
// Plays one effect resource at its node: a private copy of the effect, so
// two entities showing the same effect file run independently. The entity
// keeps the playback clock and the effect's time window; inside it the
// effect's entries run in their own windows: particle systems placed at the
// node, camera shakes through the scene camera's eye offset, and sounds as
// tracked 3D channels of the engine's sound system at the node.
#include <cstdint>

#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "VoEngine/src/scene/VoSceneEntityRenderable.h"

namespace Engine {

class CCamera3D;

class CSceneEntityEffect : public CSceneEntityRenderable {
  VO_DECLARE_CLASS()

  CSceneEntityEffect(uint32_t nameHash, CSceneManager* sceneManager);
  // Stops the entries and hands the effect copy back to the effect manager.
  ~CSceneEntityEffect() override;

  int GetEntityType() const override { return 2; }
  // Collects the materials of the entries whose window holds the current
  // time, playing or not.
  void OnFrameUpdate() override;
  // An effect is held and valid.
  int IsReady() const override;
  // The effect's default box at the node; null unless ready.
  const SBoundingBox* GetWorldBounds() override;
  void Draw(const CMaterialPtr& material) override;

  // The effect manager's effect of that hash.
  int SetEffect(uint32_t nameHash);
  // Makes the entity's own copy of the effect; the copy's answer.
  int SetEffect(const CResourcePtr& effect);
  const CEffectPtr& GetEffect() const { return m_Effect; }

  // Restarts from time 0: the effect shows between startOffset and
  // startOffset + duration; a duration below 0.001 has no end.
  void Play(float startOffset, float duration);
  void Stop();
  int IsPlaying() const { return m_bPlaying; }
  float GetPlayTime() const { return m_fPlayTime; }
  float GetStartOffset() const { return m_fStartOffset; }
  float GetDuration() const { return m_fDuration; }
  // Advances the clock and, inside the window, the effect. Called by the
  // entity's owner once per frame, not by the scene manager.
  void Update(float frameTime);

 protected:
  // The effect entries; each runs only for a ready entity. `time` is the
  // play time less the start offset.
  // Stops every particle system and sound of the effect.
  virtual void StopEntries();
  // One frame of playback inside the window.
  virtual void PlayEntries(float time, float frameTime);
  // Collects the materials of the particle systems whose window holds time.
  virtual void CollectEntries(float time);
  // Renders the particle systems that draw with the material.
  virtual void DrawEntries(const CMaterialPtr& material);
  // The effect's default box (centre, then width, height, length); 0 when
  // the effect has none to give.
  virtual int GetEffectBox(float* centre, float* size) const;

 private:
  // The scene manager's camera; null without a manager.
  CCamera3D* GetSceneCamera() const;
  // The node's world scale, position and orientation (the identity
  // placement without a node).
  void GetPlacement(float* scale, float* position, float* orientation) const;
  void PlayParticleSystems(float time, float frameTime);
  void PlayShakes(float time);
  void PlaySounds(float time);
  // Puts the camera back when this entity's shake moved it last.
  void EndShake();

  int m_bPlaying = 0;
  float m_fPlayTime = 0.0f;
  float m_fStartOffset = 0.0f;
  float m_fDuration = 0.0f;
  // The camera's eye offset is this entity's (non-zero) shake.
  int m_bShaking = 0;
  CEffectPtr m_Effect;
};

}  // namespace Engine
