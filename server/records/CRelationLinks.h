#pragma once
// Making and ending relations between two players of a zone, both sides at
// once. A relation asked for with type t by the applicant A of the target
// B is, in the lists:
//   1 friend   B in A's friends, A in B's
//   2 enemy    B in A's enemies (at once; no answer asked)
//   3          A becomes B's bodyguard: A in B's bodyguards, B in A's hirers
//   4          A hires B: B in A's bodyguards, A in B's hirers
// A hirer keeps at most as many bodyguards as his level's band allows (one
// per ten levels, five from level 40), and pays the bodyguard's brokerage
// price in credits when the hire is made.
#include <cstdint>

class CDatabase;
class CServerLog;
struct json_object;

class CRelationLinks {
 public:
  CRelationLinks(CDatabase& db, int zoneId, int64_t now, int64_t defaultPrice, CServerLog& log)
      : m_Db(db), m_nZoneId(zoneId), m_nNow(now), m_nDefaultPrice(defaultPrice), m_Log(log) {}

  // The type that stands on the other side of a list entry of this type.
  static int64_t Mirror(int64_t type);
  // Bodyguards a hirer of this level may keep.
  static int64_t BodyguardLimit(int64_t level);

  // Whether A may ask B for the relation now: 0, kCodeWrongState when it
  // stands already, kCodeLimitReached when the hirer is at his limit.
  // `callerRecord` is the open record of `caller` (A or B).
  int Check(int64_t caller, json_object* callerRecord, int64_t applicant, int64_t target, int64_t type);
  // Makes it (after Check), the hirer paying; kCodeCreditsShort leaves all
  // as it was. The other player's stored record follows; the caller's
  // copies are the caller's to fill.
  int Make(int64_t caller, json_object* callerRecord, int64_t applicant, int64_t target, int64_t type);
  // Ends the entry of `type` for `other` in `owner`'s lists and its other
  // side; kCodeNotFound when there is none.
  int End(int64_t owner, int64_t other, int64_t type);

 private:
  struct SSides {
    int64_t owner = 0;  // whose list holds `other` with `type`
    int64_t other = 0;
    int64_t type = 0;
    int64_t hirer = 0;  // 0 when no hire
    int64_t bodyguard = 0;
  };
  static SSides Sides(int64_t applicant, int64_t target, int64_t type);
  // The record's level, 1 when it has none.
  int64_t StoredLevel(int64_t uid);

  CDatabase& m_Db;
  int m_nZoneId;
  int64_t m_nNow;
  int64_t m_nDefaultPrice;
  CServerLog& m_Log;
};
