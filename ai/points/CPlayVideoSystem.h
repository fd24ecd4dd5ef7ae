#pragma once
// A level script's request to play a video: the screen darkens first
// through the screen fade, then the video's name goes to the game flow's
// video hook every frame while it plays. No video is shown yet, so a video
// plays until the battle is reset. One instance for the whole process,
// reset on entering and leaving a battle. Main thread only.
#include <cstdint>
#include <string>

#include "GameSystem/src/system/CSingleton.h"

class CScreenFadeSystem;

class CPlayVideoSystem : public CSingleton<CPlayVideoSystem> {
 public:
  enum EState { kIdle = -1, kDarkening = 0, kPlaying = 1, kFinished = 2 };
  // Where a playing video's name goes each frame; none by default.
  using VideoHook = void (*)(const char* name);

  // fade: the screen fade it darkens with, which outlives it.
  explicit CPlayVideoSystem(CScreenFadeSystem* fade);

  // Idle, no name, both times 0.
  void Reset();
  void SetFadeTimes(float darkening, float brightening);
  // Nothing when the name is the one already held.
  void Play(const char* name);
  // The level's video action: the two game-wide fade times, then Play.
  void PlayWithGameSettings(const char* name);
  void Update(float dt);

  void SetVideoHook(VideoHook hook) { m_pHook = hook; }
  int32_t GetState() const { return m_nState; }
  // Null while there is none.
  const char* GetName() const { return m_bHasName ? m_sName.c_str() : nullptr; }
  float GetDarkeningTime() const { return m_fDarkening; }
  float GetBrighteningTime() const { return m_fBrightening; }

 private:
  CScreenFadeSystem* m_pFade;
  int32_t m_nState = kIdle;
  // A copy: the script's text may go before the video ends.
  std::string m_sName;
  bool m_bHasName = false;
  float m_fDarkening = 0.0f;
  float m_fBrightening = 0.0f;
  VideoHook m_pHook = nullptr;
};
