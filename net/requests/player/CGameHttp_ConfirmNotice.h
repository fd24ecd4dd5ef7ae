#pragma once
// "player/confirm_notice": the queued confirmations ("notice_list" of
// {"notice_type", "notice_val", "status"}); the server marks each notice
// seen on the piece it names. The reply changes nothing.
#include <cstdint>
#include <vector>

#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_ConfirmNotice : public CGameHttpRecordRequest {
 public:
  static constexpr size_t kMaxEntries = 64;

  static CGameHttp_ConfirmNotice* GetSharedInstance() { return SharedInstance<CGameHttp_ConfirmNotice>(); }
  // Queues one confirmation (past kMaxEntries: dropped, logged).
  void Add(int32_t kind, int32_t value, int32_t status = 1);
  void Clear() { m_Queue.clear(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_ConfirmNotice() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerConfirmNotice; }
  bool CanSend() override;
  // Sends the queue and empties it.
  void FillFields(CWireWriter& fields) override;

 private:
  std::vector<SConfirmNoticeItem> m_Queue;
};
