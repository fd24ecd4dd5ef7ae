#include "server/store/CMigrations.h"

namespace {

// Accounts, the player records server entry sends, and the id counters.
const char* const kAccountsAndRecords = R"SQL(
CREATE TABLE account (
  uid INTEGER PRIMARY KEY,
  kind INTEGER NOT NULL,
  user_name TEXT NOT NULL UNIQUE,
  pw_salt TEXT,
  pw_hash TEXT,
  token TEXT NOT NULL,
  partner_uid TEXT UNIQUE,
  device_id TEXT NOT NULL DEFAULT '',
  info_level INTEGER NOT NULL DEFAULT 0,
  nickname TEXT UNIQUE,
  user_title TEXT NOT NULL DEFAULT '',
  avatar_url TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL
);
CREATE INDEX account_device ON account (device_id);
CREATE TABLE record (
  uid INTEGER NOT NULL REFERENCES account (uid),
  zone_id INTEGER NOT NULL,
  body TEXT NOT NULL,
  level INTEGER NOT NULL DEFAULT 0,
  hero_rank INTEGER NOT NULL DEFAULT 0,
  updated INTEGER NOT NULL,
  PRIMARY KEY (uid, zone_id)
);
CREATE INDEX record_by_level ON record (zone_id, level);
CREATE INDEX record_by_hero_rank ON record (zone_id, hero_rank);
CREATE TABLE counter (
  name TEXT PRIMARY KEY,
  next INTEGER NOT NULL
);
)SQL";

// Devices that registered, invite codes, and the gifts a player receives
// with the next server entry.
const char* const kDevicesInvitesGifts = R"SQL(
CREATE TABLE device (
  device_id TEXT PRIMARY KEY,
  plat TEXT NOT NULL DEFAULT '',
  channel_id TEXT NOT NULL DEFAULT '',
  game_version TEXT NOT NULL DEFAULT '',
  first_seen INTEGER NOT NULL,
  last_seen INTEGER NOT NULL
);
CREATE TABLE invite (
  uid INTEGER PRIMARY KEY REFERENCES account (uid),
  code TEXT NOT NULL UNIQUE,
  used_code TEXT
);
CREATE TABLE gift (
  id INTEGER PRIMARY KEY,
  uid INTEGER NOT NULL REFERENCES account (uid),
  zone_id INTEGER NOT NULL DEFAULT 0,
  body TEXT NOT NULL,
  created INTEGER NOT NULL
);
CREATE INDEX gift_by_uid ON gift (uid);
)SQL";

// The fights a player started: one row per start, closed by its end (won or
// not), and whether the won campaign fight's gift was drawn.
const char* const kFights = R"SQL(
CREATE TABLE fight (
  id INTEGER PRIMARY KEY,
  uid INTEGER NOT NULL REFERENCES account (uid),
  zone_id INTEGER NOT NULL,
  mode INTEGER NOT NULL,
  map_id INTEGER NOT NULL,
  defender INTEGER NOT NULL DEFAULT 0,
  started INTEGER NOT NULL,
  won INTEGER NOT NULL DEFAULT 0,
  gift_drawn INTEGER NOT NULL DEFAULT 0,
  closed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX fight_open ON fight (uid, zone_id, closed);
)SQL";

// Mail of the three boxes (an application names the relation it asks for
// and keeps its answer) and the relations, one row per side.
const char* const kMailAndRelations = R"SQL(
CREATE TABLE mail (
  id INTEGER PRIMARY KEY,
  zone_id INTEGER NOT NULL,
  owner INTEGER NOT NULL REFERENCES account (uid),
  channel TEXT NOT NULL,
  sender INTEGER NOT NULL,
  sender_name TEXT NOT NULL,
  subject TEXT NOT NULL,
  body TEXT NOT NULL,
  relation_type INTEGER NOT NULL DEFAULT 0,
  is_read INTEGER NOT NULL DEFAULT 0,
  result INTEGER NOT NULL DEFAULT 0,
  sent INTEGER NOT NULL
);
CREATE INDEX mail_by_owner ON mail (owner, zone_id, channel);
CREATE INDEX mail_by_sender ON mail (sender, sent);
CREATE TABLE relation (
  zone_id INTEGER NOT NULL,
  owner INTEGER NOT NULL REFERENCES account (uid),
  other INTEGER NOT NULL REFERENCES account (uid),
  type INTEGER NOT NULL,
  since INTEGER NOT NULL,
  PRIMARY KEY (zone_id, owner, other, type)
);
)SQL";

// Chat lines: the world channel of a zone and private lines between two
// players, in the order they were sent.
const char* const kChat = R"SQL(
CREATE TABLE chat (
  id INTEGER PRIMARY KEY,
  zone_id INTEGER NOT NULL,
  chat_type INTEGER NOT NULL,
  sender INTEGER NOT NULL REFERENCES account (uid),
  target INTEGER NOT NULL DEFAULT 0,
  nickname TEXT NOT NULL DEFAULT '',
  body TEXT NOT NULL,
  sent INTEGER NOT NULL
);
CREATE INDEX chat_by_zone ON chat (zone_id, chat_type, id);
CREATE INDEX chat_by_target ON chat (target, id);
CREATE INDEX chat_by_sender ON chat (sender, id);
)SQL";

// The lucky house's jackpot pool of a zone and each house's latest
// winners.
const char* const kLuckyHouse = R"SQL(
CREATE TABLE lucky_pool (
  zone_id INTEGER PRIMARY KEY,
  points INTEGER NOT NULL
);
CREATE TABLE lucky_win (
  id INTEGER PRIMARY KEY,
  zone_id INTEGER NOT NULL,
  house INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  nickname TEXT NOT NULL,
  user_title TEXT NOT NULL,
  avatar_url TEXT NOT NULL,
  res_id INTEGER NOT NULL,
  gift_type INTEGER NOT NULL,
  created INTEGER NOT NULL
);
CREATE INDEX lucky_win_by_house ON lucky_win (zone_id, house, id);
)SQL";

// The portrait the profile panel chose (0 to 5).
const char* const kAccountAvatarId = R"SQL(
ALTER TABLE account ADD COLUMN avatar_id INTEGER NOT NULL DEFAULT 0;
)SQL";

}  // namespace

const std::vector<SMigration>& CMigrations::All() {
  static const std::vector<SMigration> steps = {
      {1, kAccountsAndRecords},
      {2, kDevicesInvitesGifts},
      {3, kFights},
      {5, kMailAndRelations},
      {6, kChat},
      {7, kLuckyHouse},
      {8, kAccountAvatarId},
  };
  return steps;
}
