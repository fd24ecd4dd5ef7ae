#pragma once
// Remembers the levels of a group that the player cannot enter yet, so that
// the battle report can tell whether any has become enterable since. The
// loading scene remembers before a battle; the report asks afterwards.
#include <cstdint>
#include <vector>

class CTableMng;
class ILevelQueryHost;

class CLockedLevelWatch {
 public:
  // Forgets the earlier list; keeps the installed levels of the group (no
  // client test) that have a record and that CheckLevelEntry refuses.
  void RememberLockedLevelsOfGroup(const CTableMng* tables, const ILevelQueryHost& host, int groupId);
  // Drops the levels whose record fails or that are still refused; true
  // when any level is left, i.e. has become enterable.
  bool AnyRememberedLevelUnlocked(const CTableMng* tables, const ILevelQueryHost& host);

  // The first remembered level, forgotten; false when none is left.
  bool TakeFirst(int32_t* levelId);

  const std::vector<int32_t>& GetLevelIds() const { return m_LevelIds; }

 private:
  std::vector<int32_t> m_LevelIds;
};
