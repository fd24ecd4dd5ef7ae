/*
 * Compares the battle's players with those a chart shows and keeps a retained record for each
 * built row. When Gather returns true, KeepGathered takes the new players over and drops the old
 * records, and SetRowRecord then fills the slots as rows are built. ShowRowNumbers reads the kept
 * player pointers, so it relies on that frame's Gather having confirmed or replaced them.
 */
#include "screens/report/CChartPlayerList.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "screens/report/CCellContext.h"
#include "screens/report/ChartRows.h"

CChartPlayerList* CChartPlayerList::create() {
  auto* list = new CChartPlayerList();
  list->autorelease();
  return list;
}

CChartPlayerList::~CChartPlayerList() { ReleaseRowRecords(); }

bool CChartPlayerList::Gather(int team, const std::vector<CLivingObj*>& battlePlayers) {
  const bool byTeam = team == kCampRed || team == kCampBlue;
  // Most frames change nothing: the kept players are compared in place.
  size_t kept = 0;
  bool same = true;
  for (CLivingObj* object : battlePlayers) {
    if (byTeam && object->GetTeam() != team) continue;
    const SEntry* entry = kept < m_Kept.size() ? &m_Kept[kept] : nullptr;
    // A player at a kept address is a live player of the battle: his user
    // id (his statistics', which the rows read next) tells whether he is
    // the one kept there.
    if (entry == nullptr || entry->object != object ||
        (entry->player != nullptr && entry->player->GetStatistics().m_uUserId != entry->uid)) {
      same = false;
      break;
    }
    ++kept;
  }
  // The count catches players gone from the end: with A, B, C kept and A, B in the battle, each
  // comparison matches but kept is 2, not 3. On false m_Gathered is not refilled, so KeepGathered
  // must follow only a true.
  if (same && kept == m_Kept.size()) return false;
  m_Gathered.clear();
  for (CLivingObj* object : battlePlayers) {
    if (byTeam && object->GetTeam() != team) continue;
    SEntry entry;
    entry.object = object;
    entry.player = ChartPlayerOf(object);
    entry.uid = entry.player != nullptr ? entry.player->GetStatistics().m_uUserId : 0;
    m_Gathered.push_back(entry);
  }
  return true;
}

void CChartPlayerList::KeepGathered() {
  m_Kept.swap(m_Gathered);
  // Released before assign overwrites the pointers, or their references would be lost. The new
  // slots stay null until SetRowRecord.
  ReleaseRowRecords();
  m_Rows.assign(m_Kept.size(), nullptr);
}

void CChartPlayerList::ReleaseRowRecords() {
  for (CCellContext*& record : m_Rows) {
    if (record != nullptr) record->release();
    record = nullptr;
  }
}

void CChartPlayerList::SetRowRecord(int index, CCellContext* record) {
  if (index < 0 || static_cast<size_t>(index) >= m_Rows.size() || m_Rows[static_cast<size_t>(index)] == record) return;
  // The vector holds plain pointers, so references are counted by hand.
  if (record != nullptr) record->retain();
  if (m_Rows[static_cast<size_t>(index)] != nullptr) m_Rows[static_cast<size_t>(index)]->release();
  m_Rows[static_cast<size_t>(index)] = record;
}

CCellContext* CChartPlayerList::GetRowRecord(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_Rows.size()) return nullptr;
  return m_Rows[static_cast<size_t>(index)];
}

CActorPlayer* CChartPlayerList::GetPlayer(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_Kept.size()) return nullptr;
  return m_Kept[static_cast<size_t>(index)].player;
}

void CChartPlayerList::ShowRowNumbers() {
  for (size_t i = 0; i < m_Kept.size() && i < m_Rows.size(); ++i) {
    CCellContext* record = m_Rows[i];
    const CActorPlayer* player = m_Kept[i].player;
    if (record == nullptr || player == nullptr) continue;
    const SBattleStatistics& statistics = player->GetStatistics();
    record->ShowNumbers(statistics.m_nKills, statistics.m_nDeaths, ChartCoins(statistics), ChartExperience(statistics));
  }
}
