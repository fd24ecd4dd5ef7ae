/*
 * Collects the four profile values through its setters and sends them together. The shared
 * instance keeps them between sends, so a caller changing just the nickname still has to make sure
 * that the title and both portrait values are the current ones.
 */
#pragma once
// "account/update_info": the profile (title, nickname, portrait); the reply
// is its code.
#include <cstdint>
#include <string>

#include "net/requests/CGameHttpAccountRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Account_UpdateInfo : public CGameHttpAccountRequest {
 public:
  static CGameHttp_Account_UpdateInfo* GetSharedInstance() { return SharedInstance<CGameHttp_Account_UpdateInfo>(); }
  void SetUserTitle(const std::string& title) { m_strUserTitle = title; }
  void SetNickname(const std::string& nickname) { m_strNickname = nickname; }
  void SetAvatarId(int32_t id) { m_nAvatarId = id; }
  void SetAvatarUrl(const std::string& url) { m_strAvatarUrl = url; }

 protected:
  // Lets the base construct the single instance despite the protected constructor.
  friend class CGameHttpBase;
  CGameHttp_Account_UpdateInfo() = default;
  const char* GetPath() const override { return ApiNames::Path::kAccountUpdateInfo; }
  void FillAccountFields(CWireWriter& fields) override;

 private:
  std::string m_strUserTitle;
  std::string m_strNickname;
  int32_t m_nAvatarId = 0;
  std::string m_strAvatarUrl;
};
