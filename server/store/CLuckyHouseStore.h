#pragma once
// What the lucky house shares among the players of a zone: its jackpot pool
// and each house's latest winners (top prizes and jackpots), the newest
// ApiNames::Event::kMaxHistory kept. Inside the caller's transaction.
#include <cstdint>
#include <string>
#include <vector>

class CDatabase;

class CLuckyHouseStore {
 public:
  struct SWin {
    std::string nickname;
    std::string title;
    std::string avatarUrl;
    int64_t resId = 0;
    int64_t giftType = 0;
  };

  explicit CLuckyHouseStore(CDatabase& db) : m_Db(db) {}

  // The zone's pool; `start` when it never had one.
  int64_t Pool(int zoneId, int64_t start);
  void SetPool(int zoneId, int64_t points);
  // Adds a winner and forgets those past the kept number.
  void AddWin(int zoneId, int house, int64_t uid, const SWin& win, int64_t now);
  // Newest first.
  std::vector<SWin> Wins(int zoneId, int house);

 private:
  CDatabase& m_Db;
};
