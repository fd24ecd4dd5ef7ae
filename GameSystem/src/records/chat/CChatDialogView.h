#pragma once
// The chat dialog's view of the chat cache: on opening it copies the
// cache's history into its own global list; the global messages its own
// new-list requests (mode 1) bring join its list and the cache's history;
// a private conversation is asked for with the cache's loaded flag
// cleared, and the flag is set again once the conversation is shown.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"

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
  // Sends the line on the world channel (chat type 1) or to the partner of
  // the conversation asked for last (2); done runs once with the outcome.
  // An empty line is not sent.
  void SendLine(int32_t chatType, const std::string& body, std::function<void(bool success)> done);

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
