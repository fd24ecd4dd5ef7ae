#pragma once
// A recording battle around the kill-streak supports: players by user id
// and runtime id, records, the local player, scripted strike rows and
// random draws, and every sound, line, effect, blast and message kept in
// order. Installed on the one support system for a test and emptied after.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Actor/src/world/SBlastPara.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "ai/support/CMilitarySupportSystem.h"

class CRecordingSupportHost : public IMilitarySupportHost {
 public:
  struct SSent {
    uint16_t m_nId;
    std::vector<uint8_t> m_Body;
  };

  bool IsInBattle() override { return m_bInBattle; }
  void PlaySound(const char* fileName) override { m_Sounds.push_back(fileName); }
  void Print(const char* line) override { m_Lines.push_back(line); }
  SWebSavePlayerData* GetRecord(int64_t uid) override {
    const auto found = m_Records.find(uid);
    return found != m_Records.end() ? &found->second : nullptr;
  }
  int64_t GetMyUid() override { return m_nMyUid; }
  bool FindPlayerByUid(int64_t uid, SSupportPlayer* out) override {
    const auto found = m_Players.find(uid);
    if (found == m_Players.end()) return false;
    *out = found->second;
    return true;
  }
  bool GetLocalPlayer(SSupportPlayer* out) override { return m_bHasLocal && FindPlayerByUid(m_nMyUid, out); }
  bool FindSendersPlayer(int32_t senderNetId, int32_t objectId, SSupportPlayer* out) override {
    const auto found = m_SenderPlayers.find(senderNetId);
    if (found == m_SenderPlayers.end()) return false;
    return FindPlayerByUid(found->second, out) && out->m_nObjectId == objectId;
  }
  int GetCampRelation(int a, int b) override { return a == b ? 1 : 2; }
  bool ReadStrikeRow(int32_t rowId, SBlastPara* blast, float* leadTime) override {
    if (rowId < 0 || !m_bRowsRead) return false;
    blast->m_fRadius = 320.0f;
    blast->m_nDamage = 400;
    blast->m_fFalloff = 0.5f;
    *leadTime = m_fLead;
    return true;
  }
  void GetStrikeTargetPoint(float* out, int kind) override {
    out[0] = static_cast<float>(kind);
    out[1] = 2.0f;
    out[2] = 3.0f;
  }
  void SpawnEffect(int type, const float* point) override {
    m_Effects.push_back(std::to_string(type) + " " + std::to_string(static_cast<int>(point[0])));
  }
  void Explode(const SBlastPara& blast) override {
    m_Blasts.push_back(blast);
    m_BlastTimes.push_back(m_fClock);
  }
  void SendBlast(const SBlastPara& blast) override { m_Sent.push_back({110, {static_cast<uint8_t>(blast.m_nWeaponID)}}); }
  void SendToAll(uint16_t id, const std::vector<uint8_t>& body) override { m_Sent.push_back({id, body}); }
  void ShowStrikeNotice(int noticeId, const std::string& title, const std::string& nickname) override {
    m_Notices.push_back(std::to_string(noticeId) + " " + title + " " + nickname);
  }
  void RevealRemotePlayers() override { ++m_nReveals; }
  bool HasOwnedUAV(int type, int32_t ownerId) override { return m_LivingUAVs.count({type, ownerId}) != 0; }
  int32_t LaunchUAV(SWebSavePlayerData*, int type) override {
    m_Launched.push_back(type);
    return 0;
  }
  int32_t Random() override {
    if (m_Draws.empty()) return 0;
    const int32_t draw = m_Draws.front();
    m_Draws.pop_front();
    return draw;
  }

  // A player of the uid with the runtime id and camp; a record for it.
  SSupportPlayer& AddPlayer(int64_t uid, int32_t objectId, int32_t camp, bool local) {
    SSupportPlayer& player = m_Players[uid];
    player.m_nObjectId = objectId;
    player.m_nCamp = camp;
    player.m_bLocal = local;
    player.m_sNickname = "nick" + std::to_string(uid);
    m_Records[uid].m_Role.m_nUid = uid;
    return player;
  }

  bool m_bInBattle = true;
  bool m_bHasLocal = true;
  bool m_bRowsRead = true;
  float m_fLead = 0.5f;
  float m_fClock = 0.0f;
  int64_t m_nMyUid = 1;
  int m_nReveals = 0;
  std::map<int64_t, SSupportPlayer> m_Players;
  std::map<int64_t, SWebSavePlayerData> m_Records;
  std::map<int32_t, int64_t> m_SenderPlayers;
  std::map<std::pair<int, int32_t>, int> m_LivingUAVs;
  std::deque<int32_t> m_Draws;
  std::vector<std::string> m_Sounds;
  std::vector<std::string> m_Lines;
  std::vector<std::string> m_Effects;
  std::vector<std::string> m_Notices;
  std::vector<SBlastPara> m_Blasts;
  std::vector<float> m_BlastTimes;
  std::vector<SSent> m_Sent;
  std::vector<int> m_Launched;
};

// The support system with the recording host, emptied before and after;
// the formula values restored after.
class SupportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_SavedFormula = g_FormulaConstants;
    m_pSystem = CMilitarySupportSystem::GetInstance();
    m_pSystem->Clear();
    m_pSystem->SetHost(&m_Host);
  }
  void TearDown() override {
    m_pSystem->ReleaseAll();
    m_pSystem->SetHost(nullptr);
    g_FormulaConstants = m_SavedFormula;
  }
  // A manager for a player of the uid.
  CMilitarySupportMng* AddManagedPlayer(int64_t uid, int32_t objectId, int32_t camp, bool local) {
    m_Host.AddPlayer(uid, objectId, camp, local);
    EXPECT_EQ(m_pSystem->AddPlayer(uid), 0);
    return m_pSystem->GetMng(uid);
  }
  // The user's record holds count UAVs of the type.
  void GiveUAVs(int64_t uid, int type, int32_t count) {
    SWebSaveConsumableInfo unit;
    unit.m_nType = type;
    unit.m_nLevel = 1;
    unit.SetCount(count);
    m_Host.m_Records[uid].m_Units.push_back(unit);
  }
  // Steps every manager by dt, count times, advancing the host's clock.
  void Run(float dt, int count) {
    for (int i = 0; i < count; ++i) {
      m_Host.m_fClock += dt;
      m_pSystem->UpdateAll(dt);
    }
  }
  size_t CountSent(uint16_t id) const {
    size_t n = 0;
    for (const auto& sent : m_Host.m_Sent) n += sent.m_nId == id ? 1 : 0;
    return n;
  }

  SFormulaConstants m_SavedFormula;
  CRecordingSupportHost m_Host;
  CMilitarySupportSystem* m_pSystem = nullptr;
};
