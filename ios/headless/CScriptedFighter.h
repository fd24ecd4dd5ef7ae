#pragma once
// A scripted local fighter for the battle driver, a function of what it
// sees, acting only through the screen's touches as a person's thumbs do,
// from the moment the rules play: the left thumb pushes the move stick
// forward until the fighter has walked the given distance, and again
// towards a monster whose health has not moved for two seconds under the
// sight (something stands in the line of fire) while it is further than
// 4 m, round a wall along the level's waypoint route when one stands
// between, and passes it over for another after five; the right thumb
// rests on the look area and drags the view onto the nearest living monster
// he sees (else the nearest), where the look control's automatic fire
// shoots. Standing still, it only looks.
// Without a gun with rounds in it (revived where his gun was taken a moment
// ago, or shot dry) he goes for the nearest gun lying on the ground that
// walking over it gives him, as a person seeing the empty weapon panel
// does, and fights on once he has it.
// Deterministic: the same battle gives the same touches.
#include <vector>

#include "ios/headless/CHeadlessBattle.h"

class CLivingObj;

class CScriptedFighter {
 public:
  // `walkMetres` forward before fighting; 0 stands still.
  explicit CScriptedFighter(float walkMetres) : m_fWalkMetres(walkMetres) {}
  virtual ~CScriptedFighter() = default;

  // The battle's script: call before each frame.
  void operator()(CHeadlessBattle& battle);

  // The monster the view follows, null without one. Checked against the
  // battle's candidates: a target that left the battle since the last
  // script call is gone, not dangling.
  CLivingObj* GetTarget(CHeadlessBattle& battle);

 protected:
  // What it may aim at: the battle's monsters.
  virtual void GetCandidates(CHeadlessBattle& battle, std::vector<CLivingObj*>* candidates);

 private:
  void Walk(CHeadlessBattle& battle);
  void Stick(CHeadlessBattle& battle, bool forward);
  // The right thumb down on the look area and rested; false while it is
  // being put down or rests.
  bool ThumbReady(CHeadlessBattle& battle);
  void Look(CHeadlessBattle& battle);
  // Drags the view towards the point; the yaw left to turn, in radians.
  float Turn(CHeadlessBattle& battle, const float* point);
  void PickTarget(CHeadlessBattle& battle);
  // True while the fighter walks to a gun: he has none with rounds and one
  // lies on the ground.
  bool SeekGun(CHeadlessBattle& battle);
  // Where to walk now on the way from `from` to `goal`: the goal in clear
  // sight (true), else a point of the level's waypoint route there.
  static bool WalkTarget(const float* from, const float* goal, float* next);
  // Turns the view level towards the point and walks once it is ahead.
  void WalkTowards(CHeadlessBattle& battle, const float* point);
  // True while he walks round a wall to a target he does not see.
  bool GoRound(CHeadlessBattle& battle);
  bool InSight(CHeadlessBattle& battle, CLivingObj* monster);

  float m_fWalkMetres;
  bool m_bStartKnown = false;
  float m_afStart[3] = {};
  bool m_bWalked = false;
  int m_nWalkFrames = 0;
  bool m_bStickDown = false;
  int m_nStickFrames = 0;
  // Frames the target's health has stayed the same.
  int m_nStuckFrames = 0;
  float m_fTargetHP = 0.0f;
  bool m_bLookDown = false;
  int m_nLookHeldFrames = 0;
  float m_fLookX = 0.0f;
  float m_fLookY = 0.0f;
  CLivingObj* m_pTarget = nullptr;
  bool m_bGoingRound = false;
  int m_nRoundFrames = 0;
};
