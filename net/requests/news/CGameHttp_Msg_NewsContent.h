#pragma once
// "news/detail" of the news id set by the caller: a code-0 reply gives the
// body (at most 4095 bytes, line-break escapes turned into breaks), the
// link ("redirect") and the picture name ("img_tag", at most 511 bytes);
// sending clears the ready flag and the last reply's texts, and every
// delivery (a refused or lost reply too) makes it ready again, so one lost
// detail never stops later boards.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Msg_NewsContent : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "game_event_ReplyNewsContent";

  static CGameHttp_Msg_NewsContent* GetSharedInstance() { return SharedInstance<CGameHttp_Msg_NewsContent>(); }

  // Ignored while a send waits for its dispatch.
  void SetNewsId(int32_t id);
  bool Request() override;
  int32_t GetNewsId() const { return m_nNewsId; }
  const char* GetBody() const { return m_szBody; }
  int32_t GetLinkType() const { return m_nLinkType; }
  const char* GetPicture() const { return m_szPicture; }
  bool IsReady() const { return m_bReady; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Msg_NewsContent() = default;
  const char* GetPath() const override { return ApiNames::Path::kNewsDetail; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void OnDelivered() override { m_bReady = true; }

 private:
  int32_t m_nNewsId = -1;
  char m_szBody[4096] = {};
  int32_t m_nLinkType = -1;
  char m_szPicture[512] = {};
  bool m_bReady = true;
};
