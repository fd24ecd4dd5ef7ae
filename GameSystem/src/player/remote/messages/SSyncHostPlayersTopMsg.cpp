/*
 * Passes the ranking map through the shared net id and byte helper, both ways.
 */
#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"

#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "net/CSerializer.h"

bool SSyncHostPlayersTopMsg::Serialize(CSerializer& s) {
  SerializeNetIdBytes(s, &m_Places);
  return !s.IsFailed();
}
