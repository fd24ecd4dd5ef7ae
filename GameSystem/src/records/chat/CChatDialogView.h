#pragma once
// The chat dialog's view of the chat cache: on opening it copies the
// cache's history into its own global list; the global messages its own
// new-list requests (mode 1) bring join its list and the cache's history;
// a private conversation is asked for with the cache's loaded flag
// cleared, and the flag is set again once the conversation is shown. The
// private messages that arrive later join the conversation once each (by
// chat id), and the player's own lines join it at once, before the server
// knows them. Both lists keep the newest SChatCache::kMaxHistory messages.
// Completions reach only a view that still lives. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"

class CChatDialogView {
 public:
  using NewMessagesDone =
      std::function<void(const std::vector<SChatMessage>& globals, const std::vector<SChatMessage>& privates)>;
  using Done = std::function<void(bool success)>;

  CChatDialogView();
  ~CChatDialogView();
  CChatDialogView(const CChatDialogView&) = delete;
  CChatDialogView& operator=(const CChatDialogView&) = delete;

  void Open();
  // `done` hears a successful reply's rows after the globals joined.
  void RequestNewMessages(NewMessagesDone done = nullptr);
  // False, nothing asked, for a uid below 1. A successful reply replaces
  // the conversation before `done` runs.
  bool RequestPrivateConversation(int64_t uid, Done done = nullptr);
  void OnPrivateConversationShown();
  // Sends the line on the world channel (chat type 1) or to the partner of
  // the conversation asked for last (2); done runs once with the outcome
  // while the view lives. An empty line is not sent.
  void SendLine(int32_t chatType, const std::string& body, Done done);

  // The rows not yet in the conversation (by chat id, a row twice in the
  // list once) join it; those that joined, in list order.
  std::vector<SChatMessage> MergePrivateMessages(const std::vector<SChatMessage>& rows);
  // A line the player has just sent (chat id 0) joins the conversation.
  void AppendOwnMessage(const SChatMessage& message);
  // The last unconfirmed own line with this body leaves it again.
  void RemoveOwnMessage(const std::string& body);
  void ClearPrivateList() {
    m_Private.clear();
    ++m_nPrivateChanges;
  }

  const std::vector<SChatMessage>& GetGlobalList() const { return m_Global; }
  const std::vector<SChatMessage>& GetPrivateList() const { return m_Private; }
  // Counts the changes of the private list: a reader that kept what it
  // showed of it knows when to look again.
  uint64_t GetPrivateChanges() const { return m_nPrivateChanges; }
  int64_t GetPrivateUid() const { return m_nPrivateUid; }

 private:
  std::vector<SChatMessage> m_Global;
  std::vector<SChatMessage> m_Private;
  uint64_t m_nPrivateChanges = 0;
  int64_t m_nPrivateUid = 0;
  // Replies that come after the dialog is gone find it gone.
  struct SAlive;
  SAlive* m_pAlive;
};
