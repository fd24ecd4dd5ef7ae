/*
 * Lets a test run the game system alone: the doubles answer queries from public fields the test
 * sets and turn commands into text lines or stored values. The fixture owns the one call list and
 * passes its address to the doubles that write to it, so lines from different doubles stand in
 * true call order, told apart by a first word such as "battle", "ui" or "room". SetUp puts just
 * the platform and the key map into g_GameNeighbours, InstallAll adds the others, and TearDown
 * empties it again.
 */
#pragma once
// Recording doubles of the parts of the game the game system drives but
// that are not built yet, and a fixture that installs them for one test. A
// double writes one line per call into the shared call list.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/saves/IDefaultKeyMap.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IHudElement.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IKillProgress.h"
#include "GameSystem/src/system/hooks/IPlayerPreview.h"
#include "GameSystem/src/system/hooks/IPlayerRecordStore.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"

using CallList = std::vector<std::string>;

inline std::string Num(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Takes no call list. Its analytics events go to m_Events, so they cannot be ordered against the
// lines of the other doubles.
class CRecordingPlatform : public IGamePlatformBridge {
 public:
  int IsGamepadConnected() override { return m_bGamepad; }
  int IsSecondaryInputDevice() override { return m_bSecondary; }
  int IsDeviceMotionAvailable() override { return m_bMotion; }
  const char* GetChannelName() override { return m_sChannel.c_str(); }
  int IsGoreDefaultOn() override { return m_bGore; }
  // Types 1 to 3 index the array directly, which is why it has four elements and the first is not
  // read. Types outside that range, such as 0 or 4, answer 0.
  int IsSnsBound(int type) override { return type >= 1 && type <= 3 ? m_abSnsBound[type] : 0; }
  int IsLowMemoryDevice() override { return m_bLowMemory; }
  void LogAnalyticsEvent(const char* event, const char* label) override {
    // Name and label are joined by a bar. A null label gives "name|", the same as an empty one,
    // but the event name must not be null.
    m_Events.push_back(std::string(event) + "|" + (label != nullptr ? label : ""));
  }
  const char* GetBundleShortVersion() override { return m_sVersion.c_str(); }

  std::vector<std::string> m_Events;
  std::string m_sVersion = "1.0.0";
  int m_bGamepad = 0;
  int m_bSecondary = 0;
  int m_bMotion = 0;
  int m_bGore = 0;
  int m_bLowMemory = 0;
  int m_abSnsBound[4] = {};
  std::string m_sChannel = "CHANNEL_Test";
};

class CRecordingRecords : public IPlayerRecordStore {
 public:
  explicit CRecordingRecords(CallList* calls) : m_pCalls(calls) {}
  int Init() override {
    // Written before the result is returned, so a start that fails through m_nInitResult is still
    // in the list.
    m_pCalls->push_back("records Init");
    return m_nInitResult;
  }
  void Shutdown() override { m_pCalls->push_back("records Shutdown"); }
  void Update(float elapsed) override { m_pCalls->push_back("records Update " + Num(elapsed)); }
  void DiscardMyPendingBattleValues() override { m_pCalls->push_back("records DiscardPending"); }
  void RemoveQueuedRecords() override { m_pCalls->push_back("records RemoveQueued"); }

  int m_nInitResult = 0;

 private:
  CallList* m_pCalls;
};

// With its default values this is an empty battle: no local player, no managers, no monsters and a
// rules type of -1. A test fills in only what its case needs. The pointers in the fields are
// borrowed and nothing here deletes them.
class CRecordingBattle : public IBattleNeighbours {
 public:
  explicit CRecordingBattle(CallList* calls) : m_pCalls(calls) {}
  void UpdateMilitarySupport(float dt) override { m_pCalls->push_back("battle UpdateMilitarySupport " + Num(dt)); }
  void ClearMilitarySupport() override { m_pCalls->push_back("battle ClearMilitarySupport"); }
  void ResetMilitarySupportBattles() override { m_pCalls->push_back("battle ResetMilitarySupportBattles"); }
  bool IsBulletTimeOn() override { return m_bBulletTime; }
  bool IsTrainingRules() override { return m_bTraining; }
  int GetRulesState() override { return m_nRulesState; }
  bool GetLocalPlayerFovX(float* degrees) override {
    // Without a local player the caller's value stays untouched, so the caller has to look at the
    // result before it uses the angle.
    if (!m_bLocalPlayer) return false;
    *degrees = m_fFovX;
    return true;
  }
  Engine::CCamera3D* GetCurrentSceneCamera() override { return m_pCamera; }
  CActorBase* GetLocalPlayer() override { return m_pLocalPlayer; }
  void OnPlayerInTriggerArea(int32_t id) override {
    m_pCalls->push_back("battle OnPlayerInTriggerArea " + std::to_string(id));
  }
  void ClearRuntimeIds() override { m_pCalls->push_back("battle ClearRuntimeIds"); }
  void WaitPhysicsResults() override { m_pCalls->push_back("battle WaitPhysicsResults"); }
  void AdvancePhysics(float step) override { m_pCalls->push_back("battle AdvancePhysics " + Num(step)); }

  int GetRulesType() override { return m_nRulesType; }
  const SLevelInfoDesc* GetRulesLevelInfo() override { return m_pRulesLevel; }
  CRID GetDMLeaderId() override { return m_DMLeader; }
  bool HasPlayerManager() override { return m_bPlayerManager; }
  // Adds to the end of the caller's vector without clearing it, as GetAIPlayers and GetMonsters
  // do. One vector can thus gather several groups, and a reused one keeps its old entries.
  void GetRemotePlayers(std::vector<CLivingObj*>* players) override { Append(players, m_RemotePlayers); }
  void GetAIPlayers(std::vector<CLivingObj*>* players) override { Append(players, m_AIPlayers); }
  CLivingObj* GetPlayerByNetId(int32_t netId) override {
    const auto found = m_PlayersByNetId.find(netId);
    return found != m_PlayersByNetId.end() ? found->second : nullptr;
  }
  CLivingObj* GetPlayerByUid(int64_t uid) override {
    // m_Uids is keyed by player, so finding a player by uid means walking the map. If two players
    // share a uid, the first in map order is given.
    for (const auto& entry : m_Uids) {
      if (entry.second == uid) return entry.first;
    }
    return nullptr;
  }
  int64_t GetPlayerUid(CLivingObj* player) override {
    const auto found = m_Uids.find(player);
    // An unknown player answers -1 and is not added to the map, since find does not insert.
    return found != m_Uids.end() ? found->second : -1;
  }
  int GetPlayerMoveState(CLivingObj* player) override {
    const auto found = m_MoveStates.find(player);
    // The fallback here is 0, unlike the -1 given for a missing uid, weapon type or monster id.
    return found != m_MoveStates.end() ? found->second : 0;
  }
  int GetPlayerWeaponType(CLivingObj* player) override {
    const auto found = m_WeaponTypes.find(player);
    return found != m_WeaponTypes.end() ? found->second : -1;
  }
  bool HasAIManager() override { return m_bAIManager; }
  void GetMonsters(std::vector<CLivingObj*>* monsters) override { Append(monsters, m_Monsters); }
  int32_t GetMonsterId(CLivingObj* monster) override {
    const auto found = m_MonsterIds.find(monster);
    return found != m_MonsterIds.end() ? found->second : -1;
  }
  CLivingObj* GetMonsterOwner(CLivingObj* monster) override {
    const auto found = m_MonsterOwners.find(monster);
    return found != m_MonsterOwners.end() ? found->second : nullptr;
  }
  IAIBrain* CreateRobot() override {
    m_pCalls->push_back("battle CreateRobot");
    // The robot is handed out once. A second call writes its line too but returns null until the
    // test sets m_pNextRobot again, so two callers never share one brain by accident.
    IAIBrain* brain = m_pNextRobot;
    m_pNextRobot = nullptr;
    return brain;
  }
  void ForgetBattleObject(CLivingObj*) override { m_pCalls->push_back("battle ForgetBattleObject"); }
  bool IsTutorialAimAssistOn() override { return m_bTutorialAimAssist; }
  void OnRageCombo() override { m_pCalls->push_back("battle OnRageCombo"); }
  bool NotifySupportCombo(CLivingObj*, int combo, bool ended) override {
    // The ending of a combo is marked by a suffix: combo 3 gives "battle NotifySupportCombo 3",
    // and "battle NotifySupportCombo 3 ended" when it is over.
    m_pCalls->push_back("battle NotifySupportCombo " + std::to_string(combo) + (ended ? " ended" : ""));
    return m_bGrantSupport;
  }
  bool GetLocalPlayerEye(float* eye, float* direction) override {
    // Uses the same switch as GetLocalPlayerFovX, so eye and field of view are present or missing
    // together.
    if (!m_bLocalPlayer) return false;
    for (int i = 0; i < 3; ++i) {
      eye[i] = m_afEye[i];
      direction[i] = m_afViewDirection[i];
    }
    return true;
  }
  // The dummy point's world position.
  bool GetAimPointOnTarget(CLivingObj* target, uint32_t key, float* point) override {
    // The null check comes first because the dummy lookup is a call on the target itself. Its
    // result of 0 counts as no such point.
    return target != nullptr && target->GetDummyWorldPosition(key, point) != 0;
  }
  // A target that is not null counts as exact, whether or not GetAimPointOnTarget would find a
  // point on it.
  EAimPoints GetAimPointsOf(CLivingObj* target) override { return target != nullptr ? kAimPointsExact : kAimPointsNone; }
  void SetAimHitMark(float seconds, float value) override {
    m_pCalls->push_back("battle SetAimHitMark " + Num(seconds) + " " + Num(value));
  }
  bool ConsumePlayerItem(CLivingObj*, int32_t itemId) override {
    m_pCalls->push_back("battle ConsumePlayerItem " + std::to_string(itemId));
    // Consuming succeeds for whatever item is asked for; no stock is kept, so a test checks the
    // line.
    return true;
  }
  // The player is ignored: a skill in m_PassiveSkills belongs to everyone. Using a skill does not
  // take it out of the set.
  bool PlayerHasPassiveSkill(CLivingObj*, int skill) override { return m_PassiveSkills.count(skill) != 0; }
  void UsePlayerPassiveSkill(CLivingObj*, int skill, int amount) override {
    m_pCalls->push_back("battle UsePlayerPassiveSkill " + std::to_string(skill) + " " + std::to_string(amount));
  }
  const SDesignWaypoint* FindNearestWaypoint(const float*, float,
                                             const std::vector<const SDesignWaypoint*>& excluded) override {
    // The position and the range passed in are ignored, so the order of m_Waypoints alone decides.
    // With A, B and C listed and A excluded the answer is B; with all three excluded it is null.
    for (const SDesignWaypoint* waypoint : m_Waypoints) {
      bool skip = false;
      // Waypoints are compared by address, so a copy with the same id does not exclude the
      // original.
      for (const SDesignWaypoint* other : excluded) skip = skip || other == waypoint;
      if (!skip) return waypoint;
    }
    return nullptr;
  }
  bool GetRandomWaypointPosition(float* position) override {
    if (m_Waypoints.empty()) return false;
    // The first waypoint stands for the random one, which keeps the result repeatable.
    for (int i = 0; i < 3; ++i) position[i] = m_Waypoints.front()->m_Position[i];
    return true;
  }
  IPlayerControl* GetLocalPlayerControl() override { return m_pPlayerControl; }
  bool GetPlayerGun(CLivingObj* player, int32_t gunId, SGunInit* gun) override {
    // The key is player and gun id together, so two players can carry the same gun with different
    // data. A miss leaves *gun unchanged.
    const auto found = m_Guns.find({player, gunId});
    if (found == m_Guns.end()) return false;
    *gun = found->second;
    return true;
  }
  IWaveSystem* GetWaveSystem() override { return m_pWaves; }
  IRageSystem* GetRageSystem() override { return m_pRage; }
  ITeachSystem* GetTeachSystem() override { return m_pTeach; }
  float GetRulesTime() override { return m_fRulesTime; }
  int32_t GetRulesTotalKills() override { return m_nRulesKills; }
  int32_t GetRulesResult() override { return m_nRulesResult; }
  bool IsSlowCameraIdle() override { return m_bSlowCameraIdle; }
  void SetSlowCameraWaveSwitch(bool on, int32_t wave) override {
    // The flag is printed as 1 or 0, so switching on for wave 2 ends in "1 2".
    m_pCalls->push_back("battle SetSlowCameraWaveSwitch " + std::to_string(on) + " " + std::to_string(wave));
  }
  void NewMonsterAtWaypoint(const SDesignWaypoint& waypoint, int32_t monsterId) override {
    // Only the waypoint's id and the monster id are noted. No monster is made, so m_Monsters stays
    // as the test set it.
    m_pCalls->push_back("battle NewMonsterAtWaypoint " + std::to_string(waypoint.m_nId) + " " +
                        std::to_string(monsterId));
  }
  void UpdateMonsters(float dt) override { m_pCalls->push_back("battle UpdateMonsters " + Num(dt)); }

  int m_nRulesType = -1;
  const SLevelInfoDesc* m_pRulesLevel = nullptr;
  CRID m_DMLeader = kNoCRID;
  bool m_bPlayerManager = false;
  bool m_bAIManager = false;
  std::vector<CLivingObj*> m_RemotePlayers;
  std::vector<CLivingObj*> m_AIPlayers;
  std::vector<CLivingObj*> m_Monsters;
  std::map<int32_t, CLivingObj*> m_PlayersByNetId;
  // Serves both directions, GetPlayerUid and GetPlayerByUid. It is separate from m_PlayersByNetId,
  // so a player who must be found both ways has to be entered in both maps.
  std::map<CLivingObj*, int64_t> m_Uids;
  std::map<CLivingObj*, int> m_MoveStates;
  std::map<CLivingObj*, int> m_WeaponTypes;
  std::map<CLivingObj*, int32_t> m_MonsterIds;
  std::map<CLivingObj*, CLivingObj*> m_MonsterOwners;
  IPlayerControl* m_pPlayerControl = nullptr;
  IWaveSystem* m_pWaves = nullptr;
  IRageSystem* m_pRage = nullptr;
  ITeachSystem* m_pTeach = nullptr;
  float m_fRulesTime = 0.0f;
  int32_t m_nRulesKills = 0;
  int32_t m_nRulesResult = 0;
  // True by default, so code that waits for the slow camera goes on unless a test holds it up.
  bool m_bSlowCameraIdle = true;
  // The guns each player carries, by gun id, as this device knows them.
  std::map<std::pair<CLivingObj*, int32_t>, SGunInit> m_Guns;
  // Waypoints by nearness: FindNearestWaypoint gives the first not excluded.
  std::vector<const SDesignWaypoint*> m_Waypoints;
  // Set by the test before the call that needs it; CreateRobot empties it.
  IAIBrain* m_pNextRobot = nullptr;
  bool m_bTutorialAimAssist = false;
  bool m_bGrantSupport = false;
  std::set<int> m_PassiveSkills;
  float m_afEye[3] = {0.0f, 0.0f, 0.0f};
  float m_afViewDirection[3] = {0.0f, 0.0f, 1.0f};
  bool m_bBulletTime = false;
  bool m_bTraining = false;
  int m_nRulesState = 0;
  // Opens the field of view and eye queries only. GetLocalPlayer answers from m_pLocalPlayer, so a
  // test that needs both has to set both.
  bool m_bLocalPlayer = false;
  float m_fFovX = 65.0f;
  Engine::CCamera3D* m_pCamera = nullptr;
  CActorBase* m_pLocalPlayer = nullptr;

 private:
  // The source list is copied pointer by pointer; the objects stay where they are and keep their
  // owner.
  static void Append(std::vector<CLivingObj*>* to, const std::vector<CLivingObj*>& from) {
    to->insert(to->end(), from.begin(), from.end());
  }
  CallList* m_pCalls;
};

// Texts and keys are appended to the line as they come, so a call that shows text must not pass
// null.
class CRecordingUI : public IGameUIBridge {
 public:
  explicit CRecordingUI(CallList* calls) : m_pCalls(calls) {}
  void StopAllActorSounds() override { m_pCalls->push_back("ui StopAllActorSounds"); }
  void NotifySocketDisconnected(int error) override {
    m_pCalls->push_back("ui NotifySocketDisconnected " + std::to_string(error));
  }
  void OpenLevelLoadingScene() override { m_pCalls->push_back("ui OpenLevelLoadingScene"); }
  void RefreshPlayerBar() override { m_pCalls->push_back("ui RefreshPlayerBar"); }
  void NotifyNewMessage() override { m_pCalls->push_back("ui NotifyNewMessage"); }
  void ShowBattleReport(int mode, int code) override {
    m_pCalls->push_back("ui ShowBattleReport " + std::to_string(mode) + " " + std::to_string(code));
  }
  void OnCreateRoomResult(int error) override { m_pCalls->push_back("ui OnCreateRoomResult " + std::to_string(error)); }
  void NotifyRoomUpdate() override { m_pCalls->push_back("ui NotifyRoomUpdate"); }
  void ShowChangeTeamError(int code) override { m_pCalls->push_back("ui ShowChangeTeamError " + std::to_string(code)); }
  void ShowFloatText(const char* text) override { m_pCalls->push_back(std::string("ui ShowFloatText ") + text); }
  void ShowToastText(const char* key) override { m_pCalls->push_back(std::string("ui ShowToastText ") + key); }
  bool IsBattleInputBlocked() override { return m_bInputBlocked; }
  void ShowPopText(float x, float y, int coins, int exp, bool skill1, bool skill0) override {
    // The last two flags are written without a space between them. Position 10 and 20.5, 3 coins,
    // 7 exp, skill1 on and skill0 off give "ui ShowPopText 10 20.5 3 7 10".
    m_pCalls->push_back("ui ShowPopText " + Num(x) + " " + Num(y) + " " + std::to_string(coins) + " " +
                        std::to_string(exp) + " " + std::to_string(skill1) + std::to_string(skill0));
  }
  void ShowHintText(const char* text, float seconds) override {
    m_pCalls->push_back(std::string("ui ShowHintText ") + text + " " + Num(seconds));
  }
  void ShowStoryText(const char* text, float seconds, uint8_t red, uint8_t green, uint8_t blue) override {
    // The colour bytes are promoted to int, so they appear as numbers and not as characters: full
    // red ends in "255 0 0".
    m_pCalls->push_back(std::string("ui ShowStoryText ") + text + " " + Num(seconds) + " " + std::to_string(red) +
                        " " + std::to_string(green) + " " + std::to_string(blue));
  }

  void ShowKillerCard(const SPlayerInfo& killer, int32_t sign1, int32_t sign2, int32_t gun) override {
    m_pCalls->push_back(std::string("ui ShowKillerCard ") + killer.m_szNickname + " " + std::to_string(sign1) + " " +
                        std::to_string(sign2) + " " + std::to_string(gun));
  }
  bool IsKillerCardShown() override { return m_bKillerCardShown; }
  bool IsKillerCardBuying() override { return m_bKillerCardBuying; }
  void CloseKillerCard() override {
    // Changes the state as well as noting the call, so code that asks IsKillerCardShown afterwards
    // sees the card gone. Showing a card, by contrast, only writes a line; the test sets the flag
    // itself.
    m_bKillerCardShown = m_bKillerCardBuying = false;
    m_pCalls->push_back("ui CloseKillerCard");
  }
  bool HasJoinRoomPrompt() override { return m_bJoinPrompt; }
  bool JoinPromptedRoom() override {
    // An attempt without a prompt is noted too and returns false. A successful one leaves
    // m_bJoinPrompt set, so the prompt stays until the test clears it.
    m_pCalls->push_back("ui JoinPromptedRoom");
    return m_bJoinPrompt;
  }

  bool m_bInputBlocked = false;
  bool m_bKillerCardShown = false;
  bool m_bKillerCardBuying = false;
  bool m_bJoinPrompt = false;

 private:
  CallList* m_pCalls;
};

class CRecordingHud : public IHudInput {
 public:
  explicit CRecordingHud(CallList* calls) : m_pCalls(calls) {}
  void PollGamepad(float dt) override { m_pCalls->push_back("hud PollGamepad " + Num(dt)); }
  void UpdateVirtualInput(float step) override { m_pCalls->push_back("hud UpdateVirtualInput " + Num(step)); }
  void TouchBegan(float x, float y, int id) override { Touch("TouchBegan", x, y, id); }
  void TouchMoved(float x, float y, int id) override { Touch("TouchMoved", x, y, id); }
  void TouchEnded(float x, float y, int id) override { Touch("TouchEnded", x, y, id); }
  void ResetTouches() override { m_pCalls->push_back("hud ResetTouches"); }
  void ReleaseTouchKeys() override { m_pCalls->push_back("hud ReleaseTouchKeys"); }
  void OnDeviceMotion(float roll, float yaw, float pitch) override {
    m_pCalls->push_back("hud OnDeviceMotion " + Num(roll) + " " + Num(yaw) + " " + Num(pitch));
  }
  bool GetCustomiseMode(int* customising) override {
    // Stands for a HUD without a registry: the call fails and *customising keeps the caller's
    // value.
    if (!m_bRegistry) return false;
    *customising = m_bCustomising;
    return true;
  }
  void UpdateHudRegistry(float dt) override { m_pCalls->push_back("hud UpdateHudRegistry " + Num(dt)); }
  // Only the latest text is kept, and no line is written, so debug text cannot upset an expected
  // call order.
  void ShowDebugText(const char* text) override { m_sDebugText = text; }
  bool CreateHudElement(const char* name) override {
    // Reports success but adds nothing to m_Elements. FindHudElement finds a created element only
    // if the test has entered it under that name.
    m_pCalls->push_back(std::string("hud CreateHudElement ") + name);
    return true;
  }
  void DrawHudRegistry(uint32_t group, int arg) override {
    m_pCalls->push_back("hud DrawHudRegistry " + std::to_string(group) + " " + std::to_string(arg));
  }
  void DrawVirtualInput() override { m_pCalls->push_back("hud DrawVirtualInput"); }
  IHudElement* FindHudElement(const char* name) override {
    // With the registry off, elements the test has entered stay hidden as well.
    if (!m_bRegistry) return nullptr;
    const auto found = m_Elements.find(name);
    return found != m_Elements.end() ? found->second : nullptr;
  }
  bool SetCustomiseMode(int customising) override {
    if (!m_bRegistry) return false;
    // Stored so that GetCustomiseMode reads the same value back. Nothing is noted, so a test
    // checks the field.
    m_bCustomising = customising;
    return true;
  }
  void ShowHeadshotText(float seconds, int32_t coins, bool doubled) override {
    m_pCalls->push_back("hud ShowHeadshotText " + Num(seconds) + " " + std::to_string(coins) + " " +
                        std::to_string(doubled));
  }
  void ShowComboText(float seconds, int32_t coins, int combo, bool skill1) override {
    // Combo 4 shown for 1.5 seconds with 20 coins and skill1 off gives "hud ShowComboText 1.5 20 4
    // 0".
    m_pCalls->push_back("hud ShowComboText " + Num(seconds) + " " + std::to_string(coins) + " " +
                        std::to_string(combo) + " " +
                        std::to_string(skill1));
  }
  bool HasBattleScene() override { return m_bBattleScene; }
  void ShowKillHint(const char* text) override { m_pCalls->push_back(std::string("hud ShowKillHint ") + text); }
  void RemoveVirtualKey(const char* name) override {
    m_pCalls->push_back(std::string("hud RemoveVirtualKey ") + name);
  }
  void RemoveAllVirtualKeys() override { m_pCalls->push_back("hud RemoveAllVirtualKeys"); }
  bool IsRadarKeyClicked() override { return m_bRadarKeyClicked; }

  // The registry's elements by name (not owned), while m_bRegistry is set.
  std::map<std::string, IHudElement*> m_Elements;
  bool m_bBattleScene = false;
  bool m_bRadarKeyClicked = false;
  // Off by default. FindHudElement, GetCustomiseMode and SetCustomiseMode fail until a test turns
  // it on, while UpdateHudRegistry and DrawHudRegistry are noted either way.
  bool m_bRegistry = false;
  int m_bCustomising = 0;
  std::string m_sDebugText;

 private:
  // Gives the three touch calls one format, for example "hud TouchBegan 10 20 1" for touch 1 at
  // 10, 20.
  void Touch(const char* name, float x, float y, int id) {
    m_pCalls->push_back(std::string("hud ") + name + " " + Num(x) + " " + Num(y) + " " + std::to_string(id));
  }
  CallList* m_pCalls;
};

// Starts as a host and room owner with no client, no login and no player records. Setters such as
// SetRoomLevel and SetRoomPlayerTeam only write a line, so the matching getters go on answering
// from the fields the test filled.
class CRecordingRoom : public IRoomServices {
 public:
  explicit CRecordingRoom(CallList* calls) : m_pCalls(calls) {}
  void TickServerHeartbeat(float dt) override { m_pCalls->push_back("room TickServerHeartbeat " + Num(dt)); }
  bool HasClient() override { return m_bClient; }
  bool IsClientConnected() override { return m_bConnected; }
  bool IsConnectionLost() override { return m_bLost; }
  void GetClientByteCounts(int32_t* received, int32_t* sent) override {
    *received = m_nReceived;
    *sent = m_nSent;
  }
  void UpdateClient(float step) override { m_pCalls->push_back("room UpdateClient " + Num(step)); }
  void RoomCountdownTick(float step) override { m_pCalls->push_back("room RoomCountdownTick " + Num(step)); }
  void RoomBattleUpdate(float step, float rulesStep) override {
    m_pCalls->push_back("room RoomBattleUpdate " + Num(step) + " " + Num(rulesStep));
  }
  void ResetRoom() override { m_pCalls->push_back("room ResetRoom"); }
  void EndRoomBattle() override { m_pCalls->push_back("room EndRoomBattle"); }
  void EndBattleKeepPlayers() override { m_pCalls->push_back("room EndBattleKeepPlayers"); }
  // The id is left out of the line, so a test can see that it was set but not to what.
  void SetSessionId(uint32_t) override { m_pCalls->push_back("room SetSessionId"); }
  void SetSocketLogLevel(int level) override { m_pCalls->push_back("room SetSocketLogLevel " + std::to_string(level)); }
  void SetRoomLevel(int32_t id) override { m_pCalls->push_back("room SetRoomLevel " + std::to_string(id)); }
  void PrepareBattle() override { m_pCalls->push_back("room PrepareBattle"); }
  int32_t CreateCompetitionRules() override {
    m_pCalls->push_back("room CreateCompetitionRules");
    // The line is there whatever status follows, so a failed creation of the rules can be told
    // from one never tried.
    return m_nRulesStatus;
  }
  bool IsHost() override { return m_bHost; }
  int GetLocalSeat() override { return m_nLocalSeat; }
  int GetPlayerSeat(int32_t netId) override {
    // A player with no entry answers -1, which is also the default of m_nLocalSeat.
    const auto found = m_Seats.find(netId);
    return found != m_Seats.end() ? found->second : -1;
  }
  bool IsFriendlyFireOn() override { return m_bFriendlyFire; }
  bool IsSessionLoggedIn() override { return m_bLoggedIn; }
  int32_t GetHostNetId() override { return m_nHostNetId; }
  // The offset makes the two kinds of id differ, so a mix-up shows in a test: psid 7 gives player
  // id 1007.
  int32_t GetPlayerIdByPSID(uint32_t psid) override { return static_cast<int32_t>(psid) + 1000; }
  void SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) override {
    // The bytes are copied because the sender's buffer may be gone when the test looks. The line
    // below carries only id and target, so the body has to be checked in m_Messages; both grow by
    // one entry per call.
    m_Messages.push_back(SMessage{id, std::vector<uint8_t>(body, body + size), target});
    m_pCalls->push_back("room SendGameMessage " + std::to_string(id) + " " + std::to_string(target));
  }
  void AddBattleNotice(int type, const char* text) override {
    m_pCalls->push_back("room AddBattleNotice " + std::to_string(type) + " " + text);
  }
  void UpdateRanking(CLivingObj*) override { m_pCalls->push_back("room UpdateRanking"); }
  bool GetLocalRoomPlayer(int32_t* team, int32_t* seat) override {
    // Team and seat are written only for a local room player. GetLocalSeat answers from the same
    // seat field without asking this flag.
    if (!m_bLocalRoomPlayer) return false;
    *team = m_nLocalTeam;
    *seat = m_nLocalSeat;
    return true;
  }
  bool GetRoomPlayerRecord(int64_t uid, SPlayerRoomRecord* out) override {
    // The count comes first so that an unknown uid returns false with *out untouched, instead of
    // making at() throw.
    if (m_RoomRecords.count(uid) == 0) return false;
    *out = m_RoomRecords.at(uid);
    return true;
  }
  bool FindRoomPlayer(int64_t uid, bool* protector) override {
    // The lookup itself is noted, unlike GetRoomPlayerRecord, so a test can see which uids were
    // asked for, unknown ones included.
    m_pCalls->push_back("room FindRoomPlayer " + std::to_string(uid));
    // The result says whether the player is in the room and *protector carries the stored flag, so
    // a player who is no protector still returns true.
    if (m_RoomPlayers.count(uid) == 0) return false;
    *protector = m_RoomPlayers.at(uid);
    return true;
  }
  void SetRoomPlayerTeam(int64_t uid, int32_t team) override {
    m_pCalls->push_back("room SetRoomPlayerTeam " + std::to_string(uid) + " " + std::to_string(team));
  }
  void AnnouncePlayerAdded(int64_t uid) override {
    m_pCalls->push_back("room AnnouncePlayerAdded " + std::to_string(uid));
  }
  void SetLocalPlayerState(int32_t state) override {
    // Stored even without a local room player, but GetLocalPlayerState gives it back only while
    // m_bLocalRoomPlayer is set.
    m_nLocalState = state;
    m_pCalls->push_back("room SetLocalPlayerState " + std::to_string(state));
  }
  bool GetLocalPlayerState(int32_t* state) override {
    if (!m_bLocalRoomPlayer) return false;
    *state = m_nLocalState;
    return true;
  }
  bool IsLocalRoomOwner() override { return m_bOwner; }
  void SendLoadLevelToAll() override { m_pCalls->push_back("room SendLoadLevelToAll"); }
  void SetRoomStatus(int32_t status) override {
    m_pCalls->push_back("room SetRoomStatus " + std::to_string(status));
  }
  int32_t GetRoomLevel() override { return m_nRoomLevel; }

  // A game message as sent: its id, body and target.
  struct SMessage {
    uint16_t id;
    std::vector<uint8_t> body;
    int32_t target;
  };
  // In sending order, beside the matching lines in the call list.
  std::vector<SMessage> m_Messages;
  std::map<int32_t, int> m_Seats;
  // Separate from m_bHost: by default this device is the host while the host's net id is still -1.
  // A test that compares ids sets both.
  int32_t m_nHostNetId = -1;
  bool m_bHost = true;
  int m_nLocalSeat = -1;
  bool m_bFriendlyFire = false;
  bool m_bLoggedIn = false;
  bool m_bClient = false;
  bool m_bConnected = false;
  bool m_bLost = false;
  int32_t m_nReceived = 0;
  int32_t m_nSent = 0;
  int32_t m_nRulesStatus = 0;
  // The room records: the local player's and others' by uid (protector flag).
  bool m_bLocalRoomPlayer = false;
  int32_t m_nLocalTeam = 1;
  int32_t m_nLocalState = 1;
  // Read by FindRoomPlayer only. A player who must also have a record needs an entry in
  // m_RoomRecords.
  std::map<int64_t, bool> m_RoomPlayers;
  // The room's records by uid.
  std::map<int64_t, SPlayerRoomRecord> m_RoomRecords;
  bool m_bOwner = true;
  int32_t m_nRoomLevel = -1;

 private:
  CallList* m_pCalls;
};

// Holds no state, so opening, closing and drawing are noted in whatever order they come; a test
// checks the order itself.
class CRecordingPreview : public IPlayerPreview {
 public:
  explicit CRecordingPreview(CallList* calls) : m_pCalls(calls) {}
  void Restart() override { m_pCalls->push_back("preview Restart"); }
  void Update(float dt) override { m_pCalls->push_back("preview Update " + Num(dt)); }
  void Render3D(float frameTime, int arg) override {
    m_pCalls->push_back("preview Render3D " + Num(frameTime) + " " + std::to_string(arg));
  }
  void Close() override { m_pCalls->push_back("preview Close"); }
  void Open() override { m_pCalls->push_back("preview Open"); }
  void ShowPlayer(int teamSkin, int weaponSelector) override {
    m_pCalls->push_back("preview ShowPlayer " + std::to_string(teamSkin) + " " + std::to_string(weaponSelector));
  }
  void Rotate(float angle) override { m_pCalls->push_back("preview Rotate " + Num(angle)); }

 private:
  CallList* m_pCalls;
};

// Both kinds of progress share the first word, so "progress quest" or "progress achievement" picks
// out one of them.
class CRecordingProgress : public IKillProgress {
 public:
  explicit CRecordingProgress(CallList* calls) : m_pCalls(calls) {}
  void AdvanceAchievement(int id, int amount) override {
    m_pCalls->push_back("progress achievement " + std::to_string(id) + " " + std::to_string(amount));
  }
  void AdvanceQuest(int event, int first, int second) override {
    m_pCalls->push_back("progress quest " + std::to_string(event) + " " + std::to_string(first) + " " +
                        std::to_string(second));
  }

 private:
  CallList* m_pCalls;
};

// Preset p binds action a to the codes p * 1000 + a * 10 + 1 (first down),
// + 2 (second down), + 3 (first up) and + 4 (second up); action 32 has no row.
class CTestDefaultKeyMap : public IDefaultKeyMap {
 public:
  bool GetDefaultBinding(int preset, int action, SKeyBinding* binding) const override {
    // The gap lets a test reach the case of an action without a default. It returns false and
    // leaves *binding as it was.
    if (action == 32) return false;
    // Preset 1 and action 5 give a base of 1050 and the codes 1051 to 1054. While actions stay
    // below 100, no two presets or actions share a code, so a code alone tells where it came from.
    const int32_t base = preset * 1000 + action * 10;
    *binding = SKeyBinding{base + 1, base + 2, base + 3, base + 4};
    return true;
  }
};

// Installs the doubles for one test; the room, battle, UI, HUD, records and
// preview only when a test asks for them (InstallAll).
class NeighbourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from an empty set, so pointers left behind by other code cannot leak into this test.
    g_GameNeighbours = SGameNeighbours();
    g_GameNeighbours.platform = &m_platform;
    g_GameNeighbours.defaultKeyMap = &m_keyMap;
  }
  // The doubles are members and die with the fixture, which happens after this call, so the global
  // pointers are cleared while they still point at living objects.
  void TearDown() override { g_GameNeighbours = SGameNeighbours(); }

  // The doubles already exist as members; only their addresses are set here, and no line is
  // written. A test may set fields before or after this call, or assign a single neighbour by hand
  // instead.
  void InstallAll() {
    g_GameNeighbours.playerRecords = &m_records;
    g_GameNeighbours.battle = &m_battle;
    g_GameNeighbours.ui = &m_ui;
    g_GameNeighbours.hud = &m_hud;
    g_GameNeighbours.room = &m_room;
    g_GameNeighbours.preview = &m_preview;
    g_GameNeighbours.killProgress = &m_progress;
  }
  // The calls whose line starts with the prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : m_calls) {
      // A call shorter than the prefix does not match, and an empty prefix matches all. The prefix
      // need not end at a word: "room SendGameMessage 1" also finds message 12, so a closing space
      // is needed to mean just 1.
      if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
  }

  // Declared before the doubles that hold its address, so it is built first and destroyed last.
  CallList m_calls;
  CRecordingPlatform m_platform;
  CTestDefaultKeyMap m_keyMap;
  CRecordingRecords m_records{&m_calls};
  CRecordingBattle m_battle{&m_calls};
  CRecordingUI m_ui{&m_calls};
  CRecordingHud m_hud{&m_calls};
  CRecordingRoom m_room{&m_calls};
  CRecordingPreview m_preview{&m_calls};
  CRecordingProgress m_progress{&m_calls};
};
