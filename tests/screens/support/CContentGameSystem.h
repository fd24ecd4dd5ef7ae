#pragma once
// A game system of a test's own: its tables are the built content's (key
// words, ranks), its save files go to the given folder, its sounds play
// through the given hooks, and it leaves when the object goes. Needs ZORVO_CONTENT_DIR and a GL context.
#include <string>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoHashName.h"
#include "tests/support/Quietly.h"

namespace shell_test {

class CContentGameSystem {
 public:
  // `sound` (not owned) stands for the default sound layer when given.
  CContentGameSystem(const std::string& savePath, int wide, int high, Engine::IEngineSoundHooks* sound = nullptr) {
    if (sound != nullptr) {
      CGameSystemBase::SEngineHooks hooks;
      hooks.sound = sound;
      m_System.SetEngineHooks(hooks);
    }
    Quietly([&] {
      m_System.Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, wide - 1, high - 1, 0, savePath.c_str());
      m_bLoaded = m_System.GetTableMng()->LoadAll(ZORVO_CONTENT_DIR "/") == 1;
    });
  }
  ~CContentGameSystem() {
    if (m_bLanguageKept) g_GameOption.SetLanguage(m_nKeptLanguage);
    Quietly([&] { m_System.Exit(); });
  }
  CContentGameSystem(const CContentGameSystem&) = delete;
  CContentGameSystem& operator=(const CContentGameSystem&) = delete;

  CGameSystem& System() { return m_System; }
  bool IsLoaded() const { return m_bLoaded; }
  // The built content's language tables, read in English whatever language
  // an earlier test left; that language comes back when the object goes.
  bool LoadEnglishTexts() {
    if (m_System.GetTableMng()->LoadLanguageTables(ZORVO_CONTENT_DIR, 0) != 1) return false;
    if (!m_bLanguageKept) m_nKeptLanguage = g_GameOption.GetLanguage();
    m_bLanguageKept = true;
    for (int i = 0; i < CTableMng::kLanguageCount; ++i) {
      if (std::string(CTableMng::kLanguageCodes[i]) == "en_US") g_GameOption.SetLanguage(i);
    }
    return true;
  }

 private:
  CGameSystem m_System;
  bool m_bLoaded = false;
  bool m_bLanguageKept = false;
  int m_nKeptLanguage = 0;
};

}  // namespace shell_test
