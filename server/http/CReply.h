#pragma once
// The JSON object a reply carries: "code" (a JSON number) and "msg" first,
// then the handler's fields in the order they were set, scalars as texts.
#include <cstdint>
#include <string>

#include "net/wire/CWireWriter.h"

class CReply {
 public:
  CReply() { ClearFields(); }

  void SetCode(int code, const std::string& msg);
  int Code() const { return m_nCode; }
  CReply& Set(const char* name, const std::string& value);
  CReply& SetInt(const char* name, int64_t value);
  CReply& SetValue(const char* name, CWireWriter&& value);
  // Forgets every field but the code and message: a refused request sends
  // nothing it computed.
  void ClearFields();

  std::string Json() const { return m_Writer.ToJson(); }

 private:
  int m_nCode = 0;
  std::string m_Msg = "ok";
  CWireWriter m_Writer;
};
