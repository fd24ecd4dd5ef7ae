#pragma once
// What the kill-streak supports need of the battle around them: the
// players (found by user id or runtime id), the player records, sounds,
// the console, the strike rows, the target points, effects, blasts, the
// room's messages and notices and the AI manager's UAV registry. The
// battle installs CMilitarySupportHost; tests install a recording double.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

struct SBlastPara;
struct SWebSavePlayerData;

// What a support needs to know of a player.
struct SSupportPlayer {
  int32_t m_nObjectId = -1;
  int32_t m_nCamp = 3;
  int32_t m_nLevel = 1;
  // Driven by this device's touch input (not a bot, not remote).
  bool m_bLocal = false;
  // A bot (living-object type 41).
  bool m_bBot = false;
  std::string m_sTitle;
  std::string m_sNickname;
};

class IMilitarySupportHost {
 public:
  virtual ~IMilitarySupportHost() = default;

  virtual bool IsInBattle() = 0;
  // Played without a position.
  virtual void PlaySound(const char* fileName) = 0;
  virtual void Print(const char* line) = 0;
  // The web-save record of the user, null when none; my own user id.
  virtual SWebSavePlayerData* GetRecord(int64_t uid) = 0;
  virtual int64_t GetMyUid() = 0;
  // The battle's player of the user id; false when there is none.
  virtual bool FindPlayerByUid(int64_t uid, SSupportPlayer* out) = 0;
  // This device's local player; false when there is none.
  virtual bool GetLocalPlayer(SSupportPlayer* out) = 0;
  // The sending device's player, when its runtime id is that one.
  virtual bool FindSendersPlayer(int32_t senderNetId, int32_t objectId, SSupportPlayer* out) = 0;
  // 1 friendly, 2 hostile.
  virtual int GetCampRelation(int a, int b) = 0;
  // A strike's blast row: radius, damage and falloff into the blast, its
  // lead time in seconds; false when the row does not read.
  virtual bool ReadStrikeRow(int32_t rowId, SBlastPara* blast, float* leadTime) = 0;
  // Kinds 1 and 2 a hostile player's place, 3 a random waypoint.
  virtual void GetStrikeTargetPoint(float* out, int kind) = 0;
  virtual void SpawnEffect(int type, const float* point) = 0;
  virtual void Explode(const SBlastPara& blast) = 0;
  // A game message to every other device (110 through its own sender).
  virtual void SendBlast(const SBlastPara& blast) = 0;
  virtual void SendToAll(uint16_t id, const std::vector<uint8_t>& body) = 0;
  // System notice 39016 + strike type with the title and nickname.
  virtual void ShowStrikeNotice(int noticeId, const std::string& title, const std::string& nickname) = 0;
  // Every remote player shows on this device's scan.
  virtual void RevealRemotePlayers() = 0;
  // The AI manager holds a living UAV of the type owned by the player.
  virtual bool HasOwnedUAV(int type, int32_t ownerId) = 0;
  // The record's UAV of the type is made for its player; its status.
  virtual int32_t LaunchUAV(SWebSavePlayerData* record, int type) = 0;
  // 0 to 2^31 - 1.
  virtual int32_t Random() = 0;
};
