/*
 * Sends the day last set by SetWeekDay, 0 if none was.
 */
#include "net/requests/player/CGameHttp_Player_GetSignGift.h"

#include "net/wire/CWireWriter.h"

void CGameHttp_Player_GetSignGift::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Gift::kWeekDay, m_nWeekDay);
}
