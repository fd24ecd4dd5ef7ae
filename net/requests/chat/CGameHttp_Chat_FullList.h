#pragma once
// "chat/full_list": chat type 1 the world channel ("send_uid" 0), 2 the
// conversation with "send_uid" (64-bit). A code-0 reply's "chat_list" is
// kept, in reply order, for the send's completion; the chat cache takes
// the world channel's list there, in dispatch (main thread).
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Chat_FullList : public CGameHttpRecordRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_CHAT_FULLLIST";

  static CGameHttp_Chat_FullList* GetSharedInstance() { return SharedInstance<CGameHttp_Chat_FullList>(); }

  // Ignored while a send waits for its dispatch.
  void Set(int32_t chatType, int64_t sendUid);
  int32_t GetChatType() const { return m_nChatType; }
  int64_t GetSendUid() const { return m_nSendUid; }
  const std::vector<SChatMessage>& GetMessages() const { return m_Messages; }
  // Forgets the list; the chat cache asks for the world channel again.
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Chat_FullList() = default;
  const char* GetPath() const override { return ApiNames::Path::kChatFullList; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nChatType = ApiNames::Chat::kTypeWorld;
  int64_t m_nSendUid = 0;
  std::vector<SChatMessage> m_Messages;
};
