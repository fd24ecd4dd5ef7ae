/*
 * Builds the reply in a JSON writer and keeps the code and message beside it as well, since
 * ClearFields replaces the writer and must put those two back first.
 */
#include "server/http/CReply.h"

#include "net/wire/ApiNames.h"

void CReply::SetCode(int code, const std::string& msg) {
  m_nCode = code;
  m_Msg = msg;
  m_Writer.SetJsonInt(ApiNames::kCode, code).Set(ApiNames::kMsg, msg);
}

CReply& CReply::Set(const char* name, const std::string& value) {
  m_Writer.Set(name, value);
  return *this;
}

CReply& CReply::SetInt(const char* name, int64_t value) {
  m_Writer.SetInt(name, value);
  return *this;
}

CReply& CReply::SetValue(const char* name, CWireWriter&& value) {
  m_Writer.SetValue(name, std::move(value));
  return *this;
}

void CReply::ClearFields() {
  m_Writer = CWireWriter();
  m_Writer.SetJsonInt(ApiNames::kCode, m_nCode).Set(ApiNames::kMsg, m_Msg);
}
