/*
 * Cleans a typed gift code, sends it, and keeps the reply's gift and merchandise id; an applied
 * reply puts the gift into the player's record.
 */
#include "net/requests/prop/CGameHttp_Prop_GroupExchange.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_Prop_GroupExchange::SetCode(const std::string& code) {
  const char* blanks = " \t\r\n\v\f";
  const size_t first = code.find_first_not_of(blanks);
  // Nothing but blanks, or nothing at all, leaves an empty code.
  if (first == std::string::npos) {
    m_Code.clear();
    return;
  }
  const std::string trimmed = code.substr(first, code.find_last_not_of(blanks) - first + 1);
  size_t end = 0;
  // Counts characters but moves by bytes, so the cut never splits one: the two bytes C3 A9 count
  // once, since A9 is a continuation byte.
  for (size_t chars = 0; end < trimmed.size() && chars < kMaxCodeChars; ++chars) {
    // Past the lead byte and its continuation bytes.
    ++end;
    while (end < trimmed.size() && (static_cast<unsigned char>(trimmed[end]) & 0xC0) == 0x80) ++end;
  }
  m_Code = trimmed.substr(0, end);
}

void CGameHttp_Prop_GroupExchange::FillFields(CWireWriter& fields) { fields.Set(ApiNames::Shop::kCodeNum, m_Code); }

void CGameHttp_Prop_GroupExchange::ParseResponse(cocos2d::CCDictionary* reply) {
  CGameHttpGiftRequest::ParseResponse(reply);
  m_nResId = 0;
  CReplyFieldReader(reply, GetPath()).Int32(ApiNames::Shop::kResId, &m_nResId);
}

void CGameHttp_Prop_GroupExchange::ApplyResponse(cocos2d::CCDictionary*) { ApplyGift(); }
