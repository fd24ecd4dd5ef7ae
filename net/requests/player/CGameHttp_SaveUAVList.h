#pragma once
// "player/save_uavs": the queued support-unit entries ("uav_list" of
// {"rid", "c_cnt", "b_cnt", "b_s_t", "b_p_t"}). The server keeps its own
// build clock: it takes a lower ready count (units used) and clamps a higher
// one; its reply's "uav_list" holds what it kept, which my record takes.
#include <vector>

#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_SaveUAVList : public CGameHttpRecordRequest {
 public:
  // Entries one request carries at most.
  static constexpr size_t kMaxEntries = 64;

  static CGameHttp_SaveUAVList* GetSharedInstance() { return SharedInstance<CGameHttp_SaveUAVList>(); }
  // Queues one entry for the next send (past kMaxEntries: dropped, logged).
  void Add(const SSupportUnitSave& unit);
  void Clear() { m_Queue.clear(); }
  size_t Queued() const { return m_Queue.size(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_SaveUAVList() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerSaveUavs; }
  bool CanSend() override;
  // Sends the queue and empties it.
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::vector<SSupportUnitSave> m_Queue;
};
