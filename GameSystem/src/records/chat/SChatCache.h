#pragma once
// The process-wide chat cache that keeps the menus' chat roll and the chat
// dialog supplied: the global channel's history and the global and private
// messages that arrived since the previous poll. The roll frame asks for
// the history once when shown, polls for new messages at the configured
// interval ("n_NewList_TimeID", at least 15 s) and takes what waits.
//
// The replies of the chat requests arrive on the main thread
// (IGameServerRequests), so the lists are only ever touched there. The
// history keeps the newest kMaxHistory messages. Main thread only.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/chat/SChatMessage.h"

struct SChatCache {
  static constexpr size_t kMaxHistory = 200;
  static constexpr int32_t kMinPollInterval = 15;

  // Empty lists; the last poll time is the server time now.
  SChatCache();

  // The global channel's list unless it has been loaded already.
  void RequestFullList();
  // The new-list request in cache mode once more than the poll interval
  // has passed since the last poll.
  void PollNewList();
  bool HasPendingMessages() const { return !m_PendingGlobal.empty() || !m_PendingPrivate.empty(); }
  // The roll frame takes the pending private, then the pending global
  // messages; the global ones join the history. Both lists end empty.
  void TakePendingMessages(std::vector<SChatMessage>* privates, std::vector<SChatMessage>* globals);

  // The poll interval in seconds from the configuration.
  static int32_t GetPollInterval();

  const std::vector<SChatMessage>& GetHistory() const { return m_History; }
  const std::vector<SChatMessage>& GetPendingGlobal() const { return m_PendingGlobal; }
  const std::vector<SChatMessage>& GetPendingPrivate() const { return m_PendingPrivate; }
  void AppendHistory(const SChatMessage& message);
  int64_t GetLastPollTime() const { return m_nLastPollTime; }

  // The full-list request's loaded flag: set once a global list is in the
  // cache, or by the chat dialog once it has shown a private conversation;
  // cleared with the request caches and before a private conversation.
  bool IsFullListLoaded() const { return m_bFullListLoaded; }
  void SetFullListLoaded(bool loaded) { m_bFullListLoaded = loaded; }

  // The replies, as the requests hand them over.
  void ApplyNewList(const std::vector<SChatMessage>& globals, const std::vector<SChatMessage>& privates);
  void ApplyGlobalFullList(const std::vector<SChatMessage>& messages);

  // Forgets everything; the last poll time becomes now (tests, log-out).
  void Reset();

 private:
  std::vector<SChatMessage> m_PendingGlobal;
  std::vector<SChatMessage> m_PendingPrivate;
  std::vector<SChatMessage> m_History;
  int64_t m_nLastPollTime = 0;
  bool m_bFullListLoaded = false;
};

// The one chat cache.
SChatCache& GetChatCache();
