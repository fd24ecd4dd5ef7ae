#include "GameSystem/src/records/chat/CChatDialogView.h"

#include <memory>
#include <utility>

#include "GameSystem/src/records/chat/SChatCache.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

enum { kChatPrivate = 2, kModeDialog = 1 };

void Keep(std::vector<SChatMessage>* list) {
  if (list->size() > SChatCache::kMaxHistory) list->erase(list->begin(), list->end() - SChatCache::kMaxHistory);
}

}  // namespace

struct CChatDialogView::SAlive {
  std::shared_ptr<CChatDialogView*> m_pView;
};

CChatDialogView::CChatDialogView() : m_pAlive(new SAlive{std::make_shared<CChatDialogView*>(this)}) {}

CChatDialogView::~CChatDialogView() {
  *m_pAlive->m_pView = nullptr;
  delete m_pAlive;
}

void CChatDialogView::Open() { m_Global = GetChatCache().GetHistory(); }

void CChatDialogView::RequestNewMessages() {
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests == nullptr) return;
  std::weak_ptr<CChatDialogView*> alive = m_pAlive->m_pView;
  requests->ChatNewList(kModeDialog, [alive](bool success, const std::vector<SChatMessage>& globals,
                                             const std::vector<SChatMessage>&) {
    if (!success) return;
    for (const SChatMessage& message : globals) GetChatCache().AppendHistory(message);
    std::shared_ptr<CChatDialogView*> view = alive.lock();
    if (view == nullptr || *view == nullptr) return;
    std::vector<SChatMessage>& list = (*view)->m_Global;
    list.insert(list.end(), globals.begin(), globals.end());
    Keep(&list);
  });
}

void CChatDialogView::RequestPrivateConversation(int64_t uid) {
  GetChatCache().SetFullListLoaded(false);
  m_nPrivateUid = uid;
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests == nullptr) return;
  std::weak_ptr<CChatDialogView*> alive = m_pAlive->m_pView;
  requests->ChatFullList(kChatPrivate, uid, [alive, uid](bool success, const std::vector<SChatMessage>& messages) {
    std::shared_ptr<CChatDialogView*> view = alive.lock();
    if (!success || view == nullptr || *view == nullptr || (*view)->m_nPrivateUid != uid) return;
    (*view)->m_Private = messages;
    Keep(&(*view)->m_Private);
  });
}

void CChatDialogView::SendLine(int32_t chatType, const std::string& body, std::function<void(bool success)> done) {
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (body.empty() || requests == nullptr) {
    if (done) done(false);
    return;
  }
  requests->ChatSend(chatType, chatType == kChatPrivate ? m_nPrivateUid : 0, body, std::move(done));
}

void CChatDialogView::OnPrivateConversationShown() { GetChatCache().SetFullListLoaded(true); }
