#pragma once
// A reply's text delivered to a request as the frame's dispatch delivers
// it: parsed, stored with code 0 and dispatched. False, nothing delivered,
// when the text is no JSON.
#include <string>

#include "net/http/CGameHttpBase.h"
#include "net/wire/CWireReader.h"

namespace fuzz {

inline bool DeliverReplyText(CGameHttpBase* request, const std::string& text) {
  CWireReader::JsonPtr reply = CWireReader::Parse(text);
  if (!reply) return false;
  request->StoreReply(0, "", std::move(reply), "");
  request->Dispatch();
  return true;
}

}  // namespace fuzz
