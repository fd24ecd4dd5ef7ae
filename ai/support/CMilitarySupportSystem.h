#pragma once
// Every player's kill-streak support manager, kept under the player's user
// id from the first battle that builds the player until the game system
// stops. The game system steps them every frame, resets their battles
// when a battle state is made and detaches their records when a battle is
// left. It also takes the strike notices and marks of other devices
// (messages 111 and 113): a notice only names the sender's own player, and
// a mark is only taken after that sender's notice of a strike that marks.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "ai/support/CMilitarySupportMng.h"
#include "ai/support/IMilitarySupportHost.h"

class CMilitarySupportSystem {
 public:
  static constexpr uint16_t kMsgSatelliteScan = 12;
  static constexpr uint16_t kMsgStrikeNotice = 111;
  static constexpr uint16_t kMsgStrikeMark = 113;
  static constexpr uint32_t kNoticeBodySize = 9;
  static constexpr uint32_t kMarkBodySize = 16;

  virtual ~CMilitarySupportSystem();
  static CMilitarySupportSystem* GetInstance();

  // The host (not owned); null goes back to the battle's own.
  void SetHost(IMilitarySupportHost* host) { m_pHost = host; }
  IMilitarySupportHost* GetHost();

  // 0x80004005 without a record for the user; 1 when the user has a
  // manager already (bound to the record again: leaving a battle drops
  // it), else 0 (a new manager bound to the record).
  int32_t AddPlayer(int64_t uid);
  CMilitarySupportMng* GetMng(int64_t uid) const;
  CMilitarySupportMng* GetLocalPlayerMng();
  // The first manager (in user-id order) whose player is a bot.
  CMilitarySupportMng* FindBotMng();
  // The user id of the manager; false for one not in the map.
  bool FindUid(const CMilitarySupportMng* mng, int64_t* uid) const;
  bool GetOwnerPlayer(const CMilitarySupportMng* mng, SSupportPlayer* out);
  // A player of the camp holding a manager cools the strike type down.
  bool IsComboCoolingInCamp(int type, int camp);
  void UpdateAll(float dt);
  void ResetAll();
  void DetachAll();
  virtual void Clear();
  virtual void ReleaseAll();
  size_t GetCount() const { return m_Mngs.size(); }

  // Message 111 of another device: 1 when shown, 0 when refused.
  int OnStrikeNotice(int32_t senderNetId, const uint8_t* body, uint32_t size);
  // Message 113: 1 when the mark was shown, 0 when refused.
  int OnStrikeMark(int32_t senderNetId, const uint8_t* body, uint32_t size);
  // A friendly camp's scan (message 12, read by the remote player's side):
  // my manager runs a scan too. False without my manager.
  bool OnFriendlyScan();

  // The sounds of a started strike as heard by a player of the relation:
  // the carried sound (or null) and the warning (or null).
  static const char* GetStrikeSound(int type, int relation);
  static const char* GetStrikeWarning(int type, int relation);
  // Plays them and shows the notice for the owner, by the local player's
  // camp.
  void PresentStrike(int type, const SSupportPlayer& owner);

 private:
  CMilitarySupportSystem() = default;

  IMilitarySupportHost* m_pHost = nullptr;
  std::map<int64_t, std::unique_ptr<CMilitarySupportMng>> m_Mngs;
  // Strikes of other devices that will mark: sender net id -> types.
  std::map<int32_t, std::map<int, int>> m_PendingMarks;
};

// The bodies as they go out and come in.
std::vector<uint8_t> WriteStrikeNoticeBody(int32_t objectId, uint8_t type, uint32_t soundHash);
bool ReadStrikeNoticeBody(const uint8_t* body, uint32_t size, int32_t* objectId, uint8_t* type, uint32_t* soundHash);
std::vector<uint8_t> WriteStrikeMarkBody(int32_t effectType, const float* point);
bool ReadStrikeMarkBody(const uint8_t* body, uint32_t size, int32_t* effectType, float* point);
std::vector<uint8_t> WriteSatelliteScanBody(int32_t camp);
