#pragma once
// "chat/new_list": the world lines and the private lines to me since my
// last poll (the server keeps the cursor). Mode 0 is the chat cache's
// poll, 1 the chat dialog's own. A code-0 reply's "global_list" and
// "private_list" are kept, in reply order, for the send's completion,
// which runs in dispatch (main thread).
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"
#include "net/requests/CGameHttpRecordRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Chat_NewList : public CGameHttpRecordRequest {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_CHAT_NEWLIST";
  enum EMode { kModeCache = 0, kModeDialog = 1 };

  static CGameHttp_Chat_NewList* GetSharedInstance() { return SharedInstance<CGameHttp_Chat_NewList>(); }

  // Ignored while a send waits for its dispatch.
  void SetMode(int32_t mode);
  int32_t GetMode() const { return m_nMode; }
  const std::vector<SChatMessage>& GetGlobals() const { return m_Globals; }
  const std::vector<SChatMessage>& GetPrivates() const { return m_Privates; }
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Chat_NewList() = default;
  const char* GetPath() const override { return ApiNames::Path::kChatNewList; }
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nMode = kModeCache;
  std::vector<SChatMessage> m_Globals;
  std::vector<SChatMessage> m_Privates;
};
