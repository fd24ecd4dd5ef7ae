/*
 * Fetches one news item's body, picture name and link type. Request clears the kept values and the
 * ready flag once a send is accepted, and ParseResponse fills them again from a code-0 reply.
 */
#include "net/requests/news/CGameHttp_Msg_NewsContent.h"

#include <string>

#include "net/requests/CReplyFieldReader.h"
#include "net/requests/news/CNewsText.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Msg_NewsContent::SetNewsId(int32_t id) {
  // The id stays fixed in flight, so GetNewsId still names the item whose reply is awaited.
  if (!IsInFlight()) m_nNewsId = id;
}

bool CGameHttp_Msg_NewsContent::Request() {
  // A send that does not start returns before the clearing, so the last texts and the ready flag
  // stay as they were.
  if (!Send()) return false;
  m_bReady = false;
  m_szBody[0] = '\0';
  m_szPicture[0] = '\0';
  m_nLinkType = -1;
  return true;
}

void CGameHttp_Msg_NewsContent::FillFields(CWireWriter& fields) { fields.SetInt(ApiNames::News::kNewsId, m_nNewsId); }

void CGameHttp_Msg_NewsContent::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  namespace News = ApiNames::News;
  const CReplyFieldReader fields(reply, GetPath());
  std::string body;
  std::string picture;
  int32_t link = -1;
  // The escapes are turned first: the bound holds for what is shown.
  if (fields.Text(News::kBody, ApiNames::kMaxBodyBytes, &body)) body = UnescapeLineBreaks(body);
  fields.Text(News::kImgTag, News::kMaxImgTagBytes, &picture);
  fields.Int32(News::kRedirect, &link);
  CNewsText::Copy(body, m_szBody);
  CNewsText::Copy(picture, m_szPicture);
  m_nLinkType = link;
}
