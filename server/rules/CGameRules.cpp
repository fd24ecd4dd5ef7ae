#include "server/rules/CGameRules.h"

#include <mutex>

#include "GameSystem/src/config/CFormulaConfigReader.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoStream.h"

CGameRules::CGameRules() : m_pTables(std::make_unique<CTableMng>()) {}

CGameRules::~CGameRules() = default;

bool CGameRules::Load(const std::string& contentFolder, std::string& error) {
  if (m_pTables->LoadAll((contentFolder + "/").c_str()) != 1) {
    error = "the game's tables in " + contentFolder + " do not read";
    return false;
  }
  // The constants are the process's: read once, so a running server's
  // handlers never see them rewritten under them.
  static std::mutex lock;
  static bool formulaRead = false;
  std::lock_guard<std::mutex> hold(lock);
  if (!formulaRead) {
    Engine::CStream stream;
    const std::string path = contentFolder + "/" + kFormulaFile;
    if (stream.LoadFromFile(path.c_str()) != 1 || LoadGlobalParamsFormFile(&stream) != 1) {
      error = "the formula constants in " + path + " do not read";
      return false;
    }
    formulaRead = true;
  }
  m_bLoaded = true;
  return true;
}
