/*
 * Feeds touches into the virtual input and checks which key states come out. Touches enter through
 * TouchBegan, TouchMoved and TouchEnded, and the answers are read from queries such as IsPressed,
 * IsHeld and IsClicked. Time reaches the input by two ways, the clock function it is built with
 * and the step given to Update, and Frame moves both together. The click and hold limits are read
 * from the global g_GameSettings, which the fixture sets before each test and puts back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/config/SGameSettings.h"
#include "UI/src/hud/CVirtualInput.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// The input reads this through ManualClock, so the length of a touch is what a test sets, however
// fast the test runs.
float g_Now = 0.0f;
float ManualClock() { return g_Now; }

const uint32_t kA = Engine::HashName("KeyA");
const uint32_t kB = Engine::HashName("KeyB");

class VirtualInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Saved = g_GameSettings;
    g_GameSettings.f_ClickT = 0.3f;
    g_GameSettings.f_HoldT = 0.5f;
    g_GameSettings.n_ClickPixelRage = 10;
    g_Now = 0.0f;
  }
  void TearDown() override { g_GameSettings = m_Saved; }

  // A key over (0, 0)-(100, 100), enabled.
  void AddEnabled(const char* name, int left = 0, int top = 0, int right = 100, int bottom = 100) {
    m_Input.AddKey(name, left, top, right, bottom);
    m_Input.SetKeyEnabled(Engine::HashName(name), 1);
  }
  void Frame(float step = 0.1f) {
    g_Now += step;
    m_Input.Update(step);
  }

  SGameSettings m_Saved;
  CVirtualInput m_Input{ManualClock};
};

TEST_F(VirtualInputTest, TheLaterOfTwoOverlappingKeysTakesTheTouch) {
  AddEnabled("KeyA");
  AddEnabled("KeyB", 50, 50, 150, 150);
  m_Input.TouchBegan(60, 60, 1);
  EXPECT_FALSE(m_Input.IsPressed(kA));
  EXPECT_TRUE(m_Input.IsPressed(kB));
  // Re-adding the earlier key moves it but keeps its order.
  m_Input.AddKey("KeyA", 0, 0, 200, 200);
  // (70, 70) lies inside both keys now. Had AddKey put KeyA behind KeyB in the order, KeyA would
  // take this touch.
  m_Input.TouchBegan(70, 70, 2);
  EXPECT_FALSE(m_Input.IsPressed(kA));
}

TEST_F(VirtualInputTest, OnlyATouchStrictlyInsideTakesAnEnabledKey) {
  AddEnabled("KeyA", 10, 10, 100, 100);
  m_Input.AddKey("KeyB", 200, 200, 300, 300);
  struct Case {
    int x, y;
    // The expected number of pressed keys. The first four points lie on KeyA's edges, and the last
    // is inside KeyB, which is not enabled.
    int taken;
  } cases[] = {{10, 50, 0}, {100, 50, 0}, {50, 10, 0}, {50, 100, 0}, {11, 11, 1}, {99, 99, 1}, {250, 250, 0}};
  int id = 1;
  for (const Case& c : cases) {
    // Clears the press of the case before. It disables the keys as well, so KeyA has to be enabled
    // again.
    m_Input.ResetAll();
    m_Input.SetKeyEnabled(kA, 1);
    m_Input.TouchBegan(c.x, c.y, id++);
    EXPECT_EQ(m_Input.IsPressed(kA) + m_Input.IsPressed(kB), c.taken) << c.x << "," << c.y;
  }
}

TEST_F(VirtualInputTest, EachEdgeShowsForOneFrame) {
  AddEnabled("KeyA");
  // Press and release between two updates: released and clicked next
  // frame, never pressed.
  m_Input.TouchBegan(50, 50, 1);
  m_Input.TouchEnded(50, 50, 1);
  Frame();
  EXPECT_FALSE(m_Input.IsPressed(kA));
  EXPECT_TRUE(m_Input.IsReleased(kA));
  EXPECT_TRUE(m_Input.IsClicked(kA));
  Frame();
  EXPECT_FALSE(m_Input.IsReleased(kA));
  EXPECT_FALSE(m_Input.IsClicked(kA));

  m_Input.TouchBegan(50, 50, 2);
  Frame();
  EXPECT_TRUE(m_Input.IsPressed(kA));
  Frame();
  EXPECT_FALSE(m_Input.IsPressed(kA));
  // With the two frames above this makes 0.7 s, past the hold limit of 0.5 s.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(m_Input.IsHeld(kA));
}

TEST_F(VirtualInputTest, AClickIsQuickAndShort) {
  // The two limits differ: a move of exactly 10 still clicks, but a touch of exactly 0.3 s does
  // not.
  struct Case {
    float seconds;
    int moved;
    int clicked;
  } cases[] = {{0.2f, 10, 1}, {0.2f, -10, 1}, {0.2f, 11, 0}, {0.3f, 0, 0}, {0.0f, 0, 1}};
  AddEnabled("KeyA", 0, 0, 1000, 1000);
  int id = 1;
  for (const Case& c : cases) {
    g_Now = 0.0f;
    m_Input.TouchBegan(500, 500, id);
    m_Input.TouchMoved(500 + c.moved, 500, id);
    m_Input.TouchMoved(500, 500 + c.moved, id);
    g_Now += c.seconds;
    // The end lies 500 points from the start and the click still counts, so only the moves are
    // measured.
    m_Input.TouchEnded(0, 0, id++);
    EXPECT_EQ(m_Input.IsClicked(kA), c.clicked) << c.seconds << " s, " << c.moved << " pt";
    // The click shows through one update and is gone after the second. Steps of zero clear it
    // without adding time.
    m_Input.Update(0.0f);
    m_Input.Update(0.0f);
  }
}

TEST_F(VirtualInputTest, ASeventeenthTouchIsIgnored) {
  for (int i = 0; i < 17; ++i) {
    const std::string name = "Key" + std::to_string(i);
    // The keys stand side by side, so each touch is inside one key only: key 3 spans 30 to 40 and
    // is touched at 35.
    AddEnabled(name.c_str(), i * 10, 0, i * 10 + 10, 10);
    m_Input.TouchBegan(i * 10 + 5, 5, 100 + i);
  }
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(m_Input.IsPressed(Engine::HashName(("Key" + std::to_string(i)).c_str()))) << i;
  }
  EXPECT_FALSE(m_Input.IsPressed(Engine::HashName("Key16")));
  // The touch is found by its id, 100, which holds Key0; the point given is not inside that key.
  m_Input.TouchEnded(0, 0, 100);
  Frame();
  EXPECT_TRUE(m_Input.IsReleased(Engine::HashName("Key0")));
  EXPECT_FALSE(m_Input.IsReleased(Engine::HashName("Key1")));
}

TEST_F(VirtualInputTest, AKeyDisabledWhileHeldIsSilentUntilEnabledAgain) {
  AddEnabled("KeyA");
  m_Input.TouchBegan(50, 50, 1);
  m_Input.SetKeyEnabled(kA, 0);
  // Eight frames are 0.8 s, long enough for an enabled key to be held.
  for (int i = 0; i < 8; ++i) {
    Frame();
    EXPECT_FALSE(m_Input.IsPressed(kA) || m_Input.IsHeld(kA) || m_Input.IsReleased(kA)) << i;
  }
  // The hold time starts counting again once enabled.
  m_Input.SetKeyEnabled(kA, 1);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(m_Input.IsHeld(kA));
  m_Input.TouchEnded(50, 50, 1);
  Frame();
  EXPECT_TRUE(m_Input.IsReleased(kA));
}

TEST_F(VirtualInputTest, TheFirstMoveOfATouchIsNotAMove) {
  AddEnabled("KeyA", 0, 0, 1000, 1000);
  m_Input.TouchBegan(100, 100, 1);
  m_Input.TouchMoved(110, 100, 1);
  Frame();
  int32_t x = 0, y = 0;
  m_Input.GetTouchMove(kA, &x, &y);
  EXPECT_EQ(x, 0);
  // The move counts from the first move's point, 130 - 110 = 20, and the drag from the start, 130
  // - 100 = 30.
  m_Input.TouchMoved(130, 105, 1);
  m_Input.GetTouchMove(kA, &x, &y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 5);
  m_Input.GetTouchDrag(kA, &x, &y);
  EXPECT_EQ(x, 30);
  // The end sets the position to (0, 0) but leaves the drag as the last move made it.
  m_Input.TouchEnded(0, 0, 1);
  m_Input.GetTouchDrag(kA, &x, &y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 5);
  m_Input.GetTouchPosition(kA, &x, &y);
  EXPECT_EQ(x, 0);
}

TEST_F(VirtualInputTest, ATakenOverOrRemovedKeyLeavesNoSlotNamingIt) {
  AddEnabled("KeyA");
  m_Input.TouchBegan(50, 50, 1);
  m_Input.TouchBegan(60, 60, 2);
  EXPECT_EQ(m_Input.GetSlot(0).m_pKey, nullptr);
  EXPECT_EQ(m_Input.GetSlot(1).m_pKey, m_Input.FindKey(kA));
  // The first touch's end releases nothing now.
  m_Input.TouchEnded(50, 50, 1);
  EXPECT_FALSE(m_Input.IsReleased(kA));

  m_Input.RemoveKey("KeyA");
  EXPECT_EQ(m_Input.GetSlot(1).m_pKey, nullptr);
  // Touch 2 is still down but its slot has no key, so its move and end must cope with the null
  // pointer.
  m_Input.TouchMoved(70, 70, 2);
  m_Input.TouchEnded(70, 70, 2);
  Frame();
  EXPECT_EQ(m_Input.GetKeyCount(), 0u);
}

TEST_F(VirtualInputTest, ReleaseAllEndsEveryHeldTouchAndResetAllDisables) {
  AddEnabled("KeyA");
  AddEnabled("KeyB", 200, 0, 300, 100);
  m_Input.TouchBegan(50, 50, 1);
  m_Input.TouchBegan(250, 50, 2);
  Frame();
  Frame();  // neither pressed nor yet held
  m_Input.ReleaseAll();
  Frame();
  EXPECT_TRUE(m_Input.IsReleased(kA));
  EXPECT_TRUE(m_Input.IsReleased(kB));
  EXPECT_EQ(m_Input.GetSlot(0).m_nTouchId, -1);

  m_Input.ResetAll();
  m_Input.TouchBegan(50, 50, 3);
  EXPECT_FALSE(m_Input.IsPressed(kA));
  // The touch on the disabled key has not started a press time.
  EXPECT_EQ(m_Input.FindKey(kA)->m_fPressTime, -1.0f);
}

}  // namespace
