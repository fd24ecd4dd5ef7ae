/*
 * Writes the whole profile on every send; a value not set goes out as its default or as last set.
 */
#include "net/requests/CGameHttp_Account_UpdateInfo.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Account_UpdateInfo::FillAccountFields(CWireWriter& fields) {
  namespace Account = ApiNames::Account;
  fields.Set(Account::kUserTitle, m_strUserTitle)
      .Set(Account::kNickname, m_strNickname)
      .SetInt(Account::kAvatarId, m_nAvatarId)
      .Set(Account::kAvatarUrl, m_strAvatarUrl);
}
