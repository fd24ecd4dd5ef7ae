#pragma once
// How the game plays its sounds: sound resources found by the name hash of
// their file name, played in 2D or at a world position through the engine's
// sound system, at the user's effects volume unless given one, silenced by
// the mute switch, and slowed to "f_Bullettime_SlowRatio" of their frequency
// when they start during bullet time. Beside them one background-music
// channel plays the track of the current kind: 1 main menu, 2 battle,
// 3 final battle (0 none). Main thread only.
#include <cstdint>

#include "platform/sound/SAudioChannel.h"

// A volume below this stands for the user's effects volume.
constexpr float kUseEffectsVolume = -0.001f;

// The channel, or a null one when the sound resource is not loaded or the
// sound system cannot play it. A tracked channel follows the master volume
// and is forgotten when it ends.
platform::SAudioChannel PlaySound(uint32_t soundHash, int paused, int loop, float volume, int noSlowMotion,
                                  int tracked);
// Three floats; the slow-motion rule always applies.
platform::SAudioChannel PlaySound3D(uint32_t soundHash, const float* position, int paused, int loop, float volume,
                                    int tracked);
// Seconds; 0 when the resource is not loaded.
float GetSoundLength(uint32_t soundHash);
// A null channel is ignored.
void StopSound(platform::SAudioChannel channel);
// Slows a channel that starts during bullet time; frequency errors are
// printed and leave the channel at its own frequency.
void ApplySlowMotionToChannel(platform::SAudioChannel channel);

// The track's file name (one of the two battle tracks at random for kind 2;
// " " for another kind), kept in a buffer valid until the next call.
const char* GetMusicName(int kind);
// Stops the music still playing, then plays the kind's track: looping for 1
// and 3, once for 2, nothing for another kind.
void PlayBackgroundMusic(int kind);
// PlayBackgroundMusic(1) unless the menu track is the current kind already.
void PlayMainMenuMusic();
void PlayFinalBattleMusic();
// The music channel's volume: 0 when muted, else the music volume. A track
// that has ended is forgotten.
void ApplyMusicVolume();
platform::SAudioChannel GetMusicChannel();
int GetMusicKind();
// Forgets the music channel and kind (when the engine's sound system goes).
void ResetBackgroundMusic();
