#include "screens/report/CChartPlayerList.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "screens/report/ChartRows.h"

namespace {

bool SameEntry(const CChartPlayerList::SEntry& a, const CChartPlayerList::SEntry& b) {
  return a.object == b.object && a.player == b.player && a.uid == b.uid;
}

}  // namespace

CChartPlayerList* CChartPlayerList::create() {
  auto* list = new CChartPlayerList();
  list->autorelease();
  return list;
}

bool CChartPlayerList::Gather(int team) {
  GetAllPlayers(&m_Found);
  m_Gathered.clear();
  const bool byTeam = team == kCampRed || team == kCampBlue;
  for (CLivingObj* object : m_Found) {
    if (byTeam && object->GetTeam() != team) continue;
    SEntry entry;
    entry.object = object;
    entry.player = ChartPlayerOf(object);
    entry.uid = entry.player != nullptr ? entry.player->GetPlayerInfo().m_uUserId : 0;
    m_Gathered.push_back(entry);
  }
  if (m_Gathered.size() != m_Kept.size()) return true;
  for (size_t i = 0; i < m_Kept.size(); ++i) {
    if (!SameEntry(m_Gathered[i], m_Kept[i])) return true;
  }
  return false;
}

void CChartPlayerList::KeepGathered() { m_Kept.swap(m_Gathered); }

CActorPlayer* CChartPlayerList::GetPlayer(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_Kept.size()) return nullptr;
  return m_Kept[static_cast<size_t>(index)].player;
}
