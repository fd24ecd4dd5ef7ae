#pragma once
// What a handler gets: the request's fields, its connection inside the
// request's transaction (null for handlers that use no store), the reply to
// fill, and who asked.
#include <cstdint>
#include <string>

class CDatabase;
class CReply;
class CRequestFields;

struct SRequestContext {
  const CRequestFields& fields;
  CDatabase* db;
  CReply& reply;
  // The account the pipeline checked ("uid" and "login_token"), 0 for paths
  // that need none.
  int64_t uid;
  // The client's address; stands in for a device that names none.
  std::string peer;
  // The account the reply is about, for the log (handlers that name one).
  int64_t replyUid = 0;
  // The zone of a request that came in at a zone base, else 0.
  int zoneId = 0;
};
