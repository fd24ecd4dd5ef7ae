#pragma once
// The ranking list's rows as they are shown: every text of a server row
// cleaned to valid UTF-8 within a row field's 255 bytes, shown as label
// text, never used as a format.
#include <cstddef>
#include <vector>

#include "net/requests/server/SRankListRow.h"

constexpr size_t kRankingRowTextBytes = SRankListRow::kMaxTextBytes;

// The rows of a reply, in its order.
std::vector<SRankListRow> CleanRankingRows(const std::vector<SRankListRow>& rows);
