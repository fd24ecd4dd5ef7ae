#pragma once
// The chat lines, read and written inside the caller's transaction: the
// world channel of each zone and the private lines between two players
// (of any zone). Lists come oldest first, the newest `most` of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CDatabase;

class CChatStore {
 public:
  struct SLine {
    int64_t id = 0;
    int64_t sender = 0;
    std::string nickname;
    std::string body;
    int64_t sent = 0;
  };

  explicit CChatStore(CDatabase& db) : m_Db(db) {}

  void AddWorld(int zoneId, int64_t sender, const std::string& nickname, const std::string& body, int64_t sent);
  void AddPrivate(int zoneId, int64_t sender, int64_t target, const std::string& nickname, const std::string& body,
                  int64_t sent);
  // The zone's world lines after the id.
  std::vector<SLine> World(int zoneId, int64_t afterId, size_t most);
  // The lines between the two players, either way.
  std::vector<SLine> Conversation(int64_t uid, int64_t other, size_t most);
  // The private lines sent to the player after the id.
  std::vector<SLine> PrivateTo(int64_t uid, int64_t afterId, size_t most);
  // The id of the last line of all (0 none).
  int64_t LastId();

 private:
  void Add(int zoneId, int type, int64_t sender, int64_t target, const std::string& nickname,
           const std::string& body, int64_t sent);
  std::vector<SLine> Read(const char* sql, int64_t a, int64_t b, size_t most);

  CDatabase& m_Db;
};
