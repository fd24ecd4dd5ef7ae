/*
 * Checks how the list of dead objects lets go of them: a logic frame releases those whose
 * countdown has run out, and destroying the list releases the rest. The tests bury objects through
 * Die, step m_dead by hand and then look the objects up by id and in the set of living test
 * objects.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Actor/support/LivingTestObjects.h"

namespace {

class DeadObjMngTest : public LivingTest {
 protected:
  // A dead object handed to the list with the countdown.
  CTestLiving* Buried(uint8_t countdown) {
    CTestLiving* object = Make();
    object->SetDeadCountdown(countdown);
    object->Die(0.0f, 2);
    EXPECT_TRUE(m_dead->Contains(object));
    return object;
  }
};

TEST_F(DeadObjMngTest, ObjectsGoAfterTheirCountdownAndTheirIdsWithThem) {
  g_GameNeighbours.battle = &m_battle;
  CTestLiving* soon = Buried(0);
  CTestLiving* later = Buried(3);
  // The ids are read now because the objects may be gone after the next frame; later their
  // pointers serve only as values to compare.
  const CRID soonId = soon->GetCRID();
  const CRID laterId = later->GetCRID();
  m_dead->LogicFrame();
  EXPECT_EQ(GameObj_GetPtr(soonId), nullptr);
  EXPECT_EQ(CTestLiving::Alive().count(soon), 0u);
  EXPECT_EQ(GameObj_GetPtr(laterId), later);
  m_dead->LogicFrame();
  EXPECT_EQ(GameObj_GetPtr(laterId), later);
  // Countdown 0 goes in the first frame, while countdown 3 outlasts two frames and goes in the
  // third.
  m_dead->LogicFrame();
  EXPECT_EQ(GameObj_GetPtr(laterId), nullptr);
  EXPECT_EQ(m_dead->GetCount(), 0);
  EXPECT_EQ(CallsStartingWith("battle ForgetBattleObject").size(), 2u);
}

TEST_F(DeadObjMngTest, AnObjectIsListedOnceAndNullIsIgnored) {
  CTestLiving* object = Buried(1);
  // Die has already listed the object, so this call is the duplicate.
  m_dead->Add(object);
  m_dead->Add(nullptr);
  EXPECT_EQ(m_dead->GetCount(), 1);
}

TEST_F(DeadObjMngTest, DestroyingTheBattleReleasesEveryListedObject) {
  CTestLiving* a = Buried(5);
  CTestLiving* b = Buried(9);
  m_dead.reset();
  EXPECT_EQ(CTestLiving::Alive().count(a), 0u);
  EXPECT_EQ(CTestLiving::Alive().count(b), 0u);
  EXPECT_EQ(CDeadObjMng::GetSingleton(), nullptr);
}

// An object whose release fails.
class CFailingRelease : public CTestLiving {
 public:
  void Release() override { throw std::runtime_error("release"); }
};

TEST_F(DeadObjMngTest, AFailingReleaseIsLoggedAndTheWalkGoesOn) {
  CRecordingConsole listener;
  IDebugConsole::Install(nullptr);
  GetConsole()->SetListener(&listener);
  auto* failing = new CFailingRelease();
  SLivingObjInit init;
  ASSERT_EQ(failing->Build(&init), 0);
  failing->Die(0.0f, 2);
  // Due in the same frame as the throwing object, so its release shows that the exception did not
  // end the walk.
  CTestLiving* after = Buried(0);
  m_dead->LogicFrame();
  // The listener is a local variable, so it is detached before it goes out of scope.
  GetConsole()->SetListener(nullptr);
  IDebugConsole::Install(&m_console);
  // The object that threw has left the list as well, so a later frame does not try it again.
  EXPECT_EQ(m_dead->GetCount(), 0);
  EXPECT_EQ(CTestLiving::Alive().count(after), 0u);
  ASSERT_EQ(listener.m_Lines.size(), 1u);
  EXPECT_NE(listener.m_Lines[0].find("CDeadObjMng::LogicFrame()"), std::string::npos);
  // Left to the test: it could not be released.
  GameObj_Remove(failing);
}

}  // namespace
