/*
 * Writes the portrait address last set into the account request.
 */
#include "net/requests/CGameHttp_Player_SyncAvatar.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Player_SyncAvatar::FillAccountFields(CWireWriter& fields) {
  fields.Set(ApiNames::Account::kAvatarUrl, m_strAvatarUrl);
}
