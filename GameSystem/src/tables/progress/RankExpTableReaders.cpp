/*
 * Turns the rank table into ranks, totals and progress-bar values. FillRankExpDesc reads one
 * rank's row by key and adds up a total; GetExpIntoRank and GetRankExpNeeded build on it, while
 * GetRankByExp walks the rows itself.
 */
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/TableStatus.h"

int32_t FillRankExpDesc(const CTableMng* tables, int rank, SRankExpDesc* desc) {
  if (rank == -1 || desc == nullptr) return kTableInvalidArgument;
  const CTableBase* table = FindTable(tables, kRankExpTableName);
  if (table == nullptr) return kTableFail;
  const uint32_t key = static_cast<uint32_t>(rank);
  auto readInt = [&](int col) { return tables->GetIntByKey(kRankExpTableName, 0, key, col); };
  // The key column has to repeat the rank asked for; otherwise the rank has no row, and desc is
  // still untouched.
  if (readInt(0) != rank) return kTableInvalidArgument;
  desc->m_nRank = rank;
  desc->m_nColumn2 = readInt(2);
  desc->m_nColumn3 = readInt(3);
  desc->m_nExp = readInt(4);
  int64_t total = 0;
  // Row 0 is the heading row.
  for (int row = 1; row < table->GetRowCount(); ++row) {
    const int rowRank = table->GetInt(row, 0);
    // Compares rank numbers, not positions, so the total does not depend on row order.
    if (rowRank != 0 && rowRank <= rank) total += table->GetInt(row, 4);
  }
  desc->m_nTotalExp = total;
  return kTableOk;
}

int32_t GetRankByExp(const CTableMng* tables, int64_t experience, int maxRank) {
  const CTableBase* table = FindTable(tables, kRankExpTableName);
  if (table == nullptr) return 0;
  // 64-bit, so that neither a long table nor a total above 2^32 wraps.
  int64_t sum = 0;
  int32_t reached = 0;
  for (int row = 1; row < table->GetRowCount(); ++row) {
    const int rowRank = table->GetInt(row, 0);
    if (rowRank == 0) continue;
    sum += table->GetInt(row, 4);
    // With costs 0, 100 and 200 for ranks 1 to 3, the sums are 0, 100 and 300, so 150 experience
    // reaches rank 2.
    if (experience >= sum) reached = rowRank;
  }
  if (reached > maxRank) return maxRank;
  if (reached < 1) return 1;
  return reached;
}

int64_t GetExpIntoRank(const CTableMng* tables, int64_t experience, int maxRank) {
  int64_t remaining = experience;
  for (int rank = 2; rank <= maxRank; ++rank) {
    SRankExpDesc desc;
    // A rank without a row leaves the fresh desc at cost 0, so nothing is subtracted. With costs
    // 100 and 200 for ranks 2 and 3, 150 leaves 50 inside rank 2.
    FillRankExpDesc(tables, rank, &desc);
    if (remaining < desc.m_nExp) return remaining;
    remaining -= desc.m_nExp;
  }
  SRankExpDesc last;
  FillRankExpDesc(tables, maxRank, &last);
  return last.m_nExp;
}

int32_t GetRankExpNeeded(const CTableMng* tables, int rank, int maxRank) {
  if (FindTable(tables, kRankExpTableName) == nullptr) return 1;
  SRankExpDesc desc;
  // Each row holds the cost of reaching its own rank, so the cost of leaving a rank is in the next
  // row.
  FillRankExpDesc(tables, rank == maxRank ? rank : rank + 1, &desc);
  // A missing row or an empty value would leave callers dividing by zero.
  return desc.m_nExp > 0 ? desc.m_nExp : 1;
}
