/*
 * Queues gifts as rows that Pending only reads, so a gift comes back on each call until Delete
 * removes it by the id Pending gave.
 */
#include "server/store/CGiftStore.h"

#include "server/store/CDatabase.h"

std::vector<CGiftStore::SGift> CGiftStore::Pending(int64_t uid, int zoneId, size_t most) {
  // Rows of zone 0 match whatever zone is asked for: a call for zone 3 sees the gifts of zones 0
  // and 3, lowest id first.
  CStatement& find = m_Db.Query("SELECT id, body FROM gift WHERE uid = ?1 AND zone_id IN (0, ?2) ORDER BY id LIMIT ?3")
                         .Bind(1, uid)
                         .Bind(2, static_cast<int64_t>(zoneId))
                         .Bind(3, static_cast<int64_t>(most));
  std::vector<SGift> gifts;
  while (find.Step()) gifts.push_back({find.Int(0), find.Text(1)});
  find.Reset();
  return gifts;
}

void CGiftStore::Delete(int64_t id) { m_Db.Query("DELETE FROM gift WHERE id = ?1").Bind(1, id).Run(); }

void CGiftStore::Add(int64_t uid, int zoneId, const std::string& body, int64_t createdSeconds) {
  m_Db.Query("INSERT INTO gift (uid, zone_id, body, created) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, uid)
      .Bind(2, static_cast<int64_t>(zoneId))
      .Bind(3, body)
      .Bind(4, createdSeconds)
      .Run();
}
