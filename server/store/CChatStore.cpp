/*
 * Stores world and private chat lines in one `chat` table and reads them back by condition.
 * AddWorld and AddPrivate differ in the type and target they give Add; the three list methods
 * differ in the condition they give Read. Row ids serve as the order of the lines and as the mark
 * after which World and PrivateTo read on.
 */
#include "server/store/CChatStore.h"

#include "net/wire/ApiNames.h"
#include "server/store/CDatabase.h"

void CChatStore::Add(int zoneId, int type, int64_t sender, int64_t target, const std::string& nickname,
                     const std::string& body, int64_t sent) {
  m_Db.Query("INSERT INTO chat (zone_id, chat_type, sender, target, nickname, body, sent) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .Bind(1, static_cast<int64_t>(zoneId))
      .Bind(2, static_cast<int64_t>(type))
      .Bind(3, sender)
      .Bind(4, target)
      .Bind(5, nickname)
      .Bind(6, body)
      .Bind(7, sent)
      .Run();
}

void CChatStore::AddWorld(int zoneId, int64_t sender, const std::string& nickname, const std::string& body,
                          int64_t sent) {
  // A world line has no receiver, so its target is 0.
  Add(zoneId, ApiNames::Chat::kTypeWorld, sender, 0, nickname, body, sent);
}

void CChatStore::AddPrivate(int zoneId, int64_t sender, int64_t target, const std::string& nickname,
                            const std::string& body, int64_t sent) {
  Add(zoneId, ApiNames::Chat::kTypePrivate, sender, target, nickname, body, sent);
}

// `sql` may use ?1 and ?2, while ?3 is taken by the limit. With matching ids 1 to 10 and `most` 3,
// the inner query picks 10, 9, 8 and the outer one returns 8, 9, 10.
std::vector<CChatStore::SLine> CChatStore::Read(const char* sql, int64_t a, int64_t b, size_t most) {
  // The newest `most` rows, turned oldest first.
  const std::string query = std::string("SELECT id, sender, nickname, body, sent FROM (SELECT * FROM chat WHERE ") +
                            sql + " ORDER BY id DESC LIMIT ?3) ORDER BY id";
  CStatement& find = m_Db.Query(query).Bind(1, a).Bind(2, b).Bind(3, static_cast<int64_t>(most));
  std::vector<SLine> lines;
  while (find.Step()) lines.push_back({find.Int(0), find.Int(1), find.Text(2), find.Text(3), find.Int(4)});
  find.Reset();
  return lines;
}

std::vector<CChatStore::SLine> CChatStore::World(int zoneId, int64_t afterId, size_t most) {
  // The type numbers written out in these conditions must agree with the ApiNames::Chat constants
  // that Add stores.
  return Read("zone_id = ?1 AND chat_type = 1 AND id > ?2", zoneId, afterId, most);
}

std::vector<CChatStore::SLine> CChatStore::Conversation(int64_t uid, int64_t other, size_t most) {
  // The outer brackets are needed: AND binds tighter than OR, so without them the second direction
  // would match lines of any type.
  return Read("chat_type = 2 AND ((sender = ?1 AND target = ?2) OR (sender = ?2 AND target = ?1))", uid, other, most);
}

std::vector<CChatStore::SLine> CChatStore::PrivateTo(int64_t uid, int64_t afterId, size_t most) {
  return Read("chat_type = 2 AND target = ?1 AND id > ?2", uid, afterId, most);
}

int64_t CChatStore::LastId() {
  // MAX over an empty table yields NULL, which COALESCE turns into 0.
  CStatement& last = m_Db.Query("SELECT COALESCE(MAX(id), 0) FROM chat");
  const int64_t id = last.Step() ? last.Int(0) : 0;
  last.Reset();
  return id;
}
