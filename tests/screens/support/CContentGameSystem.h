#pragma once
// A game system of a test's own: its tables are the built content's (key
// words, ranks), its save files go to the given folder, and it leaves when
// the object goes. Needs ZORVO_CONTENT_DIR and a GL context.
#include <string>

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoHashName.h"
#include "tests/support/Quietly.h"

namespace shell_test {

class CContentGameSystem {
 public:
  CContentGameSystem(const std::string& savePath, int wide, int high) {
    Quietly([&] {
      m_System.Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, wide - 1, high - 1, 0, savePath.c_str());
      m_bLoaded = m_System.GetTableMng()->LoadAll(ZORVO_CONTENT_DIR "/") == 1;
    });
  }
  ~CContentGameSystem() {
    Quietly([&] { m_System.Exit(); });
  }
  CContentGameSystem(const CContentGameSystem&) = delete;
  CContentGameSystem& operator=(const CContentGameSystem&) = delete;

  CGameSystem& System() { return m_System; }
  bool IsLoaded() const { return m_bLoaded; }

 private:
  CGameSystem m_System;
  bool m_bLoaded = false;
};

}  // namespace shell_test
