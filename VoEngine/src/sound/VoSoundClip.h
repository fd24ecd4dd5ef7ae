#pragma once
// The sound a sound resource holds: made from the resource file's bytes
// through the sound system, released through it again. The resource class
// keeps one of these beside its stream.
#include "platform/sound/CAudioSound.h"

namespace Engine {

class CSoundSystem;

class CSoundClip {
 public:
  CSoundClip() = default;
  CSoundClip(const CSoundClip&) = delete;
  CSoundClip& operator=(const CSoundClip&) = delete;

  // 0 when there are no bytes or no system; otherwise makes a 2D sound of
  // them (a sound held before is released first) and returns 1 when the
  // system gave one back.
  int Load(CSoundSystem* system, const void* data, int length);
  // Releases the sound through the system (none after the system has gone),
  // then forgets it.
  void Unload(CSoundSystem* system);
  // Forgets the sound without releasing it.
  void Reset() { m_pSound = nullptr; }

  platform::CAudioSound* GetHandle() const { return m_pSound; }

 private:
  platform::CAudioSound* m_pSound = nullptr;
};

}  // namespace Engine
