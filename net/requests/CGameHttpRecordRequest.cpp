/*
 * Sends a request with a completion held in m_Done until OnDelivered takes it out and runs it.
 */
#include "net/requests/CGameHttpRecordRequest.h"

#include <utility>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/wire/ApiNames.h"

bool CGameHttpRecordRequest::SendWith(Completion done) {
  if (!CanSend()) {
    if (done) done(false);
    return false;
  }
  // The completion of a send still waiting stays with it.
  Completion waiting = std::move(m_Done);
  m_Done = std::move(done);
  if (Send()) return true;
  // Swapped out before it runs, so the earlier send already has its completion back.
  Completion refused = std::move(m_Done);
  m_Done = std::move(waiting);
  if (refused) refused(false);
  return false;
}

bool CGameHttpRecordRequest::Request() { return CanSend() && Send(); }

void CGameHttpRecordRequest::OnDelivered() {
  Completion done = std::move(m_Done);
  // Emptied before the call, so a completion that calls SendWith again does not lose its new one.
  m_Done = nullptr;
  if (done) done(GetCode() == ApiNames::kCodeOk);
}

