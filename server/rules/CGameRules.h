#pragma once
// The game's own tables and formula constants as the server reads them, so
// that prices, rolls, bounds and rewards are recomputed with the game's
// functions rather than taken from the client. Loaded once at start from the
// built content folder; read-only afterwards, so handler threads share it.
// The formula accessors read the server's constants, clock and VIP privilege
// only inside a Scope (a client in the same process keeps its own).
#include <cstdint>
#include <memory>
#include <string>

#include "GameSystem/src/config/CFormulaScope.h"

class CTableMng;
struct SFormulaConstants;

class CGameRules {
 public:
  static constexpr const char* kFormulaFile = "Formula.xml";

  CGameRules();
  ~CGameRules();
  CGameRules(const CGameRules&) = delete;
  CGameRules& operator=(const CGameRules&) = delete;

  // Reads every table of the folder and "Formula.xml"; false with a message
  // when either does not read.
  bool Load(const std::string& contentFolder, std::string& error);
  bool Loaded() const { return m_bLoaded; }
  const CTableMng& Tables() const { return *m_pTables; }
  const SFormulaConstants& Constants() const { return *m_pConstants; }

  // Hold it while calling the formula accessors for a request: they read
  // these constants, `now` as the server time and the asking player's
  // sure-upgrade privilege.
  CFormulaScope Scope(int64_t now, int vipSureUpgrade = 0) const { return CFormulaScope(*m_pConstants, now, vipSureUpgrade); }

 private:
  std::unique_ptr<CTableMng> m_pTables;
  std::unique_ptr<SFormulaConstants> m_pConstants;
  bool m_bLoaded = false;
};
