/*
 * Holds a dialog's global and private message lists and sends its chat requests through the server
 * hook in g_GameNeighbours. Each reply closure keeps a weak pointer to a shared cell that holds
 * the view's address, so a reply that outlives the view stops before it touches a member. A
 * conversation reply is matched by partner uid, so only the partner asked for last can fill the
 * private list. Changes to that list raise a counter that readers compare with the value they saw
 * before.
 */
#include "GameSystem/src/records/chat/CChatDialogView.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "GameSystem/src/records/chat/SChatCache.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

enum { kChatViewPrivate = 2, kChatViewModeDialog = 1 };

// With 203 messages, end() - 200 is begin() + 3, so the oldest three go. The size test keeps the
// subtraction from reaching before begin().
void KeepChatViewTail(std::vector<SChatMessage>* list) {
  if (list->size() > SChatCache::kMaxHistory) list->erase(list->begin(), list->end() - SChatCache::kMaxHistory);
}

}  // namespace

struct CChatDialogView::SAlive {
  std::shared_ptr<CChatDialogView*> m_pView;
};

CChatDialogView::CChatDialogView() : m_pAlive(new SAlive{std::make_shared<CChatDialogView*>(this)}) {}

// The cell is nulled as well as released, because a reply that has just locked it, and whose
// `done` destroys the view, would otherwise still read the old address.
CChatDialogView::~CChatDialogView() {
  *m_pAlive->m_pView = nullptr;
  delete m_pAlive;
}

void CChatDialogView::Open() { m_Global = GetChatCache().GetHistory(); }

// Without a request hook, or after a failed reply, `done` is not called at all, so a caller must
// not wait for it.
void CChatDialogView::RequestNewMessages(NewMessagesDone done) {
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests == nullptr) return;
  std::weak_ptr<CChatDialogView*> alive = m_pAlive->m_pView;
  requests->ChatNewList(kChatViewModeDialog, [alive, done](bool success, const std::vector<SChatMessage>& globals,
                                                           const std::vector<SChatMessage>& privates) {
    if (!success) return;
    // The rows join the shared cache before the test for a living view, so the history gets them
    // even when the dialog has closed meanwhile.
    for (const SChatMessage& message : globals) GetChatCache().AppendHistory(message);
    std::shared_ptr<CChatDialogView*> view = alive.lock();
    if (view == nullptr || *view == nullptr) return;
    std::vector<SChatMessage>& list = (*view)->m_Global;
    list.insert(list.end(), globals.begin(), globals.end());
    KeepChatViewTail(&list);
    if (done) done(globals, privates);
  });
}

bool CChatDialogView::RequestPrivateConversation(int64_t uid, Done done) {
  if (uid < 1) return false;
  // Clearing the flag lets SChatCache::RequestFullList ask for the global list again. The flag and
  // the uid change before the hook is tested, so both stay changed when a missing hook makes the
  // call return false.
  GetChatCache().SetFullListLoaded(false);
  m_nPrivateUid = uid;
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests == nullptr) return false;
  std::weak_ptr<CChatDialogView*> alive = m_pAlive->m_pView;
  requests->ChatFullList(kChatViewPrivate, uid,
                         [alive, uid, done](bool success, const std::vector<SChatMessage>& messages) {
                           std::shared_ptr<CChatDialogView*> view = alive.lock();
                           if (view == nullptr || *view == nullptr) return;
                           // An answer for an earlier partner changes nothing.
                           const bool current = (*view)->m_nPrivateUid == uid;
                           if (success && current) {
                             (*view)->m_Private = messages;
                             KeepChatViewTail(&(*view)->m_Private);
                             ++(*view)->m_nPrivateChanges;
                           }
                           // A reply for an earlier partner reports false even if the server
                           // answered it successfully.
                           if (done) done(success && current);
                         });
  return true;
}

void CChatDialogView::SendLine(int32_t chatType, const std::string& body, Done done) {
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (body.empty() || requests == nullptr) {
    // This refusal is reported before SendLine returns, while the server's outcome comes through
    // the closure below.
    if (done) done(false);
    return;
  }
  std::weak_ptr<CChatDialogView*> alive = m_pAlive->m_pView;
  // The partner is read when the line is sent, so a later change of conversation doesn't redirect
  // it. Other chat types pass uid 0.
  requests->ChatSend(chatType, chatType == kChatViewPrivate ? m_nPrivateUid : 0, body,
                     [alive, done](bool success) {
                       std::shared_ptr<CChatDialogView*> view = alive.lock();
                       if (done && view != nullptr && *view != nullptr) done(success);
                     });
}

void CChatDialogView::OnPrivateConversationShown() { GetChatCache().SetFullListLoaded(true); }

std::vector<SChatMessage> CChatDialogView::MergePrivateMessages(const std::vector<SChatMessage>& rows) {
  std::set<int32_t> known;
  for (const SChatMessage& message : m_Private) known.insert(message.m_nChatId);
  std::vector<SChatMessage> joined;
  for (const SChatMessage& row : rows) {
    // insert() reports false for an id already in the set. With ids 5 and 6 kept and rows 6, 7, 7,
    // only the first 7 joins.
    if (!known.insert(row.m_nChatId).second) continue;
    m_Private.push_back(row);
    joined.push_back(row);
  }
  // The joined rows are collected separately, so this trim shortens the conversation but not the
  // returned list.
  KeepChatViewTail(&m_Private);
  if (!joined.empty()) ++m_nPrivateChanges;
  return joined;
}

void CChatDialogView::AppendOwnMessage(const SChatMessage& message) {
  m_Private.push_back(message);
  KeepChatViewTail(&m_Private);
  ++m_nPrivateChanges;
}

void CChatDialogView::RemoveOwnMessage(const std::string& body) {
  const auto found = std::find_if(m_Private.rbegin(), m_Private.rend(), [&body](const SChatMessage& message) {
    return message.m_nChatId == 0 && message.m_sBody == body;
  });
  if (found == m_Private.rend()) return;
  // The base() of a reverse iterator lies one element past the one it refers to. For a match at
  // index 2, found.base() is index 3 and std::next(found).base() is index 2, the element to erase.
  m_Private.erase(std::next(found).base());
  ++m_nPrivateChanges;
}
