#pragma once
// Who is logged in and where: the addresses learnt at start, the account,
// the zone list of the last device registration and the chosen zone. One
// process-wide record, g_AccountInfo. The requests read their base
// addresses, the user id and the login token from it when they are sent.
// The account and the zone history are kept in "UserDefault.xml"
// (CCUserDefault, owner-only); the token is never logged.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCDictionary;
}

struct SAccountInfo {
  SAccountInfo();
  ~SAccountInfo();
  SAccountInfo(const SAccountInfo&) = delete;
  SAccountInfo& operator=(const SAccountInfo&) = delete;

  // List ids of the chosen zone (m_nZoneListId).
  static constexpr int32_t kZoneListTop = 100;
  static constexpr int32_t kZoneListHistory = 101;
  static constexpr int32_t kZoneListAll = 102;

  // Clears the manual-login flag and reads the saved account: partner uid,
  // account type (-1 when nothing is saved), user name and login token.
  void LoadAccount();
  // Writes the account type, user name, login token and partner uid and
  // flushes the store to its file.
  void SaveAccount();
  // Chooses this start's zone from m_pZoneList: the most recently entered
  // zone of the saved history that is still listed (list 101), else the
  // first recommended zone (100), else the first zone (102). Also reads the
  // saved history into m_vecZoneHistory.
  void ChooseDefaultZone();
  // Saves the chosen zone as the most recent one of the history: each id
  // once, the latest last. m_vecZoneHistory itself is left as read.
  void SaveZoneHistory();
  // Makes the zone entry the chosen zone: id, name, both addresses and the
  // list it was chosen from.
  void SetChosenZone(cocos2d::CCDictionary* zone, int32_t listId);

  // API base ("http_api_adr"): device registration, logins, update list.
  std::string m_strApiBaseUrl;
  // The chosen zone's game server ("game_server_url") and room server.
  std::string m_strGameServerUrl;
  std::string m_strRoomServerUrl;
  int64_t m_nUid = 0;
  std::string m_strPartnerUid;
  // 0 guest, 1 registered, -1 nothing saved.
  int32_t m_nAccountType = 0;
  std::string m_strUserName;
  std::string m_strNickname;
  std::string m_strUserTitle;
  std::string m_strAvatarUrl;
  // 0: the profile has not been filled in.
  int32_t m_nInfoLevel = 0;
  std::string m_strLoginToken;
  // Zone dictionaries in reply order (retained; never null).
  cocos2d::CCArray* m_pZoneList = nullptr;
  std::string m_strZoneName;
  // 0 or less: none chosen.
  int32_t m_nZoneId = 0;
  std::vector<std::string> m_vecZoneHistory;
  // 100 recommended, 101 history, 102 all zones.
  int32_t m_nZoneListId = 0;
  uint8_t m_bManualLogin = 0;
  int32_t m_nInviteCodeOpen = 0;
  int32_t m_nInviteRewardId = 0;
  int32_t m_nPlayerLevel = 0;
  uint8_t m_bPhaseDataRequested = 0;
};

extern SAccountInfo g_AccountInfo;

// Set when a server-entry reply was applied; cleared when a front login,
// back login or registration is built, and by the cover when it shows its
// controls.
extern uint8_t g_bServerEntered;
