#pragma once
// A full-screen overlay of one colour whose opacity moves over a time,
// towards the colour (mode 1) or away from it (mode 0). The overlay stays
// drawn once it has finished, so a fade to black leaves the screen black
// until the next start. One instance for the whole process; stepped and
// drawn by the battle's 2D pass. Main thread only.
#include <cstdint>

#include "GameSystem/src/system/CSingleton.h"

class CScreenFadeSystem : public CSingleton<CScreenFadeSystem> {
 public:
  enum EMode { kModeAway = 0, kModeTowards = 1 };

  CScreenFadeSystem();

  // active 0 starts nothing drawn and counts as finished. colour is red,
  // green, blue, alpha; in the two modes the alpha starts at 1 (away) or 0
  // (towards) and moves with the elapsed share of the time.
  void Start(int32_t active, int32_t mode, float time, const float* colour);
  bool IsFinished() const { return m_bFinished != 0; }
  bool IsActive() const { return m_bActive != 0; }
  int32_t GetMode() const { return m_nMode; }
  float GetTimeLeft() const { return m_fTimeLeft; }
  const float* GetColour() const { return m_afColour; }

  // One frame while active: the opacity, then the overlay drawn over the
  // game system's whole screen.
  void Step(float dt);
  // The opacity alone, without drawing.
  void Advance(float dt);
  // The material passes the overlay is drawn with (the battle's 2D ones).
  void SetRenderStage(uint32_t solutionHash, uint32_t passGroupHash);

 private:
  // Active in one of the two modes: the only state that draws.
  bool IsFading() const;

  int32_t m_bActive = 0;
  int32_t m_nMode = -1;
  int32_t m_bFinished = 1;
  float m_fTimeLeft = 0.0f;
  float m_afColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float m_fDuration = 0.0f;
  uint32_t m_uSolution = 0;
  uint32_t m_uPassGroup = 0;
};
