/*
 * Keeps directed relation rows: each call touches only the owner's side, so a change to both sides
 * takes a second call with owner and other swapped. List joins the other player's account and
 * record at read time, so names and levels are current rather than those of the day the relation
 * began.
 */
#include "server/store/CRelationStore.h"

#include "server/store/CDatabase.h"

bool CRelationStore::Has(int zoneId, int64_t owner, int64_t other, int64_t type) {
  CStatement& find =
      m_Db.Query("SELECT 1 FROM relation WHERE zone_id = ?1 AND owner = ?2 AND other = ?3 AND type = ?4")
          .Bind(1, static_cast<int64_t>(zoneId))
          .Bind(2, owner)
          .Bind(3, other)
          .Bind(4, type);
  const bool found = find.Step();
  find.Reset();
  return found;
}

void CRelationStore::Add(int zoneId, int64_t owner, int64_t other, int64_t type, int64_t since) {
  // The primary key is zone, owner, other and type, so a repeated add keeps the first row with its
  // earlier since. IGNORE does not cover foreign keys: an unknown account still makes Run throw.
  m_Db.Query("INSERT OR IGNORE INTO relation (zone_id, owner, other, type, since) VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, static_cast<int64_t>(zoneId))
      .Bind(2, owner)
      .Bind(3, other)
      .Bind(4, type)
      .Bind(5, since)
      .Run();
}

void CRelationStore::Remove(int zoneId, int64_t owner, int64_t other, int64_t type) {
  // Deleting a relation that does not exist changes nothing and raises no error.
  m_Db.Query("DELETE FROM relation WHERE zone_id = ?1 AND owner = ?2 AND other = ?3 AND type = ?4")
      .Bind(1, static_cast<int64_t>(zoneId))
      .Bind(2, owner)
      .Bind(3, other)
      .Bind(4, type)
      .Run();
}

int64_t CRelationStore::Count(int zoneId, int64_t owner, int64_t type) {
  // The type is matched exactly; 0 does not mean every type here, as it does in List.
  CStatement& count = m_Db.Query("SELECT COUNT(*) FROM relation WHERE zone_id = ?1 AND owner = ?2 AND type = ?3")
                          .Bind(1, static_cast<int64_t>(zoneId))
                          .Bind(2, owner)
                          .Bind(3, type);
  const int64_t counted = count.Step() ? count.Int(0) : 0;
  count.Reset();
  return counted;
}

std::vector<CRelationStore::SEntry> CRelationStore::List(int zoneId, int64_t owner, int64_t type, size_t most) {
  // The LEFT JOIN keeps players who have no record in this zone and shows them at level 1. With
  // type 0, a player who is both friend (1) and bodyguard (3) appears twice. Ordering by other
  // after since keeps the order fixed when two relations share a time.
  CStatement& find =
      m_Db.Query(
              "SELECT r.other, r.type, a.nickname, a.user_title, a.avatar_url, COALESCE(p.level, 1) "
              "FROM relation r JOIN account a ON a.uid = r.other "
              "LEFT JOIN record p ON p.uid = r.other AND p.zone_id = r.zone_id "
              "WHERE r.zone_id = ?1 AND r.owner = ?2 AND (?3 = 0 OR r.type = ?3) ORDER BY r.since, r.other LIMIT ?4")
          .Bind(1, static_cast<int64_t>(zoneId))
          .Bind(2, owner)
          .Bind(3, type)
          .Bind(4, static_cast<int64_t>(most));
  std::vector<SEntry> entries;
  while (find.Step()) {
    SEntry entry;
    entry.uid = find.Int(0);
    entry.type = find.Int(1);
    entry.nickname = find.Text(2);
    entry.userTitle = find.Text(3);
    entry.avatarUrl = find.Text(4);
    entry.level = find.Int(5);
    entries.push_back(entry);
  }
  find.Reset();
  return entries;
}
