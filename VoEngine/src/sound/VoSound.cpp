/*
 * Builds the clip from the bytes in the resource's stream and releases it again, asking the engine
 * for its sound system at each load and unload.
 */
#include "VoEngine/src/sound/VoSound.h"

#include <climits>

#include "VoEngine/src/core/VoEngine.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSound, CResource)

CSound::CSound(CResourceManager* manager) : CResource(manager) {}

CSound::~CSound() { CSound::Unload(); }

int CSound::IsValid() const { return (m_Stream.IsValid() && m_Clip.GetHandle() != nullptr) ? 1 : 0; }

void CSound::Reset() { m_Clip.Reset(); }

void CSound::Unload() {
  m_Clip.Unload(GetEngine()->GetSoundSystem());
  CSound::Reset();
}

int CSound::LoadFromStream() {
  // The clip takes an int length, so a larger stream is refused before the cast below could make
  // it negative.
  if (!m_Stream.IsValid() || m_Stream.GetSize() > static_cast<uint32_t>(INT_MAX)) return 0;
  m_Stream.Seek(0, 0);
  return m_Clip.Load(GetEngine()->GetSoundSystem(), m_Stream.GetCurrentPointer(),
                     static_cast<int>(m_Stream.GetSize()));
}

int CSound::Save(FILE*) { return 1; }

}  // namespace Engine
