#pragma once
// The content's data tables, loaded once for the targets that read records
// against them (header-only: the support library does not link the game's
// data).
#include <string>

#include "FuzzTarget.h"
#include "GameSystem/src/tables/CTableMng.h"

namespace fuzz {

inline const CTableMng& ContentTables() {
  static CTableMng* const tables = [] {
    auto* made = new CTableMng();
    FuzzCheck(made->LoadAll((std::string(ContentFolder()) + "/").c_str()) == 1, "the content's tables did not load");
    return made;
  }();
  return *tables;
}

}  // namespace fuzz
