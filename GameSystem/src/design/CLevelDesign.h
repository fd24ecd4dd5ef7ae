#pragma once
// The game's level design: a CGameDesign that registers the script actions,
// keeps the level's record from the level table, obtains its design actors
// from the game system, keeps the sounds its scripts started, and evaluates
// the triggers every frame with the local player taking part.
//
// Trigger flag bits: 0 active (cleared when it fires); 1 the local player
// takes part in the area tests (inside an enter test it is reported to the
// rules); 2 design actors take part (in the leave test only those with a
// zero trigger filter); 3/4 the timer fires/gates; 5/6 someone inside
// fires/gates; 7/8 someone outside fires/gates; 9/10 the condition script
// returning 1 fires/gates. Gates join with AND; a firing bit suffices
// alone. Firing runs the trigger's script once with the one found.
#include <cstdint>
#include <map>

#include "GameSystem/src/design/CGameDesign.h"
#include "GameSystem/src/tables/SLevelInfoDesc.h"
#include "platform/sound/SAudioChannel.h"

class CLevelDesign : public CGameDesign {
 public:
  // Registers every script action.
  CLevelDesign();
  ~CLevelDesign() override;

  // The stored actor, else one the game system creates (kept when it does).
  CActorBase* GetDesignActor(int32_t id, int value) override;
  // Hands the actor back to the game system, then stops the scripts' sounds.
  void RemoveDesignActor(int32_t id) override;
  int Update(float dt) override;

  // The level record of the first "LevelTable.txt" row naming the design
  // file; 1, or 0 with a log line when no row can fill it.
  int LoadLevelInfo(const char* designFile);
  const SLevelInfoDesc& GetLevelInfo() const { return m_LevelInfo; }

  // Sounds started by scripts, by name hash.
  std::map<uint32_t, platform::SAudioChannel>& GetSounds2D() { return m_Sounds2D; }
  std::map<uint32_t, platform::SAudioChannel>& GetSounds3D() { return m_Sounds3D; }
  int GetScriptValueA() const { return m_nScriptValueA; }
  int GetScriptValueB() const { return m_nScriptValueB; }
  void SetScriptValueA(int value) { m_nScriptValueA = value; }
  void SetScriptValueB(int value) { m_nScriptValueB = value; }

 protected:
  bool EnterTest(const SDesignTrigger& trigger, CActorBase** actor) override;
  bool LeaveTest(const SDesignTrigger& trigger, CActorBase** actor) override;

 private:
  void StopScriptSounds();

  std::map<uint32_t, platform::SAudioChannel> m_Sounds2D;
  std::map<uint32_t, platform::SAudioChannel> m_Sounds3D;
  SLevelInfoDesc m_LevelInfo;
  int m_nScriptValueA = 0;
  int m_nScriptValueB = 0;
};
