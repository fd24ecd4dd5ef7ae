#pragma once
// A scripted fighter of a real-time team battle: as CScriptedFighter, but
// what it turns to and shoots at is the nearest living player of the other
// team (the room's remote players and the computer-driven ones), never a
// team mate. Deterministic for the same battle.
#include "ios/headless/CScriptedFighter.h"

class CScriptedDuelist : public CScriptedFighter {
 public:
  explicit CScriptedDuelist(float walkMetres) : CScriptedFighter(walkMetres) {}

 protected:
  void GetCandidates(CHeadlessBattle& battle, std::vector<CLivingObj*>* candidates) override;
};
