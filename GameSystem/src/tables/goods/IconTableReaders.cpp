/*
 * Reads icon rows by key and builds picture file names from them. Both record fillers go through
 * FillFileName, which makes the checks and reads name and extension; FillIconDesc then adds the
 * remaining columns, and MakeIconFilename formats the short record. No state is kept between
 * calls.
 */
#include "GameSystem/src/tables/goods/IconTableReaders.h"

#include <cstdio>

#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableLookup.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

const char* ReadText(const CTableMng* tables, int iconId, int col) {
  return tables->GetStringByKey(kIconTableName, 0, static_cast<uint32_t>(iconId), col);
}

// The checks and the file name both records begin with.
template <typename TDesc>
int32_t FillFileName(const CTableMng* tables, int iconId, TDesc* desc) {
  // Both checks precede the first write, so a refused call leaves the record as it was.
  if (desc == nullptr || iconId == -1) return kTableInvalidArgument;
  if (FindTable(tables, kIconTableName) == nullptr) return kTableFail;
  desc->m_szFileName = ReadText(tables, iconId, 2);
  desc->m_szFileExt = ReadText(tables, iconId, 3);
  return kTableOk;
}

}  // namespace

int32_t FillIconDesc(const CTableMng* tables, int iconId, SIconDesc* desc) {
  const int32_t status = FillFileName(tables, iconId, desc);
  if (status != kTableOk) return status;
  desc->m_szText3 = ReadText(tables, iconId, 4);
  for (int i = 0; i < SIconDesc::kIntCount; ++i)
    desc->m_nValues[i] = tables->GetIntByKey(kIconTableName, 0, static_cast<uint32_t>(iconId), 5 + i);
  return kTableOk;
}

int32_t FillIconFileDesc(const CTableMng* tables, int iconId, SIconFileDesc* desc) {
  return FillFileName(tables, iconId, desc);
}

int32_t MakeIconFilename(const CTableMng* tables, char* buffer, size_t capacity, int iconId) {
  if (buffer == nullptr || capacity == 0) return kTableInvalidArgument;
  SIconFileDesc file;
  const int32_t status = FillIconFileDesc(tables, iconId, &file);
  // The buffer is untouched here, unlike after a name that does not fit.
  if (status < 0) return status;
  // A null text prints as nothing, because passing null to %s is undefined.
  const int written = std::snprintf(buffer, capacity, "%s.%s", file.m_szFileName != nullptr ? file.m_szFileName : "",
                                    file.m_szFileExt != nullptr ? file.m_szFileExt : "");
  // snprintf returns the full length without the terminator: "gun.png" gives 7 and needs a
  // capacity of 8, so a result equal to the capacity is already cut.
  if (written < 0 || static_cast<size_t>(written) >= capacity) {
    // A cut name would open some other file.
    buffer[0] = '\0';
    return kTableFail;
  }
  return status;
}
