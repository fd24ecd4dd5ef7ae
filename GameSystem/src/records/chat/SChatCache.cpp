/*
 * Keeps the global chat history and two lists of waiting messages in one process-wide object.
 * PollNewList asks for new rows when enough time has passed, ApplyNewList puts the reply into the
 * waiting lists, and TakePendingMessages hands them out and moves the global ones into the
 * history. The reply closures capture nothing and reach the cache through GetChatCache(), so
 * replies land in that instance.
 */
#include "GameSystem/src/records/chat/SChatCache.h"

#include <algorithm>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

enum { kChatGlobal = 1, kModeCache = 0 };

}  // namespace

SChatCache::SChatCache() : m_nLastPollTime(RecordServerTime()) {}

SChatCache& GetChatCache() {
  // Built on the first call, so the poll clock starts then and not at program start.
  static SChatCache s_cache;
  return s_cache;
}

// A configured 5 becomes 15, while 60 stays 60.
int32_t SChatCache::GetPollInterval() { return std::max(g_GameSettings.n_NewList_TimeID, kMinPollInterval); }

void SChatCache::RequestFullList() {
  if (m_bFullListLoaded) return;
  IGameServerRequests* requests = g_GameNeighbours.serverRequests;
  if (requests == nullptr) return;
  requests->ChatFullList(kChatGlobal, 0, [](bool success, const std::vector<SChatMessage>& messages) {
    // A failed reply leaves the loaded flag clear, so a later call asks again.
    if (success) GetChatCache().ApplyGlobalFullList(messages);
  });
}

void SChatCache::PollNewList() {
  const int64_t elapsed = RecordServerTime() - m_nLastPollTime;
  // The interval itself still waits: at 15 seconds, an elapsed 15 returns and 16 polls.
  if (elapsed <= GetPollInterval()) return;
  if (IGameServerRequests* requests = g_GameNeighbours.serverRequests) {
    requests->ChatNewList(kModeCache, [](bool success, const std::vector<SChatMessage>& globals,
                                         const std::vector<SChatMessage>& privates) {
      if (success) GetChatCache().ApplyNewList(globals, privates);
    });
  }
  // A failed request counts as a poll too: the next comes an interval later.
  m_nLastPollTime = RecordServerTime();
}

void SChatCache::TakePendingMessages(std::vector<SChatMessage>* privates, std::vector<SChatMessage>* globals) {
  if (privates != nullptr) privates->insert(privates->end(), m_PendingPrivate.begin(), m_PendingPrivate.end());
  // This runs even when `globals` is null, since the waiting list is cleared below and the history
  // would miss the rows.
  for (const SChatMessage& message : m_PendingGlobal) AppendHistory(message);
  if (globals != nullptr) globals->insert(globals->end(), m_PendingGlobal.begin(), m_PendingGlobal.end());
  m_PendingPrivate.clear();
  m_PendingGlobal.clear();
}

void SChatCache::AppendHistory(const SChatMessage& message) {
  m_History.push_back(message);
  if (m_History.size() > kMaxHistory) m_History.erase(m_History.begin(), m_History.end() - kMaxHistory);
}

void SChatCache::ApplyNewList(const std::vector<SChatMessage>& globals, const std::vector<SChatMessage>& privates) {
  // Assignment replaces what waits, so the lists hold the rows of one reply at a time.
  m_PendingPrivate = privates;
  m_PendingGlobal = globals;
}

void SChatCache::ApplyGlobalFullList(const std::vector<SChatMessage>& messages) {
  m_History.clear();
  // 250 messages skip the first 50 and 120 skip none. The test keeps the unsigned subtraction from
  // wrapping.
  const size_t skip = messages.size() > kMaxHistory ? messages.size() - kMaxHistory : 0;
  m_History.assign(messages.begin() + static_cast<std::ptrdiff_t>(skip), messages.end());
  m_bFullListLoaded = true;
}

void SChatCache::Reset() {
  m_PendingGlobal.clear();
  m_PendingPrivate.clear();
  m_History.clear();
  m_bFullListLoaded = false;
  m_nLastPollTime = RecordServerTime();
}
