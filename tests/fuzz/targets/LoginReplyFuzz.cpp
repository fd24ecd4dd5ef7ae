// A login reply's JSON as the logins read it into the account: values are
// taken only with a positive 64-bit uid and a token, and then go into the
// account whole; a refused reply changes nothing.
#include <string>

#include "FuzzTarget.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/SLoginValues.h"
#include "net/wire/CWireReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  CWireReader::JsonPtr parsed = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data), size));
  cocos2d::CCDictionary* reply = CGameHttpBase::ToCCDictionary(parsed.get());
  if (reply == nullptr) return 0;
  SLoginValues values;
  g_AccountInfo.m_nUid = 7;
  g_AccountInfo.m_strLoginToken = "before";
  if (values.Read(reply)) {
    fuzz::FuzzCheck(values.m_nUid > 0 && !values.m_strLoginToken.empty(), "accepted without a uid and a token");
    values.ApplyTo(g_AccountInfo);
    fuzz::FuzzCheck(g_AccountInfo.m_nUid == values.m_nUid && g_AccountInfo.m_strLoginToken == values.m_strLoginToken,
                    "accepted values not applied");
  } else {
    fuzz::FuzzCheck(!values.m_bValid, "refused values marked valid");
    values.ApplyTo(g_AccountInfo);
    fuzz::FuzzCheck(g_AccountInfo.m_nUid == 7 && g_AccountInfo.m_strLoginToken == "before", "refused values applied");
  }
  reply->release();
  return 0;
}
