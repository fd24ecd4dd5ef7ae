#pragma once
// "server/rank_list": a span of places of one ranking ("rank_type") and
// period ("rank_cycle"). Each send first forgets the last page; a code-0
// reply keeps its "rank_list" rows and the asker's own place ("my_rank", -1
// unranked). The keep-if-empty flag is the ranking screen's own.
#include <cstdint>
#include <string>
#include <vector>

#include "net/http/CGameHttpBase.h"
#include "net/requests/server/SRankListRow.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Server_RankList : public CGameHttpBase {
 public:
  static CGameHttp_Server_RankList* GetSharedInstance() { return SharedInstance<CGameHttp_Server_RankList>(); }

  // By the screen's index (0 "arena" .. 5 "single_scores"; 0 "day", 1
  // "week", 2 "all"); other indexes leave the text as it is.
  void SetRankType(int32_t index);
  void SetRankCycle(int32_t index);
  const std::string& GetRankType() const { return m_RankType; }
  const std::string& GetRankCycle() const { return m_RankCycle; }
  void SetRankStart(int32_t place) { m_nRankStart = place; }
  void SetRankEnd(int32_t place) { m_nRankEnd = place; }
  int32_t GetRankStart() const { return m_nRankStart; }
  int32_t GetRankEnd() const { return m_nRankEnd; }
  void SetKeepIfEmpty(bool keep) { m_bKeepIfEmpty = keep; }
  bool GetKeepIfEmpty() const { return m_bKeepIfEmpty; }

  // Whether the last reply carried a "rank_list"; its rows (copies).
  bool HasList() const;
  std::vector<SRankListRow> GetRows() const;
  int32_t GetMyRank() const;
  // Forgets the kept rows.
  void ClearList();
  void ClearCache() override { ClearList(); }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Server_RankList() = default;
  const char* GetPath() const override { return ApiNames::Path::kServerRankList; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  std::string m_RankType = ApiNames::Lobby::kRankTypes[0];
  std::string m_RankCycle = ApiNames::Lobby::kRankCycles[0];
  int32_t m_nRankStart = -1;
  int32_t m_nRankEnd = -1;
  bool m_bKeepIfEmpty = false;
  bool m_bHasList = false;
  std::vector<SRankListRow> m_vecRows;
  int32_t m_nMyRank = -1;
};
