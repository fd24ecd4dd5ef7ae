/*
 * These tests cover how objects get, share out and give back ids in the process-wide CRID table
 * and in a single CCRIDArea. An id is an area's base plus an index: it is either generated by the
 * area or asked for by the caller, and GameObj_GetPtr leads from it back to the object. The table
 * hands out nothing until Build has run, so the fixture builds it before each test and clears it
 * after. Warnings are part of what is checked, so many calls run inside Quietly, which returns the
 * log text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Actor/src/object/CCRIDArea.h"
#include "Actor/src/object/CGameObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/object/GameObjStatus.h"
#include "VoEngine/src/core/VoEngine.h"
#include "support/Quietly.h"

namespace {

class CRIDTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only switches the engine log on; no system is installed.
    Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
    ASSERT_EQ(GetCRIDTable()->Build(), kGameObjOk);
  }
  void TearDown() override { GetCRIDTable()->Clear(); }

  // Objects registered with generated host ids until the generated range
  // (indices 16..255) is used up.
  std::vector<std::unique_ptr<CGameObj>> FillHostRange() {
    // The objects are handed to the caller because destroying one frees its id. They live on the
    // heap since the table refers to them by address, and a growing vector moves only the
    // pointers.
    std::vector<std::unique_ptr<CGameObj>> objects;
    for (int i = 0; i < 240; ++i) {
      objects.push_back(std::make_unique<CGameObj>());
      EXPECT_NE(GameObj_AddGenID(objects.back().get(), CRID_AREA_HOST), kNoCRID);
    }
    return objects;
  }
};

TEST_F(CRIDTableTest, GeneratedIdsStartAtEachAreasFirstFreeIndex) {
  CGameObj host, seat0, seat11;
  // The host area starts generating at index 16, 0x1000000 + 0x10. Seats start at index 0 and lie
  // 0x10000 apart, so seat 11 begins at 0x3000000 + 0xB0000.
  EXPECT_EQ(GameObj_AddGenID(&host, CRID_AREA_HOST), 0x1000010u);
  EXPECT_EQ(host.GetCRID(), 0x1000010u);
  EXPECT_EQ(GameObj_AddGenID(&seat0, CRID_AREA_CLIENT_SUB), 0x3000000u);
  EXPECT_EQ(GameObj_AddGenID(&seat11, CRID_AREA_CLIENT_SUB + 11), 0x30B0000u);
  EXPECT_EQ(GameObj_GetPtr(0x30B0000u), &seat11);
  EXPECT_EQ(GameObj_GetPtr(0x1000010u), &host);
  EXPECT_EQ(GameObj_GetPtr(kNoCRID), nullptr);
  // One below the host area's base, while the next check uses an id inside the area that nobody
  // holds. Both give null.
  EXPECT_EQ(GameObj_GetPtr(0x0FFFFFFu), nullptr);
  EXPECT_EQ(GameObj_GetPtr(0x1000011u), nullptr);

  // The reserved host ids are reachable only when given.
  CGameObj reserved;
  EXPECT_EQ(GameObj_AddWithID(&reserved, 0x1000003u), kGameObjOk);
  EXPECT_EQ(GameObj_GetPtr(0x1000003u), &reserved);
  // Areas 0 and 2 are never built.
  CGameObj nowhere;
  std::string log = Quietly([&] { EXPECT_LT(GameObj_AddWithID(&nowhere, 0x2000005u), 0); });
  EXPECT_NE(log.find("Failed to Add a unit to area(2)"), std::string::npos) << log;
  EXPECT_EQ(nowhere.GetCRID(), kNoCRID);
}

TEST_F(CRIDTableTest, ATakenIdGivesTheNewcomerTheNextFreeIdOfItsArea) {
  CGameObj first, second;
  ASSERT_EQ(GameObj_AddWithID(&first, 0x3020005u), kGameObjOk);
  // The status 1 is neither success nor failure: the object was added, but under another id. A
  // caller must read GetCRID instead of assuming it got the id it asked for.
  std::string log = Quietly([&] { EXPECT_EQ(GameObj_AddWithID(&second, 0x3020005u), 1); });
  EXPECT_NE(log.find("CRTIDArea Find dup ID=3020005(Change new obj CRID to=3020006) !!"), std::string::npos)
      << log;
  EXPECT_EQ(first.GetCRID(), 0x3020005u);
  EXPECT_EQ(second.GetCRID(), 0x3020006u);
  EXPECT_EQ(GameObj_GetPtr(0x3020005u), &first);
  EXPECT_EQ(GameObj_GetPtr(0x3020006u), &second);
}

TEST_F(CRIDTableTest, DestroyingAnObjectFreesItsIdAndAnUnbuiltOneTouchesNothing) {
  CGameObj keeper;
  {
    CGameObj gone;
    ASSERT_EQ(GameObj_AddWithID(&gone, 0x1000020u), kGameObjOk);
    // Its destructor runs with no id and must leave the table's entries alone.
    CGameObj never;  // destroyed without an id
  }
  EXPECT_EQ(GameObj_GetPtr(0x1000020u), nullptr);
  EXPECT_EQ(GameObj_AddWithID(&keeper, 0x1000020u), kGameObjOk);
  // Only the keeper is counted, so the destroyed object left no entry behind.
  EXPECT_EQ(GetCRIDTable()->GetArea(CRID_AREA_HOST).GetCount(), 1u);

  // After a rebuild the table has forgotten it; removing still clears the id.
  ASSERT_EQ(GetCRIDTable()->Build(), kGameObjOk);
  // The rebuilt table no longer holds this object. Its id is cleared all the same, and the count
  // stays at 0 instead of dropping below it.
  GameObj_Remove(&keeper);
  EXPECT_EQ(keeper.GetCRID(), kNoCRID);
  EXPECT_EQ(GetCRIDTable()->GetArea(CRID_AREA_HOST).GetCount(), 0u);
}

TEST_F(CRIDTableTest, GeneratedIdsRotateAndAFreedIdWaitsForTheRotation) {
  CGameObj a, b, c;
  ASSERT_EQ(GameObj_AddGenID(&a, CRID_AREA_CLIENT_SUB + 1), 0x3010000u);
  ASSERT_EQ(GameObj_AddGenID(&b, CRID_AREA_CLIENT_SUB + 1), 0x3010001u);
  GameObj_Remove(&a);
  // Index 0 is free again, but the search goes on after the last id given. A freed id is therefore
  // not handed to another object at once, while others may still refer to it.
  EXPECT_EQ(GameObj_AddGenID(&c, CRID_AREA_CLIENT_SUB + 1), 0x3010002u);
  EXPECT_EQ(GameObj_AddGenID(nullptr, CRID_AREA_HOST), kNoCRID);
}

TEST_F(CRIDTableTest, AFullAreaDisplacesNoOneAndLeavesTheNewcomerWithoutAnId) {
  std::vector<std::unique_ptr<CGameObj>> objects = FillHostRange();
  const CCRIDArea& host = GetCRIDTable()->GetArea(CRID_AREA_HOST);
  ASSERT_EQ(host.GetCount(), 240u);

  // A generated id: none is left above the reserved indices.
  CGameObj late;
  std::string log = Quietly([&] { EXPECT_EQ(GameObj_AddGenID(&late, CRID_AREA_HOST), kNoCRID); });
  EXPECT_NE(log.find("Warnning: CRTIDArea (BaseID=1000000) is full !!"), std::string::npos) << log;
  EXPECT_NE(log.find("Failed to Add a unit to area !"), std::string::npos) << log;
  EXPECT_EQ(late.GetCRID(), kNoCRID);

  // A taken id with no generated id to fall back on: the holder keeps it.
  log = Quietly([&] { EXPECT_EQ(GameObj_AddWithID(&late, 0x1000010u), kGameObjFail); });
  EXPECT_NE(log.find("CRTIDArea (BaseID=1000000) is full !!"), std::string::npos) << log;
  EXPECT_EQ(late.GetCRID(), kNoCRID);
  EXPECT_EQ(GameObj_GetPtr(0x1000010u), objects[0].get());
  EXPECT_EQ(objects[0]->GetCRID(), 0x1000010u);
  EXPECT_EQ(host.GetCount(), 240u);
  // A free reserved id still works.
  EXPECT_EQ(GameObj_AddWithID(&late, 0x1000001u), kGameObjOk);
}

TEST_F(CRIDTableTest, NothingIsAddedBeforeBuild) {
  // Undoes the Build from SetUp, so both ways of adding an object meet an unbuilt table.
  GetCRIDTable()->Clear();
  CGameObj object;
  std::string log = Quietly([&] {
    EXPECT_EQ(GameObj_AddGenID(&object, CRID_AREA_HOST), kNoCRID);
    EXPECT_EQ(GameObj_AddWithID(&object, 0x1000000u), kGameObjFail);
  });
  EXPECT_NE(log.find("Error: CRIDTable::AddObjGenID()  No Build !"), std::string::npos) << log;
  EXPECT_NE(log.find("Error: CCRIDTable::AddObjWithSpecifiedID()  No Build !"), std::string::npos) << log;
  EXPECT_EQ(GameObj_GetPtr(0x1000000u), nullptr);
  CGameObj base;
  // The base object's Build needs neither a record nor the table, and its type stays 255.
  EXPECT_EQ(base.Build(nullptr), 0);
  EXPECT_EQ(base.GetType(), 255);
}

struct SCreateCase {
  uint32_t size;
  CRID base;
  int32_t status;
};

TEST(CRIDArea, CreateRefusesAnEmptyAreaAndARangeReachingTheEnd) {
  // An area may not reach too near the top of the number range. 0xFFFFFFEE + 16 gives 0xFFFFFFFE
  // and is refused; a base one lower gives 0xFFFFFFFD and is accepted.
  const SCreateCase cases[] = {
      {0, 0x1000000u, kGameObjFail}, {16, 0xFFFFFFEEu, kGameObjFail}, {16, 0xFFFFFFEDu, kGameObjOk}};
  for (const SCreateCase& c : cases) {
    CCRIDArea area;
    EXPECT_EQ(area.Create(c.size, c.base, 0), c.status) << c.size << " from " << c.base;
  }
  CCRIDArea area;
  // The start index 9 lies outside an area of 8, so it falls back to 0.
  ASSERT_EQ(area.Create(8, 100, 9), kGameObjOk);
  EXPECT_EQ(area.GetStartIndex(), 0u);
  CGameObj object;
  // The area covers ids 100 to 107, so 99 and 108 are the nearest ids outside it on either side.
  EXPECT_EQ(area.AddWithID(&object, 99), -1);
  EXPECT_EQ(area.AddWithID(&object, 108), -1);
  // Index 3 does not hold this object, so the removal is refused.
  EXPECT_EQ(area.RemoveAt(3, &object), kGameObjFail);
  area.Clear();
  // A cleared area has no room left to give, so it returns no id until it is created again.
  EXPECT_EQ(area.AllocID(&object), kNoCRID);
}

}  // namespace
