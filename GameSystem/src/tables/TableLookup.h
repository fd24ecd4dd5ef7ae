#pragma once
// Finding a table for the row readers, which may be handed no manager.
#include "GameSystem/src/tables/CTableMng.h"

// The named table; null without a manager too.
inline const CTableBase* FindTable(const CTableMng* tables, const char* name) {
  return tables != nullptr ? tables->GetTable(name) : nullptr;
}
