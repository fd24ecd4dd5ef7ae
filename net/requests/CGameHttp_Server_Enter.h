#pragma once
// "server/enter": the account enters the chosen zone's game server and gets
// its whole player record. The cover sets the account and device values;
// the request adds the client type, the level-data version and the game
// version. A successful reply replaces my record in the store (read by
// CPlayerRecordReader), sets the server clock, the online clock, the
// formula constants and server settings it carries, keeps the lost points
// and the pending gift notices, loads the account's own save file and
// then runs what follows an entry (reminders, achievements, support-unit
// catch-up, the prologue achievements). Main thread, but for the worker's
// transfer.
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"

namespace cocos2d {
class CCArray;
}

class CGameHttp_Server_Enter : public CGameHttpBase {
 public:
  static CGameHttp_Server_Enter* GetSharedInstance();
  ~CGameHttp_Server_Enter() override;

  // 64-bit; without it the logged-in account's uid is sent.
  void SetUid(int64_t uid);
  void SetNickname(const std::string& text) { m_Nickname = text; }
  void SetUserTitle(const std::string& text) { m_UserTitle = text; }
  void SetAvatarUrl(const std::string& text) { m_AvatarUrl = text; }
  void SetPlat(const std::string& text) { m_Plat = text; }
  void SetChannelId(const std::string& text) { m_ChannelId = text; }
  void SetBid(const std::string& text) { m_Bid = text; }
  void SetAppKey(const std::string& text) { m_AppKey = text; }
  void SetDeviceType(const std::string& text) { m_DeviceType = text; }
  void SetDeviceVersion(const std::string& text) { m_DeviceVersion = text; }
  void SetIdfa(const std::string& text) { m_Idfa = text; }
  void SetDeviceMac(const std::string& text) { m_DeviceMac = text; }

  // "lost_point" of the last reply; 0 before one.
  int32_t GetLostPoint() const;
  // "gift_list" of the last reply (retained here; the gift pop-up removes
  // the notices it shows), or null.
  cocos2d::CCArray* GetGiftList() const;
  void ClearCache() override;

 protected:
  const char* GetPath() const override;
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  friend class CGameHttpBase;
  CGameHttp_Server_Enter() = default;

  // The reply into my record; false without a store.
  bool LoadMyRecord(cocos2d::CCDictionary* reply, int64_t uid);
  // Energy supply times and fatigue costs.
  static void ApplySchedules(cocos2d::CCDictionary* reply);
  // The formula constants of the reply and of its "config_info", only the
  // values that read as numbers.
  static void ApplyFormulaConstants(cocos2d::CCDictionary* reply);
  static void ApplyServerConfig(cocos2d::CCDictionary* reply);
  static void ApplyPrices(cocos2d::CCDictionary* reply);
  void KeepNotices(cocos2d::CCDictionary* reply);
  // The lost points and the gift list (retained; null: none) under the lock.
  void KeepNotice(int32_t lostPoint, cocos2d::CCArray* gifts);
  static void ApplyInstances(cocos2d::CCDictionary* reply);
  // The account's own save file, then the follow-ups of an entry.
  static void FinishEntry(int64_t uid);

  bool m_bUidSet = false;
  int64_t m_nUid = 0;
  // The uid the reply is applied to: the one the last send (or SetUid)
  // named.
  int64_t m_nSentUid = 0;
  std::string m_Nickname;
  std::string m_UserTitle;
  std::string m_AvatarUrl;
  std::string m_Plat;
  std::string m_ChannelId;
  std::string m_Bid;
  std::string m_AppKey;
  std::string m_DeviceType;
  std::string m_DeviceVersion;
  std::string m_Idfa;
  std::string m_DeviceMac;

  int32_t m_nLostPoint = 0;
  cocos2d::CCArray* m_pGiftList = nullptr;
};
