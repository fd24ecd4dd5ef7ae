/*
 * Sends a player request and tells one waiting completion how it ended: true for a code-0 reply,
 * false for another code or a refused send.
 */
#include "net/requests/player/CGameHttpPlayerRequest.h"

#include <utility>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "net/wire/ApiNames.h"

bool CGameHttpPlayerRequest::SendWith(Completion done) {
  if (!CanSend()) {
    if (done) done(false);
    return false;
  }
  // The completion of a send still waiting stays with it.
  Completion waiting = std::move(m_Done);
  m_Done = std::move(done);
  if (Send()) return true;
  // The refused completion is taken out and the waiting one put back before the call, so the
  // callback finds the earlier send's state restored.
  Completion refused = std::move(m_Done);
  m_Done = std::move(waiting);
  if (refused) refused(false);
  return false;
}

bool CGameHttpPlayerRequest::Request() { return CanSend() && Send(); }

void CGameHttpPlayerRequest::OnDelivered() {
  // Emptied before the call: a completion that starts another SendWith stores its own without it
  // being wiped afterwards.
  Completion done = std::move(m_Done);
  m_Done = nullptr;
  if (done) done(GetCode() == ApiNames::kCodeOk);
}

SWebSavePlayerData* CGameHttpPlayerRequest::Mine() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}
