#pragma once
// The chat dialog's view of the chat cache: on opening it copies the
// cache's history into its own global list; the global messages its own
// new-list requests (mode 1) bring join its list and the cache's history;
// a private conversation is asked for with the cache's loaded flag
// cleared, and the flag is set again once the conversation is shown.
// Main thread only.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/SChatMessage.h"

class CChatDialogView {
 public:
  CChatDialogView();
  ~CChatDialogView();
  CChatDialogView(const CChatDialogView&) = delete;
  CChatDialogView& operator=(const CChatDialogView&) = delete;

  void Open();
  void RequestNewMessages();
  void RequestPrivateConversation(int64_t uid);
  void OnPrivateConversationShown();

  const std::vector<SChatMessage>& GetGlobalList() const { return m_Global; }
  const std::vector<SChatMessage>& GetPrivateList() const { return m_Private; }
  int64_t GetPrivateUid() const { return m_nPrivateUid; }

 private:
  std::vector<SChatMessage> m_Global;
  std::vector<SChatMessage> m_Private;
  int64_t m_nPrivateUid = 0;
  // Replies that come after the dialog is gone find it gone.
  struct SAlive;
  SAlive* m_pAlive;
};
