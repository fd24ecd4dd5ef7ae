#pragma once
// The one object through which the room screens turn a player's choice into
// a room: entering a listed room, the quick join (listed rooms last first,
// then a new room on a free room server), creating a room with the level and
// mode drawn where the player left them open, the room server's answers,
// the lost connection's box and the next level after a match. Lives for the
// whole process; main thread only. The requests' completions and the room
// client's answers arrive from the frame.
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/core/CCObject.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"

struct SRoomListEntry;

class GameUI_netInterface : public cocos2d::CCObject, public CMsgBoxDelegate {
 public:
  // Box tags: the lost connection, no action, the entry error.
  static constexpr int kDisconnectBoxTag = 100;
  static constexpr int kPlainBoxTag = 101;
  static constexpr int kEnterErrorBoxTag = 3201;
  // The room server's creation answer that asks for another server.
  static constexpr int kServerFullResult = 11;
  // The box title's code when no free room server is left.
  static constexpr int kNoFreeServerCode = 100;
  // The fade into the room and cover scenes.
  static constexpr float kSceneFade = 0.5f;

  static GameUI_netInterface* GetSharedInstance();

  // Enters the room at `index` of the last room-list reply; a password
  // (else null) replaces the listed one.
  void EnterRoomFromList(int index, const char* password);
  // Enters the room the player chose from his own copy of the list; a
  // password (else null) replaces the listed one.
  void EnterListedRoom(const SRoomListEntry& room, const char* password);
  // Asks for joinable rooms of the mode and map and enters one; creates a
  // room when none is listed.
  void QuickJoin(int competitionMode, int mapId);
  // One step of the quick join: the last listed room not tried yet.
  void TryJoinListedRoom();
  // A room on a free room server; -1 for either value draws it.
  void CreateRoom(int competitionMode, int levelId, bool automatic);
  // One step of the creation: the last free server not tried yet.
  void CreateRoomOnFreeServer();

  // The room server's answers and the lost connection.
  void joinRoomCallBack(int err);
  void createRoomCallBack(int err);
  int socketDisconnect(int err);

  // After a match; -1 takes the next level by the room's rotation flags.
  void ChangeRoomLevel(int levelId);

  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  bool IsAutomatic() const { return m_bAutomatic; }
  int32_t GetCompetitionMode() const { return m_nCompetitionMode; }
  int32_t GetLevelId() const { return m_nLevelId; }
  bool IsLevelRandom() const { return m_bLevelRandom; }
  bool IsModeRandom() const { return m_bModeRandom; }
  // Back to the start values (tests, a new session).
  void Reset();

  // The switched-on competition modes of co-operation, then of versus.
  static std::vector<int> OpenCompetitionModes();
  // The open level ids of the competition mode.
  static std::vector<int> CompetitionModeLevels(int competitionMode);
  // The text key of a creation error's box.
  static const char* CreateRoomErrorKey(int code);
  // The room screen of a real-time game mode; null for any other mode.
  static const char* RoomScreenFor(int gameMode);

 private:
  GameUI_netInterface() = default;

  // The room scene of the room record's game mode, through the fade.
  void OpenRoomScene();
  // The room server's answers arrive inside the room client's dispatch,
  // where a new login cannot be pumped: the next candidate is tried on the
  // next frame.
  void DeferNextTry(bool join);
  void RunDeferredTry(float);
  void ShowCreateRoomFailed(int code);
  // The drawn mode and level of a creation; false, told, when none exists.
  bool DrawModeAndLevel();
  void TellCreateRoomFailed(const char* log, const char* notification);

  bool m_bAutomatic = false;
  int32_t m_nCompetitionMode = -1;
  int32_t m_nLevelId = -1;
  bool m_bLevelRandom = false;
  bool m_bModeRandom = false;
  bool m_bJoinPending = false;
  bool m_bCreatePending = false;
};
