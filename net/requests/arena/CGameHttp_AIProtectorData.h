#pragma once
// "server/get_file" for the protectors of an arena fight: as
// CGameHttp_AIPlayerData, with the uids of my side and of the opponent's
// side; each AI room player it adds carries the flag of the side its uid
// is listed on.
#include <cstdint>
#include <vector>

#include "net/requests/arena/CGameHttp_AIPlayerData.h"

class CGameHttp_AIProtectorData : public CGameHttp_AIPlayerData {
 public:
  static CGameHttp_AIProtectorData* GetSharedInstance() { return SharedInstance<CGameHttp_AIProtectorData>(); }

  void Reset() override;
  void AddOwnSideUid(int64_t uid) { m_vecOwnSide.push_back(uid); }
  void AddOpponentSideUid(int64_t uid) { m_vecOpponentSide.push_back(uid); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_AIProtectorData() = default;
  void AddAIRoomPlayer(const SWebSavePlayerData& record) override;

 private:
  std::vector<int64_t> m_vecOwnSide;
  std::vector<int64_t> m_vecOpponentSide;
};
