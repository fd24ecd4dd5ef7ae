#pragma once
// The mail rows of every box: a player's system, player and application
// mails in one zone. An application carries the relation it asks for and
// its answer. Read and written inside the caller's transaction.
#include <cstdint>
#include <string>
#include <vector>

class CDatabase;

class CMailStore {
 public:
  struct SMail {
    int64_t id = 0;
    int zoneId = 0;
    int64_t owner = 0;
    std::string channel;
    // 0 for the system.
    int64_t sender = 0;
    std::string senderName;
    std::string subject;
    std::string body;
    // The relation an application asks for; 0 for other mail.
    int64_t relationType = 0;
    bool read = false;
    int64_t result = 0;
    int64_t sent = 0;
  };
  struct SUnread {
    int64_t system = 0;
    int64_t user = 0;
    int64_t request = 0;
  };

  explicit CMailStore(CDatabase& db) : m_Db(db) {}

  // The new mail's id.
  int64_t Insert(const SMail& mail);
  // The box's newest `most` mails, newest first.
  std::vector<SMail> Box(int64_t owner, int zoneId, const std::string& channel, size_t most);
  // False when no mail has the id.
  bool Find(int64_t id, SMail& mail);
  void MarkRead(int64_t id);
  void SetResult(int64_t id, int64_t result);
  void Delete(int64_t id);
  // Every mail of the box but unanswered applications.
  void DeleteAnswered(int64_t owner, int zoneId, const std::string& channel);
  SUnread Unread(int64_t owner, int zoneId);
  // Mails the sender wrote to players since then.
  int64_t SentSince(int64_t sender, int64_t since);
  // An unanswered application of this sender to the owner for the type.
  bool HasOpenApplication(int64_t sender, int64_t owner, int zoneId, int64_t relationType);

 private:
  CDatabase& m_Db;
};
