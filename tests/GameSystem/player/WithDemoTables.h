#pragma once
// A fighter fixture with the built demo tables: read once per suite, then
// installed for each test as the record tables and the test battle's.
#include <gtest/gtest.h>

#include "GameSystem/src/records/RecordServices.h"
#include "support/DemoTables.h"

template <class Base>
class WithDemoTables : public Base {
 protected:
  static void SetUpTestSuite() {
    CDemoTables::Load();
    s_pTables = CDemoTables::Get();
  }
  static void TearDownTestSuite() {
    CDemoTables::Unload();
    s_pTables = nullptr;
  }
  void SetUp() override {
    Base::SetUp();
    SetRecordTables(s_pTables);
    this->m_battle.m_pTables = s_pTables;
  }
  void TearDown() override {
    Base::TearDown();
    SetRecordTables(nullptr);
  }

  inline static CTableMng* s_pTables = nullptr;
};
