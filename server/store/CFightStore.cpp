/*
 * Keeps one row per started fight, from the start that inserts it to the end that records its
 * outcome. The id from Open is what the other methods go by. Find checks it against the player and
 * the zone, while Close and MarkGiftDrawn take the id alone, so a caller that needs that check
 * runs Find first.
 */
#include "server/store/CFightStore.h"

#include "server/store/CDatabase.h"

int64_t CFightStore::Open(int64_t uid, int zoneId, int mode, int32_t mapId, int64_t defender, int64_t now) {
  // Runs before the insert, or the new fight would be closed as well. It leaves won alone, so an
  // abandoned fight keeps the default 0.
  m_Db.Query("UPDATE fight SET closed = 1 WHERE uid = ?1 AND zone_id = ?2 AND closed = 0")
      .Bind(1, uid)
      .Bind(2, static_cast<int64_t>(zoneId))
      .Run();
  m_Db.Query("INSERT INTO fight (uid, zone_id, mode, map_id, defender, started) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, uid)
      .Bind(2, static_cast<int64_t>(zoneId))
      .Bind(3, static_cast<int64_t>(mode))
      .Bind(4, static_cast<int64_t>(mapId))
      .Bind(5, defender)
      .Bind(6, now)
      .Run();
  // SQLite keeps this value per connection, so no other insert may come in between; id is the
  // INTEGER PRIMARY KEY and therefore the rowid.
  CStatement& last = m_Db.Query("SELECT last_insert_rowid()");
  const int64_t id = last.Step() ? last.Int(0) : 0;
  last.Reset();
  return id;
}

bool CFightStore::Find(int64_t id, int64_t uid, int zoneId, SFight& fight) {
  CStatement& find = m_Db.Query(
                             "SELECT mode, map_id, defender, started, won, gift_drawn, closed FROM fight "
                             "WHERE id = ?1 AND uid = ?2 AND zone_id = ?3")
                         .Bind(1, id)
                         .Bind(2, uid)
                         .Bind(3, static_cast<int64_t>(zoneId));
  const bool found = find.Step();
  if (found) {
    fight.id = id;
    fight.uid = uid;
    fight.zoneId = zoneId;
    fight.mode = static_cast<int>(find.Int(0));
    fight.mapId = static_cast<int32_t>(find.Int(1));
    fight.defender = find.Int(2);
    fight.started = find.Int(3);
    fight.won = find.Int(4) != 0;
    fight.giftDrawn = find.Int(5) != 0;
    fight.closed = find.Int(6) != 0;
  }
  find.Reset();
  return found;
}

void CFightStore::Close(int64_t id, bool won) {
  // Overwrites won whatever the row held, so a second call replaces the first outcome.
  m_Db.Query("UPDATE fight SET closed = 1, won = ?2 WHERE id = ?1").Bind(1, id).Bind(2, static_cast<int64_t>(won ? 1 : 0)).Run();
}

void CFightStore::MarkGiftDrawn(int64_t id) { m_Db.Query("UPDATE fight SET gift_drawn = 1 WHERE id = ?1").Bind(1, id).Run(); }
