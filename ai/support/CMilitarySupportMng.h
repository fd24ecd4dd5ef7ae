#pragma once
// One player's kill-streak supports: the combo strikes its kills earn
// (0 satellite scan, 1 kinetic strike, 2 air strike, 3 carpet bombing) and
// the UAVs of its player record (0 UBLV, 1 Minigun, 2 UCLV, 3 UCAV), each
// type with its cooldown. A called strike runs Start (its blast row's lead
// time), Delay and Doing (the "Combo" timers of "Formula.xml") and ends in
// Invalid: kinetic and air strikes mark a point near an enemy when Delay
// begins and blast it when Doing begins; carpet bombing drops blasts at
// random waypoints all through Doing; a scan shows the enemies while it
// keeps. Strikes run on the device that calls them; the others hear of
// them by messages 111 (notice), 113 (mark), 110 (blast) and 12 (scan).
// Main thread only.
#include <cstdint>

#include "VoEngine/src/core/VoKeyData.h"

struct SWebSavePlayerData;

enum EComboStrikeType { kSatelliteScan = 0, kKineticStrike = 1, kAirStrike = 2, kCarpetBombing = 3 };
enum EUAVType { kUAV_UBLV = 0, kUAV_Minigun = 1, kUAV_UCLV = 2, kUAV_UCAV = 3 };
enum EMilitarySupportState { kSupportInvalid = 0, kSupportStart = 1, kSupportDelay = 2, kSupportDoing = 3 };

class CMilitarySupportSystem;

class CMilitarySupportMng {
 public:
  static constexpr int kTypes = 4;
  static constexpr int32_t kFail = static_cast<int32_t>(0x80004005);
  // Strike blast records.
  static constexpr int32_t kItemKineticStrike = 500;
  static constexpr int32_t kItemCarpetBombing = 501;
  static constexpr int32_t kItemAirStrike = 502;
  static constexpr int kEffectAirMark = 20;
  static constexpr int kEffectCarpetBomb = 21;
  static constexpr int kEffectKineticMark = 23;

  explicit CMilitarySupportMng(CMilitarySupportSystem* system);
  virtual ~CMilitarySupportMng() = default;
  CMilitarySupportMng(const CMilitarySupportMng&) = delete;
  CMilitarySupportMng& operator=(const CMilitarySupportMng&) = delete;

  // Counts 0, every timer -1, no streak, no record, all Invalid; 0.
  virtual int32_t Reset();
  virtual void Release() {}

  void SetRecord(SWebSavePlayerData* record) { m_pRecord = record; }
  SWebSavePlayerData* GetRecord() const { return m_pRecord; }
  // Counts 0, cooldowns -1, streak and awarded flags 0 (timers stay).
  void ResetBattle();
  // As ResetBattle, and the record goes (the awarded flags stay).
  void Detach();

  void Update(float dt);
  void UpdateState(int type, float dt);
  void SetState(int type, int state);
  // Spend one strike and start it; 0x80004005 when refused (nothing spent).
  int32_t CallComboStrike(int type);
  // One UAV of the record made for the owner; 0x80004005 when refused.
  int32_t CallUAV(int type);
  // Starts a strike without any check: only the debug console may.
  int32_t StartStrike(int type);
  // A friendly device's scan shows the enemies here too.
  void ArmSatelliteScan() { ArmStrike(kSatelliteScan); }
  // A kill report: true when a strike was awarded.
  bool UpdateComboCounts(int kills, bool restart);

  int32_t GetKillsNeeded(int type) const;
  int32_t GetComboCount(int type) const;
  void SetComboCount(int type, int32_t count);
  float GetComboCooldown(int type) const;
  float GetComboCooldownRatio(int type) const;
  float GetUAVCooldown(int type) const;
  void SetUAVCooldown(int type, float value);
  float GetUAVCooldownRatio(int type) const;
  float GetUAVCooldownFactor() const;
  int32_t GetUAVCount(int type) const;
  // The record's licence level, build progress and units being built of
  // the UAV type; 0 without a record.
  int32_t GetUAVLicenceLevel(int type) const;
  float GetUAVBuildProgress(int type) const;
  int32_t GetUAVBuildingCount(int type) const;
  // The record's switches that call a strike or UAV type by itself once
  // it is held and cooled down; off without a record.
  bool GetComboAutoUse(int type) const;
  bool GetUAVAutoUse(int type) const;
  void SetComboAutoUse(int type, bool on);
  void SetUAVAutoUse(int type, bool on);
  bool IsScanActive() const { return m_afKeep[kSatelliteScan] > 0.001f; }

  int GetState(int type) const { return IsType(type) ? m_anState[type] : kSupportInvalid; }
  bool IsStreakOpen() const { return m_bStreak != 0; }
  float GetKeepTimer(int type) const { return IsType(type) ? m_afKeep[type] : -1.0f; }
  float GetLeadTimer(int type) const { return IsType(type) ? m_afLead[type] : -1.0f; }
  float GetDelayTimer(int type) const { return IsType(type) ? m_afDelay[type] : -1.0f; }
  float GetBombingInterval() const { return m_fBombInterval; }
  const float* GetTargetPoint(int type) const { return IsType(type) ? m_aafTarget[type] : nullptr; }

  static bool IsType(int type) { return type >= 0 && type < kTypes; }
  static const char* GetTypeName(int type);

 private:
  void ArmStrike(int type);
  void MarkTarget(int type);
  void StrikeHit(int type);
  // The record is my own (sent notices name this device).
  bool IsMyRecord() const;
  void AnnounceStrike(int type);

  CMilitarySupportSystem* m_pSystem;
  float m_afComboCooldown[kTypes];
  float m_afUAVCooldown[kTypes];
  Engine::CKeyData<int> m_aCounts[kTypes];
  int32_t m_bStreak = 0;
  int32_t m_abAwarded[kTypes] = {};
  SWebSavePlayerData* m_pRecord = nullptr;
  float m_afKeep[kTypes];
  float m_afLead[kTypes];
  float m_afDelay[kTypes];
  float m_fBombInterval = -1.0f;
  int32_t m_anState[kTypes];
  float m_aafTarget[kTypes][3];
};
