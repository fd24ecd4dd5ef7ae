#pragma once
// The key sets' default bindings read from the default key-map table
// ("DefKeyMap.txt"): the row keyed by the action, entry `preset` of its
// seven, whose four codes come as first down, second down, first up, second
// up (FillDefKeyMapDesc swaps the group's middle columns into that order).
#include "GameSystem/src/saves/IDefaultKeyMap.h"

class CTableMng;

class CTableDefaultKeyMap : public IDefaultKeyMap {
 public:
  // tables may be null (no bindings then); it must outlive this object.
  explicit CTableDefaultKeyMap(const CTableMng* tables) : m_pTables(tables) {}

  bool GetDefaultBinding(int preset, int action, SKeyBinding* binding) const override;

 private:
  const CTableMng* m_pTables;
};
