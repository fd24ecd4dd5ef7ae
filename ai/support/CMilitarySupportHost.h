#pragma once
// The kill-streak supports' host in a battle: the player manager's players,
// the web-save records, the game's sounds and console, "DummyData.txt",
// the level's strike points, the effect pool, blasts and the room.
#include "ai/support/IMilitarySupportHost.h"

class CMilitarySupportHost : public IMilitarySupportHost {
 public:
  bool IsInBattle() override;
  void PlaySound(const char* fileName) override;
  void Print(const char* line) override;
  SWebSavePlayerData* GetRecord(int64_t uid) override;
  int64_t GetMyUid() override;
  bool FindPlayerByUid(int64_t uid, SSupportPlayer* out) override;
  bool GetLocalPlayer(SSupportPlayer* out) override;
  bool FindSendersPlayer(int32_t senderNetId, int32_t objectId, SSupportPlayer* out) override;
  int GetCampRelation(int a, int b) override;
  bool ReadStrikeRow(int32_t rowId, SBlastPara* blast, float* leadTime) override;
  void GetStrikeTargetPoint(float* out, int kind) override;
  void SpawnEffect(int type, const float* point) override;
  void Explode(const SBlastPara& blast) override;
  void SendBlast(const SBlastPara& blast) override;
  void SendToAll(uint16_t id, const std::vector<uint8_t>& body) override;
  void ShowStrikeNotice(int noticeId, const std::string& title, const std::string& nickname) override;
  // The remote players' scan marks come with the remote player.
  void RevealRemotePlayers() override {}
  bool HasOwnedUAV(int type, int32_t ownerId) override;
  int32_t LaunchUAV(SWebSavePlayerData* record, int type) override;
  int32_t Random() override;
};
