#pragma once
// "prop/group_exchange": a gift code ("code_num") for the merchandise the
// server gives for it. The code is sent trimmed and cut to kMaxCodeChars
// characters; the writer escapes it. The reply's gift record and its
// "res_id" (the gift's merchandise id) are kept; a code-0 reply's gift goes
// into my record here, once, so the screens that show it write nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/requests/prop/CGameHttpGiftRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Prop_GroupExchange : public CGameHttpGiftRequest {
 public:
  static CGameHttp_Prop_GroupExchange* GetSharedInstance() { return SharedInstance<CGameHttp_Prop_GroupExchange>(); }
  // Typed codes are pasted as often as typed: no code is longer.
  static constexpr size_t kMaxCodeChars = 64;

  // Blanks around the code dropped, then cut after kMaxCodeChars UTF-8
  // characters.
  void SetCode(const std::string& code);
  const std::string& GetCodeSent() const { return m_Code; }
  // The last reply's "res_id"; 0 without one.
  int32_t GetResId() const { return m_nResId; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Prop_GroupExchange() = default;
  const char* GetPath() const override { return ApiNames::Path::kPropGroupExchange; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::string m_Code;
  int32_t m_nResId = 0;
};
