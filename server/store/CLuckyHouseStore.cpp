/*
 * Works on two tables: one pool row per zone, and winner rows per zone and house. AddWin trims a
 * house's rows right after adding one, so they stay bounded without a separate clean-up. Wins
 * reads back what is left under the same limit.
 */
#include "server/store/CLuckyHouseStore.h"

#include "net/wire/ApiNames.h"
#include "server/store/CDatabase.h"

int64_t CLuckyHouseStore::Pool(int zoneId, int64_t start) {
  CStatement& find = m_Db.Query("SELECT points FROM lucky_pool WHERE zone_id = ?1").Bind(1, static_cast<int64_t>(zoneId));
  // A missing row yields start but stores nothing; the row appears with the first SetPool.
  const int64_t points = find.Step() ? find.Int(0) : start;
  find.Reset();
  return points;
}

void CLuckyHouseStore::SetPool(int zoneId, int64_t points) {
  // excluded.points is the value this insert brought, so one statement serves the first write and
  // later ones.
  m_Db.Query("INSERT INTO lucky_pool (zone_id, points) VALUES (?1, ?2) "
             "ON CONFLICT (zone_id) DO UPDATE SET points = excluded.points")
      .Bind(1, static_cast<int64_t>(zoneId))
      .Bind(2, points)
      .Run();
}

void CLuckyHouseStore::AddWin(int zoneId, int house, int64_t uid, const SWin& win, int64_t now) {
  m_Db.Query("INSERT INTO lucky_win (zone_id, house, uid, nickname, user_title, avatar_url, res_id, gift_type, created) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
      .Bind(1, static_cast<int64_t>(zoneId))
      .Bind(2, static_cast<int64_t>(house))
      .Bind(3, uid)
      .Bind(4, win.nickname)
      .Bind(5, win.title)
      .Bind(6, win.avatarUrl)
      .Bind(7, win.resId)
      .Bind(8, win.giftType)
      .Bind(9, now)
      .Run();
  // Keeps the highest ids of this house and deletes the rest: were the limit 3, ids 4, 5, 6 and 7
  // would lose 4. It follows the insert so that the new row counts towards the limit.
  m_Db.Query("DELETE FROM lucky_win WHERE zone_id = ?1 AND house = ?2 AND id NOT IN "
             "(SELECT id FROM lucky_win WHERE zone_id = ?1 AND house = ?2 ORDER BY id DESC LIMIT ?3)")
      .Bind(1, static_cast<int64_t>(zoneId))
      .Bind(2, static_cast<int64_t>(house))
      .Bind(3, static_cast<int64_t>(ApiNames::Event::kMaxHistory))
      .Run();
}

std::vector<CLuckyHouseStore::SWin> CLuckyHouseStore::Wins(int zoneId, int house) {
  CStatement& find = m_Db.Query("SELECT nickname, user_title, avatar_url, res_id, gift_type FROM lucky_win "
                                "WHERE zone_id = ?1 AND house = ?2 ORDER BY id DESC LIMIT ?3")
                         .Bind(1, static_cast<int64_t>(zoneId))
                         .Bind(2, static_cast<int64_t>(house))
                         .Bind(3, static_cast<int64_t>(ApiNames::Event::kMaxHistory));
  // The braces below fill SWin by position, so the selected columns must follow its field order.
  std::vector<SWin> wins;
  while (find.Step()) wins.push_back({find.Text(0), find.Text(1), find.Text(2), find.Int(3), find.Int(4)});
  find.Reset();
  return wins;
}
