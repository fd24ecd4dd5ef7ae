#pragma once
// Recording doubles of the parts of the game the game system drives but
// that are not built yet, and a fixture that installs them for one test. A
// double writes one line per call into the shared call list.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameSystem/src/saves/IDefaultKeyMap.h"
#include "GameSystem/src/system/IBattleNeighbours.h"
#include "GameSystem/src/system/IGamePlatformBridge.h"
#include "GameSystem/src/system/IGameUIBridge.h"
#include "GameSystem/src/system/IHudInput.h"
#include "GameSystem/src/system/IPlayerPreview.h"
#include "GameSystem/src/system/IPlayerRecordStore.h"
#include "GameSystem/src/system/IRoomServices.h"
#include "GameSystem/src/system/SGameNeighbours.h"

using CallList = std::vector<std::string>;

inline std::string Num(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

class CRecordingPlatform : public IGamePlatformBridge {
 public:
  int IsGamepadConnected() override { return m_bGamepad; }
  int IsSecondaryInputDevice() override { return m_bSecondary; }
  int IsDeviceMotionAvailable() override { return m_bMotion; }
  const char* GetChannelName() override { return m_sChannel.c_str(); }
  int IsGoreDefaultOn() override { return m_bGore; }
  int IsSnsBound(int type) override { return type >= 1 && type <= 3 ? m_abSnsBound[type] : 0; }
  int IsLowMemoryDevice() override { return m_bLowMemory; }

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

  bool m_bBulletTime = false;
  bool m_bTraining = false;
  int m_nRulesState = 0;
  bool m_bLocalPlayer = false;
  float m_fFovX = 65.0f;
  Engine::CCamera3D* m_pCamera = nullptr;
  CActorBase* m_pLocalPlayer = nullptr;

 private:
  CallList* m_pCalls;
};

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
    if (!m_bRegistry) return false;
    *customising = m_bCustomising;
    return true;
  }
  void UpdateHudRegistry(float dt) override { m_pCalls->push_back("hud UpdateHudRegistry " + Num(dt)); }
  void ShowDebugText(const char* text) override { m_sDebugText = text; }
  bool CreateHudElement(const char* name) override {
    m_pCalls->push_back(std::string("hud CreateHudElement ") + name);
    return true;
  }
  void DrawHudRegistry(uint32_t group, int arg) override {
    m_pCalls->push_back("hud DrawHudRegistry " + std::to_string(group) + " " + std::to_string(arg));
  }
  void DrawVirtualInput() override { m_pCalls->push_back("hud DrawVirtualInput"); }

  bool m_bRegistry = false;
  int m_bCustomising = 0;
  std::string m_sDebugText;

 private:
  void Touch(const char* name, float x, float y, int id) {
    m_pCalls->push_back(std::string("hud ") + name + " " + Num(x) + " " + Num(y) + " " + std::to_string(id));
  }
  CallList* m_pCalls;
};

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
  void SetSessionId(uint32_t) override { m_pCalls->push_back("room SetSessionId"); }
  void SetSocketLogLevel(int level) override { m_pCalls->push_back("room SetSocketLogLevel " + std::to_string(level)); }
  void SetRoomLevel(int32_t id) override { m_pCalls->push_back("room SetRoomLevel " + std::to_string(id)); }
  void PrepareBattle() override { m_pCalls->push_back("room PrepareBattle"); }
  int32_t CreateCompetitionRules() override {
    m_pCalls->push_back("room CreateCompetitionRules");
    return m_nRulesStatus;
  }
  bool GetLocalRoomPlayer(int32_t* team, int32_t* seat) override {
    if (!m_bLocalRoomPlayer) return false;
    *team = m_nLocalTeam;
    *seat = m_nLocalSeat;
    return true;
  }
  bool FindRoomPlayer(int64_t uid, bool* protector) override {
    m_pCalls->push_back("room FindRoomPlayer " + std::to_string(uid));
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

  bool m_bClient = false;
  bool m_bConnected = false;
  bool m_bLost = false;
  int32_t m_nReceived = 0;
  int32_t m_nSent = 0;
  int32_t m_nRulesStatus = 0;
  // The room records: the local player's and others' by uid (protector flag).
  bool m_bLocalRoomPlayer = false;
  int32_t m_nLocalTeam = 1;
  int32_t m_nLocalSeat = 0;
  int32_t m_nLocalState = 1;
  std::map<int64_t, bool> m_RoomPlayers;
  bool m_bOwner = true;
  int32_t m_nRoomLevel = -1;

 private:
  CallList* m_pCalls;
};

class CRecordingPreview : public IPlayerPreview {
 public:
  explicit CRecordingPreview(CallList* calls) : m_pCalls(calls) {}
  void Restart() override { m_pCalls->push_back("preview Restart"); }
  void Update(float dt) override { m_pCalls->push_back("preview Update " + Num(dt)); }
  void Render3D(float frameTime, int arg) override {
    m_pCalls->push_back("preview Render3D " + Num(frameTime) + " " + std::to_string(arg));
  }
  void Close() override { m_pCalls->push_back("preview Close"); }

 private:
  CallList* m_pCalls;
};

// Preset p binds action a to the codes p * 1000 + a * 10 + 1 (first down),
// + 2 (second down), + 3 (first up) and + 4 (second up); action 32 has no row.
class CTestDefaultKeyMap : public IDefaultKeyMap {
 public:
  bool GetDefaultBinding(int preset, int action, SKeyBinding* binding) const override {
    if (action == 32) return false;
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
    g_GameNeighbours = SGameNeighbours();
    g_GameNeighbours.platform = &m_platform;
    g_GameNeighbours.defaultKeyMap = &m_keyMap;
  }
  void TearDown() override { g_GameNeighbours = SGameNeighbours(); }

  void InstallAll() {
    g_GameNeighbours.playerRecords = &m_records;
    g_GameNeighbours.battle = &m_battle;
    g_GameNeighbours.ui = &m_ui;
    g_GameNeighbours.hud = &m_hud;
    g_GameNeighbours.room = &m_room;
    g_GameNeighbours.preview = &m_preview;
  }
  // The calls whose line starts with the prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : m_calls) {
      if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
  }

  CallList m_calls;
  CRecordingPlatform m_platform;
  CTestDefaultKeyMap m_keyMap;
  CRecordingRecords m_records{&m_calls};
  CRecordingBattle m_battle{&m_calls};
  CRecordingUI m_ui{&m_calls};
  CRecordingHud m_hud{&m_calls};
  CRecordingRoom m_room{&m_calls};
  CRecordingPreview m_preview{&m_calls};
};
