#pragma once
// The sound resource: the bytes of an ".ogg", ".mp3" or ".wav" file or
// package entry, made into one 2D sound of the engine's sound system. The
// file's bytes stay in the stream while the resource lives, so Unload and
// Reload can rebuild the sound.
#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/sound/VoSoundClip.h"

namespace Engine {

class CSound : public CResource {
  VO_DECLARE_CLASS()

  explicit CSound(CResourceManager* manager);
  // Releases the sound first.
  ~CSound() override;

  // Bytes held and a sound made of them: bytes the sound layer refused (or
  // no sound system) are no usable sound.
  int IsValid() const override;
  // Forgets the sound handle; the stream is left alone.
  void Reset() override;
  // Releases the sound through the engine's sound system, then Reset; the
  // stream keeps its bytes.
  void Unload() override;
  uint32_t GetType() const override { return kResourceSound; }
  // 0 without bytes; else a 2D sound of the stream's bytes through the
  // engine's sound system, 1 when one came back.
  int LoadFromStream() override;
  // Writes nothing.
  int Save(FILE* file) override;

  platform::CAudioSound* GetHandle() const { return m_Clip.GetHandle(); }

 private:
  CSoundClip m_Clip;
};

}  // namespace Engine
