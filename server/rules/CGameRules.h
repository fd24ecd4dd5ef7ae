#pragma once
// The game's own tables and formula constants as the server reads them, so
// that prices, rolls, bounds and rewards are recomputed with the game's
// functions rather than taken from the client. Loaded once at start from the
// built content folder; read-only afterwards, so handler threads share it.
#include <memory>
#include <string>

class CTableMng;

class CGameRules {
 public:
  static constexpr const char* kFormulaFile = "Formula.xml";

  CGameRules();
  ~CGameRules();
  CGameRules(const CGameRules&) = delete;
  CGameRules& operator=(const CGameRules&) = delete;

  // Reads every table of the folder and the formula constants (the
  // process-wide g_FormulaConstants, read once per process: a test's
  // client shares them); false with a message when either does not read.
  bool Load(const std::string& contentFolder, std::string& error);
  bool Loaded() const { return m_bLoaded; }
  const CTableMng& Tables() const { return *m_pTables; }

 private:
  std::unique_ptr<CTableMng> m_pTables;
  bool m_bLoaded = false;
};
