/*
 * Turns the unread counters of the player's online record into a mail screen. OpenMailBoxScene
 * runs the chain: counters, then box kind, then screen name, then the push.
 */
#include "screens/framework/util/actions/MailBoxes.h"

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "screens/framework/bridge/ScreenBuilders.h"

namespace {

constexpr float kMailBoxFade = 0.5f;

}  // namespace

const SUnreadMail* GetUnreadMail() {
  CWebSaveSystem* store = GetWebSaveSystem();
  // A missing save system and a missing player record both end as null, which callers must test
  // before reading counters.
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  return mine != nullptr ? &mine->GetUnreadMailCounts() : nullptr;
}

int GetUnreadMailTotal() {
  const SUnreadMail* unread = GetUnreadMail();
  // -1 keeps "no record" apart from 0, a record with nothing unread.
  if (unread == nullptr) return -1;
  return unread->m_nSystem + unread->m_nUser + unread->m_nRequest;
}

EMailBoxKind GetMailBoxKind(const SUnreadMail& unread) {
  // With 3 system, 2 player and 1 request mail the requests win; with all three at 0 the system
  // box opens.
  if (unread.m_nRequest >= 1) return kMailBoxRequests;
  if (unread.m_nUser >= 1) return kMailBoxPlayer;
  return kMailBoxSystem;
}

const char* GetMailBoxScreen(EMailBoxKind kind) {
  switch (kind) {
    case kMailBoxRequests:
      return kScreenMailApply;
    case kMailBoxPlayer:
      return kScreenMailPlayer;
    case kMailBoxSystem:
      break;
  }
  return kScreenMailSystem;
}

bool OpenMailBoxScene() {
  const SUnreadMail* unread = GetUnreadMail();
  if (unread == nullptr) return false;
  SScreenArgs args;
  args.values[0] = -1;
  return PushScreen(GetMailBoxScreen(GetMailBoxKind(*unread)), args, kMailBoxFade);
}
