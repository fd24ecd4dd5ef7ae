/*
 * Gives tests of the room client one ordered text log of what it asks of its surroundings, so they
 * can compare calls and their order across several doubles. Each double appends through a plain
 * pointer to a list it does not own and takes no lock, so the list must outlive them. The manager
 * double also holds state, its player records and host PSID, because callers read answers back
 * from it. CClientRoom answers from that manager and from the client at the time of each call.
 */
#pragma once
// Recording doubles at the room client's seams: the room and host manager
// (INetRoomManager, its room players kept as records), the room-flow
// controller, the UI bridge's room calls, the analytics, and the game
// system's room services answering from a real client and the manager's
// host. Every call is noted in a shared list: "manager ...", "flow ...",
// "ui ...", "report ...".
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "net/room/CSessionClient.h"
#include "net/room/INetRoomManager.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/records/SPlayerRoomAttrib.h"

// "a|b" as {"a", "b"}; "" as none.
inline CallList Split(const std::string& joined) {
  CallList parts;
  size_t start = 0;
  // For "a|b" the first pass cuts at 1 and moves start to 2; the second finds no bar, takes the
  // rest and moves start to 4, which ends the loop. A trailing bar adds no empty part, while
  // "a||b" keeps the empty one in the middle.
  while (start < joined.size()) {
    size_t bar = joined.find('|', start);
    if (bar == std::string::npos) bar = joined.size();
    parts.push_back(joined.substr(start, bar - start));
    start = bar + 1;
  }
  return parts;
}

// Most calls just leave a line; host PSID and player records also change, so later queries agree
// with earlier calls. Queries and SetRoomPlayer leave no line, and game messages go to a list of
// their own.
class CRecordingNetRoomManager : public INetRoomManager {
 public:
  struct SMessage {
    int32_t sender;
    uint16_t id;
    std::vector<uint8_t> body;
    bool operator==(const SMessage& other) const {
      return sender == other.sender && id == other.id && body == other.body;
    }
  };

  explicit CRecordingNetRoomManager(CallList* calls) : m_pCalls(calls) {}

  // -1 means that no host is set and counts as being the host. With local PSID 40, a host of 40
  // gives true and 50 gives false.
  bool IsHost() override { return m_nHostPSID == -1 || m_nHostPSID == static_cast<int32_t>(GetLocalPSID()); }
  void SetHostPSID(int32_t psid) override {
    m_nHostPSID = psid;
    Note("SetHostPSID " + std::to_string(psid));
  }
  int32_t GetHostPSID() const override { return m_nHostPSID; }
  int ResetOnce() override {
    Note("ResetOnce");
    return 0;
  }
  void Reset() override { Note("Reset"); }
  void ResetAfterBattle() override { Note("ResetAfterBattle"); }
  void ClearBattleState() override { Note("ClearBattleState"); }
  void ResetRoomPlayers() override { Note("ResetRoomPlayers"); }
  SPlayerRoomAttrib* GetLocalRoomPlayer() override {
    // The index operator creates a missing record, so the result is not null, but the call can add
    // the local player to the map and thereby to the team counts. The pointer leads into m_Players
    // and ends with that record.
    SPlayerRoomAttrib& local = m_Players[GetLocalPSID()];
    local.m_nPSID = static_cast<int32_t>(GetLocalPSID());
    return &local;
  }
  void SetLocalPlayerState(int32_t state) override {
    Note("SetLocalPlayerState " + std::to_string(state));
    GetLocalRoomPlayer()->m_eStateInRoom = state;
  }
  void SetRoomPlayer(const SPlayerRoomAttrib& record) override {
    // Replaces a record with the same PSID. The cast gives the unsigned key that the lookups and
    // RemoveRoomPlayer use.
    m_Players[static_cast<uint32_t>(record.m_nPSID)] = record;
  }
  void RemoveRoomPlayer(uint32_t psid) override {
    // Noted even when no such player exists; the erase then does nothing.
    Note("RemoveRoomPlayer " + std::to_string(psid));
    m_Players.erase(psid);
  }
  bool HasRoomPlayer(uint32_t psid) override { return m_Players.count(psid) != 0; }
  SPlayerRoomAttrib* FindRoomPlayerByPSID(uint32_t psid) override {
    auto found = m_Players.find(psid);
    return found != m_Players.end() ? &found->second : nullptr;
  }
  int CountTeamPlayers(int32_t team) override {
    int count = 0;
    // Team 4 counts all players. The condition of ?: is the whole || expression, so with players
    // in teams 0, 1 and 1, asking for 1 gives 2 and asking for 4 gives 3.
    for (const auto& entry : m_Players) count += team == 4 || entry.second.m_eTeam == team ? 1 : 0;
    return count;
  }
  const RoomPlayerMap& GetRoomPlayers() const override { return m_Players; }
  void SetAutoReadyMode(bool on) override { Note(std::string("SetAutoReadyMode ") + (on ? "on" : "off")); }
  void SetCountdown(float seconds) override { Note("SetCountdown " + Num(seconds)); }
  void StartBeginGameCountdown() override { Note("StartBeginGameCountdown"); }
  bool CanBeginGame() override { return false; }
  void SendPlayersWithMasterEnterGame() override { Note("SendPlayersWithMasterEnterGame"); }
  void OnPlayerLoadLevelFinish(uint32_t psid) override { Note("OnPlayerLoadLevelFinish " + std::to_string(psid)); }
  // Arguments are joined with spaces: type 39002 with "Sergeant" and "Bo" is noted as
  // "AddSystemMessage 39002 Sergeant Bo". They must not be null, as each is appended as a C
  // string.
  void AddSystemMessage(int type, std::initializer_list<const char*> args) override {
    std::string line = "AddSystemMessage " + std::to_string(type);
    for (const char* arg : args) line += std::string(" ") + arg;
    Note(line);
  }
  // Picks nobody; the line shows which team was asked for and which net id was ruled out.
  CActorPlayer* SelectVIP(int32_t team, int32_t excludedNetId) override {
    Note("SelectVIP " + std::to_string(team) + " " + std::to_string(excludedNetId));
    return nullptr;
  }
  int OnGameMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) override {
    // Copies the body, so the entry stays valid when the caller reuses its buffer.
    m_Messages.push_back(SMessage{senderNetId, id, std::vector<uint8_t>(body, body + size)});
    return 1;
  }

  // Public so that a test can place records directly without leaving a line in the log.
  RoomPlayerMap m_Players;
  std::vector<SMessage> m_Messages;
  int32_t m_nHostPSID = -1;

 private:
  void Note(const std::string& call) { m_pCalls->push_back("manager " + call); }
  CallList* m_pCalls;
};

class CRecordingRoomFlow : public IRoomFlowController {
 public:
  explicit CRecordingRoomFlow(CallList* calls) : m_pCalls(calls) {}
  void createRoomCallBack(int result) override { Note("createRoomCallBack " + std::to_string(result)); }
  void joinRoomCallBack(int result) override { Note("joinRoomCallBack " + std::to_string(result)); }
  void socketDisconnect(int code) override { Note("socketDisconnect " + std::to_string(code)); }
  void NotifyAgentRoomJoined() override { Note("NotifyAgentRoomJoined"); }
  void StopRTMPAgent(int leaveRoom) override { Note("StopRTMPAgent " + std::to_string(leaveRoom)); }
  bool TryStartRTMPJoinAgent() override {
    Note("TryStartRTMPJoinAgent");
    // Answers that no agent was started, so a caller goes down that path.
    return false;
  }
  void ClearAgentJoinedFlag() override { Note("ClearAgentJoinedFlag"); }

 private:
  void Note(const std::string& call) { m_pCalls->push_back("flow " + call); }
  CallList* m_pCalls;
};

class CRoomClientUI : public CRecordingUI {
 public:
  // The base and this class get the same list, so their lines stand in the order of the calls.
  explicit CRoomClientUI(CallList* calls) : CRecordingUI(calls), m_pRoomCalls(calls) {}
  // The flag is written as 1 or 0, not as the "on" and "off" of the manager's SetAutoReadyMode.
  void ShowHttpWaiting(bool on) override { m_pRoomCalls->push_back("ui ShowHttpWaiting " + std::to_string(on)); }
  void ShowEnterRoomErrorText(int stage, int code) override {
    m_pRoomCalls->push_back("ui ShowEnterRoomErrorText " + std::to_string(stage) + " " + std::to_string(code));
  }

 private:
  CallList* m_pRoomCalls;
};

class CRecordingAnalytics : public IGameReporting {
 public:
  explicit CRecordingAnalytics(CallList* calls) : m_pCalls(calls) {}
  int LogAnalyticsEvent(const char* name, const char* label) override {
    // A null label is noted as "-", which keeps it apart from an empty one; the name must not be
    // null.
    m_pCalls->push_back(std::string("report ") + name + " " + (label != nullptr ? label : "-"));
    return 1;
  }
  void ReportLeaderboardScore(int, int32_t) override {}

 private:
  CallList* m_pCalls;
};

// The room services as the room manager answers them: logged in while the
// client is in a session, host as the manager's host PSID says.
class CClientRoom : public CRecordingRoom {
 public:
  CClientRoom(CallList* calls, CSessionClient* client, INetRoomManager* manager)
      : CRecordingRoom(calls), m_pClient(client), m_pManager(manager) {}
  // Login alone is not enough: a client that is logged in but in no session gives false.
  bool IsSessionLoggedIn() override { return m_pClient->IsLoggedIn() && m_pClient->IsInSession(); }
  bool IsHost() override { return m_pManager->IsHost(); }
  bool HasRoomManager() override { return true; }

  // Neither pointer is owned; both objects must live as long as this one is asked.
  CSessionClient* m_pClient;
  INetRoomManager* m_pManager;
};
