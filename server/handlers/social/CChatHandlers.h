#pragma once
// The chat of the asking player:
//   "chat/full_list"  chat type 1: the zone's world channel, the last 50
//                     lines; 2: the last 50 lines between the player and
//                     "send_uid" (another existing player);
//   "chat/new_list"   the zone's world lines and the private lines to the
//                     player since the player's cursor (the last 50 of
//                     each), which then moves past them;
//   "chat/send"       a line of at most 500 bytes of UTF-8, its forbidden
//                     words masked, one a second; a world shout is free
//                     while the day's free shouts last, then costs credits;
//                     a private line goes to another existing player.
// Lines are kept with the sender's nickname of the moment.
#include <cstdint>
#include <string>

class CGameRules;
class CHandlerTable;
class CRecordClock;
class CServerClock;
class CServerLog;
class CChatSettings;
struct SRequestContext;
struct json_object;

class CChatHandlers {
 public:
  CChatHandlers(const CChatSettings& settings, const CGameRules& rules, const CRecordClock& recordClock,
                const CServerClock& clock, CServerLog& log);
  void AddTo(CHandlerTable& table);

  // The whole text is valid UTF-8 without zero bytes.
  static bool IsCleanUtf8(const std::string& text);

 private:
  int FullList(SRequestContext& request);
  int NewList(SRequestContext& request);
  int Send(SRequestContext& request);

  // The other player of a private line: a whole uid that is not the
  // asker's (5008) and names an account (5006); 0 when it passes.
  int CheckPartner(SRequestContext& request, const char* field, int64_t* partner) const;
  // Takes the price of a world shout from the role once the free ones are
  // used; 5002 when the credits are short.
  int PayShout(SRequestContext& request, json_object* role) const;

  const CChatSettings& m_Settings;
  const CGameRules& m_Rules;
  const CRecordClock& m_RecordClock;
  const CServerClock& m_Clock;
  CServerLog& m_Log;
};
