/*
 * Gives the sound kind three extensions, hence up to three passes per listing.
 */
#include "VoEngine/src/resource/VoSoundManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CSoundManager, CResourceManager)

CSoundManager::CSoundManager() : CTypedResourceManager(kResourceSound, {".ogg", ".mp3", ".wav"}) {}

}  // namespace Engine
