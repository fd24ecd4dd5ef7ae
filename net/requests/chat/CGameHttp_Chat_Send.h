#pragma once
// "chat/send": one line, chat type 1 (the world, "target_uid" 0) or 2 (to
// "target_uid", 64-bit). The server decides what a world shout costs: a
// code-0 reply's balances and "chat_global_day_cnt" (world shouts sent
// today) become mine.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Chat_Send : public CGameHttpRecordRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_EVENT_CHATSEND";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_EVENT_CHATSEND_TIMEOUT";

  static CGameHttp_Chat_Send* GetSharedInstance() { return SharedInstance<CGameHttp_Chat_Send>(); }

  // Ignored while a send waits for its dispatch.
  void Set(int32_t chatType, int64_t targetUid, const std::string& body);

 protected:
  friend class CGameHttpBase;
  CGameHttp_Chat_Send() = default;
  const char* GetPath() const override { return ApiNames::Path::kChatSend; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nChatType = ApiNames::Chat::kTypeWorld;
  int64_t m_nTargetUid = 0;
  std::string m_sBody;
};
