/*
 * Asks for a span of places of one ranking and keeps the reply's rows. FillFields empties the kept
 * list before a send, ParseResponse fills it on code 0, and GetRows hands out a copy, all under
 * the base's lock, so a reader doesn't see a half-filled list.
 */
#include "net/requests/server/CGameHttp_Server_RankList.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/CWireWriter.h"

namespace {

namespace Lobby = ApiNames::Lobby;

template <size_t N>
void PickName(const char* const (&names)[N], int32_t index, std::string* name) {
  // N comes from the table itself, so the bound follows when a name is added. With six names 5 is
  // taken, while -1 and 6 change nothing.
  if (index >= 0 && static_cast<size_t>(index) < N) *name = names[index];
}

void ReadRankRow(const CReplyFieldReader& entry, SRankListRow* row) {
  namespace Arena = ApiNames::Arena;
  entry.Int64(Arena::kUid, &row->m_nUid);
  entry.Text(Arena::kPortraitUrl, SRankListRow::kMaxTextBytes, &row->m_PortraitUrl);
  entry.Text(Arena::kClanName, SRankListRow::kMaxTextBytes, &row->m_ClanName);
  entry.Text(Arena::kNickName, SRankListRow::kMaxTextBytes, &row->m_NickName);
  entry.Int32(Arena::kRankLevel, &row->m_nRankLevel);
  entry.Int32(Lobby::kCurrRankVal, &row->m_nValue);
}

}  // namespace

void CGameHttp_Server_RankList::SetRankType(int32_t index) { PickName(Lobby::kRankTypes, index, &m_RankType); }

void CGameHttp_Server_RankList::SetRankCycle(int32_t index) { PickName(Lobby::kRankCycles, index, &m_RankCycle); }

bool CGameHttp_Server_RankList::HasList() const {
  Lock();
  const bool has = m_bHasList;
  Unlock();
  return has;
}

std::vector<SRankListRow> CGameHttp_Server_RankList::GetRows() const {
  Lock();
  // Copied under the lock, so the caller can walk the rows while a new reply comes in.
  std::vector<SRankListRow> rows = m_vecRows;
  Unlock();
  return rows;
}

int32_t CGameHttp_Server_RankList::GetMyRank() const {
  Lock();
  const int32_t mine = m_nMyRank;
  Unlock();
  return mine;
}

void CGameHttp_Server_RankList::ClearList() {
  Lock();
  m_vecRows.clear();
  m_bHasList = false;
  Unlock();
}

void CGameHttp_Server_RankList::FillFields(CWireWriter& fields) {
  // Emptied here, so HasList is false after an error code, where ParseResponse returns early.
  ClearList();
  fields.Set(Lobby::kRankType, m_RankType).Set(Lobby::kRankCycle, m_RankCycle);
  fields.SetInt(Lobby::kRankStart, m_nRankStart).SetInt(Lobby::kRankEnd, m_nRankEnd);
}

void CGameHttp_Server_RankList::ParseResponse(cocos2d::CCDictionary* reply) {
  if (GetCode() != ApiNames::kCodeOk) return;
  Lock();
  // A reply's rows are its own, whatever was read before.
  m_vecRows.clear();
  const cocos2d::CCArray* rows = CReplyValues::Array(reply, Lobby::kRankList);
  // An empty "rank_list" still counts as a list, since only the array itself is tested.
  m_bHasList = rows != nullptr;
  CReplyFieldReader::ForEachEntry(rows, Lobby::kRankList, Lobby::kMaxRankSpan,
                                  [this](const CReplyFieldReader& entry) {
                                    // The row is added first and then filled in place, which saves
                                    // a copy.
                                    m_vecRows.emplace_back();
                                    ReadRankRow(entry, &m_vecRows.back());
                                  });
  CReplyFieldReader(reply, GetPath()).Int32(Lobby::kMyRank, &m_nMyRank);
  Unlock();
}
