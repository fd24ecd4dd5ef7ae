#pragma once
// How a bot uses the kill-streak supports and UAVs it holds: the strikes
// its kills earned in its support manager, and the UAVs its player record
// gave it when it was built. The brain's combat layer asks while the bot
// is not attacking: strikes of types 3 down to 0 first, then UAVs.
// A strike type waits while any player of its camp (itself included)
// cools that type down; a UAV type waits while the bot's own UAV of the
// type lives or its cooldown runs. Bots never play the accept sound.
// Main thread only.
#include <cstdint>

class CMilitarySupportMng;
class CMilitarySupportSystem;
struct SWebSavePlayerData;

class CBotSupports {
 public:
  CBotSupports(CMilitarySupportSystem* system, int64_t uid) : m_pSystem(system), m_nUid(uid) {}
  // The bot's user id, known once it is built.
  void SetUid(int64_t uid) { m_nUid = uid; }

  // The four UAV counts from the record (none without it).
  void ReadUAVCounts(const SWebSavePlayerData* record);
  CMilitarySupportMng* GetMng() const;

  int32_t GetComboStrikeCount(int type) const;
  bool ShouldCallComboStrike(int type) const;
  // The manager's call; 0x80004005 without a manager.
  int32_t CallComboStrike(int type);
  int32_t GetUAVCount(int type) const;
  void SetUAVCount(int type, int32_t count);
  bool ShouldCallUAV(int type) const;
  // 0 when a UAV was called, else 1.
  int32_t CallUAV(int type);

 private:
  CMilitarySupportSystem* m_pSystem;
  int64_t m_nUid;
  int32_t m_anUAVCounts[4] = {};
};
