#pragma once
// The server's settings from "server.json" of the content folder: the
// signing secret (the client's default; ZORVO_SIGNING_SECRET overrides it,
// as it does the client's), the zones, the first uid.
#include <cstdint>
#include <string>
#include <vector>

#include "server/handlers/shop/SShopSettings.h"
#include "server/records/CEntrySettings.h"
#include "server/records/CPlayerSettings.h"
#include "server/rules/CFightSettings.h"
#include "server/rules/CArenaSettings.h"
#include "server/rules/CGiftSettings.h"
#include "server/rules/CChatSettings.h"
#include "server/rules/CNewsSettings.h"
#include "server/rules/CSeedSettings.h"
#include "server/rules/CEventSettings.h"
#include "server/rules/CWelcomeMailSettings.h"

struct json_object;

class CServerConfig {
 public:
  static constexpr const char* kFileName = "server.json";
  static constexpr const char* kSecretVariable = "ZORVO_SIGNING_SECRET";
  // 2^32 + 1: any uid cut to 32 bits shows.
  static constexpr int64_t kDefaultFirstUid = 4294967297LL;
  // A gift code is at most this many bytes (the client's box takes 50).
  static constexpr int kMaxGiftCodeBytes = 50;

  struct SZone {
    int id = 0;
    std::string name;
    bool top = false;
    // Shown by the zone panels: 0, 1 or 2, and the "new" mark.
    int status = 0;
    int isNew = 0;
  };

  // Reads the file; false with a message naming what is wrong (never the
  // secret itself).
  bool Load(const std::string& path, std::string& error);
  // The same from text already read.
  bool Parse(const std::string& text, std::string& error);
  const SZone* FindZone(int id) const;

  // "invite": whether invite codes are offered, and the merchandise each
  // side of a used code receives (0 none).
  struct SInvite {
    int open = 0;
    int userResId = 0;
    int ownerResId = 0;
  };

  // "partner_sessions": the sessions the stand-in partner platform
  // confirms from the start.
  struct SPartnerSession {
    std::string partnerUid;
    std::string session;
  };

  std::string secret;
  int64_t firstUid = kDefaultFirstUid;
  std::vector<SZone> zones;
  SInvite invite;
  std::vector<SPartnerSession> partnerSessions;
  // The new player's record and what server entry sends and keeps.
  CEntrySettings entry;
  // "fight" and "fight_gift": fight bounds and the gift after a won
  // campaign fight.
  CFightSettings fight;
  // The arena's prices, rank gifts and bots.
  CArenaSettings arena;
  // "gifts": the sign-in week, the login and online ladders, the download
  // gift.
  CGiftSettings gifts;
  // "seed_players": the players a fresh server starts with.
  CSeedSettings seeds;
  // "capsule_toy" and "lucky_house".
  CEventSettings events;

  // Start-up: the oldest client version served ("" any), where a new
  // client is got (http or https), the room server's address handed out
  // with every zone, and the folder of update packages below the content
  // folder ("" none).
  struct SBootstrap {
    std::string minGameVersion;
    std::string clientDownUrl;
    std::string roomServerUrl;
    std::string updateFolder;
  };
  SBootstrap bootstrap;
  // The player requests' prices and limits.
  CPlayerSettings player;
  // "shop": the classes on sale, the promotion, the gift codes.
  SShopSettings shop;
  // The chat's free and paid world shouts, and the news by zone.
  CChatSettings chat;
  CNewsSettings news;
  // "welcome_mails": planted in a player's boxes by his first entry into a
  // zone.
  CWelcomeMailSettings welcomeMails;

 private:
  bool ParseInvite(json_object* root, std::string& error);
  bool ParseBootstrap(json_object* root, std::string& error);
  bool ParsePartnerSessions(json_object* root, std::string& error);
  bool ParseShop(json_object* root, std::string& error);
};
