#pragma once
// The built demo content's tables, read once for a test suite: a suite
// loads them in SetUpTestSuite and lets them go in TearDownTestSuite.
// Needs ZORVO_CONTENT_DIR.
#include <gtest/gtest.h>

#include "GameSystem/src/tables/CTableMng.h"
#include "support/Quietly.h"

class CDemoTables {
 public:
  static void Load() {
    s_pTables = new CTableMng();
    Quietly([] { ASSERT_EQ(s_pTables->LoadAll(ZORVO_CONTENT_DIR "/"), 1); });
  }
  static void Unload() {
    delete s_pTables;
    s_pTables = nullptr;
  }
  static CTableMng* Get() { return s_pTables; }

 private:
  inline static CTableMng* s_pTables = nullptr;
};
