/*
 * Starts sounds by the hash of their name, sets their volume and slow motion, and runs the one
 * background music track. PlaySound and PlaySound3D share Play, which finds the loaded sound and
 * opens a channel; an empty channel is the sign that nothing was started. The music functions go
 * through PlaySound too and keep channel, kind and track name in g_music, which later calls use to
 * stop the track, change its volume or tell whether the menu music was already chosen.
 */
#include "GameSystem/src/system/functions/SoundFunctions.h"

#include <cstdio>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "VoEngine/src/sound/VoSound.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace {

enum { kMusicNone = 0, kMusicMainMenu = 1, kMusicBattle = 2, kMusicFinalBattle = 3 };

struct SMusicState {
  platform::SAudioChannel channel;
  int kind = kMusicNone;
  char name[64] = {};
};

SMusicState g_music;

Engine::CSoundSystem* SoundSystem() { return Engine::GetEngine()->GetSoundSystem(); }

// The loaded sound of the hash, or an empty pointer.
Engine::CSoundPtr FindSound(uint32_t soundHash) {
  Engine::CResourceSystem* resources = Engine::GetEngine()->GetResourceSystem();
  Engine::CResourceManager* manager = resources != nullptr ? resources->GetManager(Engine::kManagerSound) : nullptr;
  if (manager == nullptr) return Engine::CSoundPtr();
  Engine::CSoundPtr sound = manager->GetResource(soundHash);
  // A resource can exist without a sound handle; it is treated like a missing one, so callers may
  // use the handle of a non-null result.
  if (sound.IsNull() || sound->GetHandle() == nullptr) return Engine::CSoundPtr();
  return sound;
}

platform::SAudioChannel Play(uint32_t soundHash, int paused, int loop, int is3D, float volume, int tracked) {
  Engine::CSoundSystem* sounds = SoundSystem();
  // While muted, the master volume is set to zero again before the start, so a new channel is not
  // heard whatever volume it gets below.
  if (g_GameOption.m_bSoundMuted && sounds != nullptr) sounds->SetMasterVolume(0.0f);
  Engine::CSoundPtr sound = FindSound(soundHash);
  if (sound.IsNull() || sounds == nullptr) return platform::SAudioChannel();
  GameSystem()->RegisterSound(sound);
  platform::SAudioChannel channel = sounds->PlaySound(sound->GetHandle(), paused, loop, is3D, 0, tracked);
  if (channel.IsNull()) return channel;
  // A volume below kUseEffectsVolume asks for the player's effects volume; any other value is used
  // as passed.
  sounds->SetChannelVolume(channel, volume < kUseEffectsVolume ? g_GameOption.GetSoundVolume() : volume);
  return channel;
}

}  // namespace

platform::SAudioChannel PlaySound(uint32_t soundHash, int paused, int loop, float volume, int noSlowMotion,
                                  int tracked) {
  platform::SAudioChannel channel = Play(soundHash, paused, loop, 0, volume, tracked);
  if (!channel.IsNull() && !noSlowMotion) ApplySlowMotionToChannel(channel);
  return channel;
}

platform::SAudioChannel PlaySound3D(uint32_t soundHash, const float* position, int paused, int loop, float volume,
                                    int tracked) {
  platform::SAudioChannel channel = Play(soundHash, paused, loop, 1, volume, tracked);
  if (channel.IsNull()) return channel;
  // The position can be set only once the channel exists, so it follows the start.
  SoundSystem()->SetChannelPosition(channel, position);
  ApplySlowMotionToChannel(channel);
  return channel;
}

float GetSoundLength(uint32_t soundHash) {
  Engine::CSoundPtr sound = FindSound(soundHash);
  Engine::CSoundSystem* sounds = SoundSystem();
  return sound.IsNull() || sounds == nullptr ? 0.0f : sounds->GetSoundLength(sound->GetHandle());
}

void StopSound(platform::SAudioChannel channel) {
  Engine::CSoundSystem* sounds = SoundSystem();
  if (!channel.IsNull() && sounds != nullptr) sounds->StopChannel(channel);
}

// The new frequency is worked out from the channel's present one, so the call belongs once after a
// start. With a ratio of 0.5, 44100 becomes 22050, and a second call would make it 11025.
void ApplySlowMotionToChannel(platform::SAudioChannel channel) {
  Engine::CSoundSystem* sounds = SoundSystem();
  platform::CAudioSystem* audio = sounds != nullptr ? sounds->GetAudioSystem() : nullptr;
  float frequency = 1.0f;
  const int got = audio != nullptr ? audio->GetChannelFrequency(channel, &frequency) : platform::AUDIO_ERR_UNINITIALIZED;
  if (got != platform::AUDIO_OK) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Warning: FMOD_Channel_GetFrequency() failed, hr = %d\n", got);
    return;
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr || !battle->IsBulletTimeOn()) return;
  const int set = audio->SetChannelFrequency(channel, frequency * g_GameSettings.f_Bullettime_SlowRatio);
  if (set != platform::AUDIO_OK) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Warning: FMOD_Channel_SetFrequency() failed, hr = %d\n", set);
  }
}

// The result points into g_music.name, which the next call overwrites. For the battle kind each
// call draws anew, so two calls may name different tracks.
const char* GetMusicName(int kind) {
  const char* track = " ";
  switch (kind) {
    case kMusicMainMenu:
      track = "zorq_bgm_mainmenu.ogg";
      break;
    case kMusicBattle: {
      // One of the two battle tracks: k = cut(2 x a uniform value in [0, 1)).
      const uint32_t draw = static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu;
      const int k = static_cast<int>(static_cast<double>(draw) / 2147483648.0 * 2.0);
      track = k == 1 ? "zorq_bgm_gooddaytokill_01.ogg" : "zorq_bgm_gooddaytokill_02.ogg";
      break;
    }
    case kMusicFinalBattle:
      track = "zorq_bgm_finalbattle_01.ogg";
      break;
    default:
      break;
  }
  std::snprintf(g_music.name, sizeof g_music.name, "%s", track);
  return g_music.name;
}

void PlayBackgroundMusic(int kind) {
  // The name is fetched once for each start, so the battle draw happens here. An unknown kind gets
  // the name " ", but its hash is not played.
  const uint32_t hash = Engine::HashName(GetMusicName(kind));
  Engine::CSoundSystem* sounds = SoundSystem();
  if (!g_music.channel.IsNull() && sounds != nullptr && sounds->IsChannelPlaying(g_music.channel)) {
    sounds->StopChannel(g_music.channel);
  }
  // Cleared before the kind is tested, so an unknown kind, or kMusicNone, just stops the music.
  g_music.channel = platform::SAudioChannel();
  if (kind == kMusicMainMenu || kind == kMusicBattle || kind == kMusicFinalBattle) {
    const int loop = kind != kMusicBattle ? 1 : 0;
    // The 1 is noSlowMotion: music keeps its speed in bullet time.
    g_music.channel = PlaySound(hash, 0, loop, g_GameOption.GetMusicVolume(), 1, 0);
  }
  // Stored even if no channel was opened, so PlayMainMenuMusic does not try again until the kind
  // changes or is reset.
  g_music.kind = kind;
}

void PlayMainMenuMusic() {
  if (g_music.kind != kMusicMainMenu) PlayBackgroundMusic(kMusicMainMenu);
}

// Unlike the menu music, this starts the track from the beginning on each call.
void PlayFinalBattleMusic() { PlayBackgroundMusic(kMusicFinalBattle); }

void ApplyMusicVolume() {
  Engine::CSoundSystem* sounds = SoundSystem();
  if (g_music.channel.IsNull() || sounds == nullptr) return;
  // A battle track that ended is not played again; its channel is gone.
  if (!sounds->IsChannelPlaying(g_music.channel)) {
    g_music.channel = platform::SAudioChannel();
    return;
  }
  // Sets the channel itself to zero when muted, so calling this again after unmuting brings the
  // music volume back.
  sounds->SetChannelVolume(g_music.channel, g_GameOption.m_bSoundMuted ? 0.0f : g_GameOption.GetMusicVolume());
}

platform::SAudioChannel GetMusicChannel() { return g_music.channel; }

int GetMusicKind() { return g_music.kind; }

// Forgets the track without stopping its channel. The next PlayMainMenuMusic then starts the menu
// track even if that was the last kind.
void ResetBackgroundMusic() {
  g_music.channel = platform::SAudioChannel();
  g_music.kind = kMusicNone;
}
