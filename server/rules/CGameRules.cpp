/*
 * Loads the tables, then the formula constants by way of a process-wide global, and keeps its own
 * copy. During Load that global holds other values, so nothing else may use it meanwhile.
 */
#include "server/rules/CGameRules.h"

#include "GameSystem/src/config/CFormulaConfigReader.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoStream.h"

CGameRules::CGameRules() : m_pTables(std::make_unique<CTableMng>()), m_pConstants(std::make_unique<SFormulaConstants>()) {}

// Defined here because the header only declares the types the pointers own.
CGameRules::~CGameRules() = default;

bool CGameRules::Load(const std::string& contentFolder, std::string& error) {
  if (m_pTables->LoadAll((contentFolder + "/").c_str()) != 1) {
    error = "the game's tables in " + contentFolder + " do not read";
    return false;
  }
  // The reader fills the process's constants: they are read there and
  // kept here, and the process's put back as they were.
  const SFormulaConstants process = g_FormulaConstants;
  // Starts from defaults so the process's values cannot leak into the server's copy.
  g_FormulaConstants = SFormulaConstants();
  Engine::CStream stream;
  const std::string path = contentFolder + "/" + kFormulaFile;
  const bool read = stream.LoadFromFile(path.c_str()) == 1 && LoadGlobalParamsFormFile(&stream) == 1;
  *m_pConstants = g_FormulaConstants;
  // Put back before the result is checked, so a failed read restores it too.
  g_FormulaConstants = process;
  if (!read) {
    error = "the formula constants in " + path + " do not read";
    return false;
  }
  m_bLoaded = true;
  return true;
}
