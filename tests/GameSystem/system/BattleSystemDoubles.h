/*
 * Stands in for the player, wave, rage, tutorial and camera interfaces so that tests can run items
 * and scripts without the real systems. The player, wave and camera doubles turn commands into
 * text lines, with a prefix naming the system, in a CallList owned by the test. Their queries
 * leave no line and answer from fields or fixed values. The rage and tutorial doubles write no
 * lines at all: they keep the values set on them, and tests read these back.
 */
#pragma once
// Recording doubles of the battle's systems still to come that dropped
// items and level scripts reach: the local player's controls, the waves,
// the rage meter, the tutorial and the game camera. Each call is one line
// in the shared call list; answers come from public fields.
#include <string>

#include "Actor/src/world/CActorDropItem.h"
#include "GameSystem/src/system/hooks/IGameCamera.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/system/hooks/IRageSystem.h"
#include "GameSystem/src/system/hooks/ITeachSystem.h"
#include "GameSystem/src/system/hooks/IWaveSystem.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

// Weapon drops (type 8) are picked as m_nWeaponKind, other drops as items.
class CRecordingPlayerControl : public IPlayerControl {
 public:
  // The list is only pointed to, so it must outlive this object.
  explicit CRecordingPlayerControl(CallList* calls) : m_pCalls(calls) {}
  bool IsJumping() override { return m_bJumping; }
  // A null item is allowed here and gives kPickNone, unlike in the PickUp calls below, which read
  // the item at once.
  int GetPickUpKind(CActorDropItem* item) override {
    if (item == nullptr) return kPickNone;
    return item->GetDesc().m_nType == SDropItemDesc::kTypeWeapon ? m_nWeaponKind : kPickItem;
  }
  int PickUpItem(CActorDropItem* item) override { return PickUp("PickUpItem", item); }
  int PickUpWeapon(CActorDropItem* item) override { return PickUp("PickUpWeapon", item); }
  int PickUpAmmo(CActorDropItem* item) override { return PickUp("PickUpAmmo", item); }
  // Picking up is always allowed and no drop is ever held, so a test cannot make these two refuse.
  bool CanPickUp(CActorDropItem*) override { return true; }
  bool HoldsDrop(int32_t) override { return false; }
  void StartFire() override { Note("StartFire"); }
  void StopFire() override { Note("StopFire"); }
  void SetPosition(const float* p) override { Note("SetPosition " + Num(p[0]) + " " + Num(p[1]) + " " + Num(p[2])); }
  // The yaw comes first here but the pitch comes first in AddViewAngles; each line keeps the order
  // of its own arguments.
  void StartViewTurn(float yaw, float pitch) override { Note("StartViewTurn " + Num(yaw) + " " + Num(pitch)); }
  void SetViewTurnSpeed(float speed) override { Note("SetViewTurnSpeed " + Num(speed)); }
  void AddViewAngles(float pitch, float yaw) override { Note("AddViewAngles " + Num(pitch) + " " + Num(yaw)); }
  // A bool passed to std::to_string prints as 1 or 0, so the line ends in a digit and not in true
  // or false.
  void SetMoveCapture(bool on) override { Note("SetMoveCapture " + std::to_string(on)); }
  void SetRotateCapture(bool on) override { Note("SetRotateCapture " + std::to_string(on)); }
  void SetCaptureMode(int32_t mode) override { Note("SetCaptureMode " + std::to_string(mode)); }

  bool m_bJumping = false;
  // Tests set this to choose the answer for weapon drops; other drops are not affected.
  int m_nWeaponKind = kPickWeaponFree;

 private:
  // The item must not be null, because its drop id becomes part of the line: drop 12 picked up as
  // ammo gives "player PickUpAmmo 12". The result is always 1, so a failed pick-up cannot be
  // played through this double.
  int PickUp(const char* name, CActorDropItem* item) {
    Note(std::string(name) + " " + std::to_string(item->GetInit().m_nDropID));
    return 1;
  }
  void Note(const std::string& what) { m_pCalls->push_back("player " + what); }
  CallList* m_pCalls;
};

// Commands are recorded but change nothing: after StartAt(5) the current wave is still m_nWave. A
// test that needs the wave to move on must set the fields itself.
class CRecordingWaves : public IWaveSystem {
 public:
  explicit CRecordingWaves(CallList* calls) : m_pCalls(calls) {}
  bool HasWaves() override { return true; }
  int32_t GetCurrentWave() override { return m_nWave; }
  // Both pointers are written without a check, so callers must pass valid ones. The result is
  // always true, as there is always a current wave.
  bool GetCurrentWaveRecord(int32_t* wave, int* state) override {
    *wave = m_nWave;
    *state = m_nState;
    return true;
  }
  float GetCurrentWaveSetting() override { return m_fSetting; }
  void Build() override { Note("Build"); }
  void StartAt(int32_t wave) override { Note("StartAt " + std::to_string(wave)); }
  void LoadWave(int32_t wave, float setting) override { Note("LoadWave " + std::to_string(wave) + " " + Num(setting)); }
  void ReleaseGenerators() override { Note("ReleaseGenerators"); }
  // The name must not be null, since it is appended to a std::string.
  void SetWaveFile(const char* name) override { Note(std::string("SetWaveFile ") + name); }
  // The flag is spelled out at the end of the line, for example "waves SetWaveValue 3 7 first".
  void SetWaveValue(int32_t key, int32_t value, bool first) override {
    Note("SetWaveValue " + std::to_string(key) + " " + std::to_string(value) + (first ? " first" : " second"));
  }
  float GetTime() override { return m_fTime; }
  int32_t GetWaveTotal() override { return m_nTotal; }

  int32_t m_nWave = 1;
  int m_nState = kWaveGaming;
  float m_fSetting = 0.5f;
  float m_fTime = 0.0f;
  int32_t m_nTotal = 0;

 private:
  void Note(const std::string& what) { m_pCalls->push_back("waves " + what); }
  CallList* m_pCalls;
};

// A meter with a maximum of 100: a value at the maximum turns it full.
class CTestRage : public IRageSystem {
 public:
  int GetState() override { return m_nState; }
  void SetState(int state) override { m_nState = state; }
  // The value is capped at 100 but has no lower limit. Setting 130 stores 100 and turns the state
  // full; a later 40 lowers the value but leaves the state full until SetState changes it.
  void SetRageValue(float value) override {
    m_fValue = value < 100.0f ? value : 100.0f;
    if (m_fValue >= 100.0f) m_nState = kRageFull;
  }
  void FillRage() override { SetRageValue(100.0f); }
  float GetMaxRage() override { return 100.0f; }

  int m_nState = kRageOff;
  float m_fValue = 0.0f;
};

// Queries return what the test puts into the fields, and the two setters store their value where a
// test can read it.
class CTestTeach : public ITeachSystem {
 public:
  int32_t GetStep() override { return m_nStep; }
  bool IsActionDone() override { return m_bActionDone; }
  bool IsAimedAtTarget() override { return m_bAimed; }
  int32_t GetKillCount() override { return m_nKills; }
  bool IsExtraFlagSet() override { return m_bExtra; }
  void SetTurnFlag(int32_t value) override { m_nTurnFlag = value; }
  // This answer follows from the turn flag and has no field of its own: SetTurnFlag with any value
  // but 0 makes it true, and 0 makes it false again.
  bool IsScriptedPlacement() override { return m_nTurnFlag != 0; }
  void SetAimAssistRequest(int32_t value) override { m_nAimAssist = value; }

  int32_t m_nStep = -1;
  bool m_bActionDone = false;
  bool m_bAimed = false;
  int32_t m_nKills = 0;
  bool m_bExtra = false;
  int32_t m_nTurnFlag = 0;
  int32_t m_nAimAssist = 0;
};

class CRecordingCamera : public IGameCamera {
 public:
  explicit CRecordingCamera(CallList* calls) : m_pCalls(calls) {}
  // Null is a valid argument and is recorded as the root, so a test can tell a release from an
  // attachment, though not which node was used.
  void AttachToNode(Engine::CSceneNode* node) override {
    Note(node != nullptr ? "AttachToNode node" : "AttachToNode root");
  }
  void StartWaypointTrack(int32_t id, float speed, int flag) override {
    Note("StartWaypointTrack " + std::to_string(id) + " " + Num(speed) + " " + std::to_string(flag));
  }
  void SetPosition(const float* p) override { Note("SetPosition " + Num(p[0]) + " " + Num(p[1]) + " " + Num(p[2])); }
  void SetDirection(const float* d) override { Note("SetDirection " + Num(d[0]) + " " + Num(d[1]) + " " + Num(d[2])); }
  void SetFovy(float value) override { Note("SetFovy " + Num(value)); }
  void SetZNear(float value) override { Note("SetZNear " + Num(value)); }
  void SetZFar(float value) override { Note("SetZFar " + Num(value)); }

 private:
  // The prefix keeps camera lines apart from the player's, which also has a SetPosition, when both
  // share one list.
  void Note(const std::string& what) { m_pCalls->push_back("camera " + what); }
  CallList* m_pCalls;
};
