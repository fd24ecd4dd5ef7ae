#pragma once
// The effect resource (".effect", an XML file): under one name, particle
// systems, sounds and camera shakes, each with its own time window inside
// the effect's play time, and a default bounding box for visibility. It only
// holds, loads and saves them; an effect entity of a scene plays its own
// copy (CSceneEntityEffect). Entries are keyed by the hash of their names
// and kept in ascending hash order, the order of saving and of playback.
#include <cstdint>
#include <cstdio>
#include <map>

#include "VoEngine/src/effect/VoEffectParticleSystem.h"
#include "VoEngine/src/effect/VoEffectShake.h"
#include "VoEngine/src/effect/VoEffectSound.h"
#include "VoEngine/src/resource/VoResource.h"

class TiXmlElement;

namespace Engine {

class CEffect : public CResource {
  VO_DECLARE_CLASS()

  typedef std::map<uint32_t, SEffectParticleSystem> ParticleSystemMap;
  typedef std::map<uint32_t, SEffectSound> SoundMap;
  typedef std::map<uint32_t, SEffectShake> ShakeMap;

  explicit CEffect(CResourceManager* manager);
  ~CEffect() override;

  // At least one entry of any kind.
  int IsValid() const override;
  // Box back to 1 x 1 x 1 at the origin, every entry dropped (sounds
  // stopped first); the stream is left alone.
  void Reset() override;
  // Every entry released (sound channels stopped), then Reset; the stream
  // keeps its bytes for Reload.
  void Unload() override;
  uint32_t GetType() const override { return kResourceEffect; }
  // Replaces the content by the XML in the stream; 1, or 0 after a logged
  // failure with what was read before it kept. An empty stream gives 0
  // without a message.
  int LoadFromStream() override;
  // 0 for a null file.
  int Save(FILE* file) override;

  float GetBoundBoxWidth() const { return m_BoxSize[0]; }
  float GetBoundBoxHeight() const { return m_BoxSize[1]; }
  float GetBoundBoxLength() const { return m_BoxSize[2]; }
  float GetBoundBoxCenterX() const { return m_BoxCentre[0]; }
  float GetBoundBoxCenterY() const { return m_BoxCentre[1]; }
  float GetBoundBoxCenterZ() const { return m_BoxCentre[2]; }

  ParticleSystemMap& GetParticleSystems() { return m_ParticleSystems; }
  SoundMap& GetSounds() { return m_Sounds; }
  ShakeMap& GetShakes() { return m_Shakes; }

  // Find-or-create by the hash of the name (cut to 259 characters); null for
  // a null name. An existing entry is returned as it is.
  SEffectParticleSystem* AddParticleSystem(const char* name);
  // Null too when the sound manager has no sound of that name; the space of
  // an existing entry stays as first set.
  SEffectSound* AddSound(const char* name, int space);
  SEffectShake* AddShake(const char* name);

  // Whether a time lies in an entry's window: after its begin (strictly),
  // and before its end unless the duration is below 0.001 (no end).
  static bool IsInWindow(float time, float begin, float duration);

 private:
  void ReadParticleSystems(const TiXmlElement* section, const char** failure);
  void ReadSounds(const TiXmlElement* section);
  void ReadShakes(const TiXmlElement* section);
  void StopSounds();

  float m_BoxSize[3] = {1.0f, 1.0f, 1.0f};
  float m_BoxCentre[3] = {0.0f, 0.0f, 0.0f};
  ParticleSystemMap m_ParticleSystems;
  SoundMap m_Sounds;
  ShakeMap m_Shakes;
};

}  // namespace Engine
