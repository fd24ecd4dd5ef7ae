#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/app/CDisplayLink.h"
#include "platform/app/CManualClock.h"
#include "platform/app/CRunLoop.h"
#include "platform/app/IClock.h"

using namespace platform;

namespace {

class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&m_clock); }
  void TearDown() override { SetClock(nullptr); }

  // Advances the clock by `millis` one millisecond at a time, stepping the
  // loop after each.
  void Step(int millis) {
    for (int i = 0; i < millis; ++i) {
      m_clock.AdvanceMicroseconds(1000);
      m_loop.RunOnce();
    }
  }

  CManualClock m_clock;
  CRunLoop m_loop;
};

struct SIntervalCase {
  int interval;
  int firesPerSecond;
  int firstFireMillis;  // the first call comes one interval after the link is added
};

TEST_F(RunLoopTest, FiresAtSixtyHertzOverInterval) {
  const SIntervalCase cases[] = {{1, 60, 17}, {2, 30, 34}, {15, 4, 250}, {60, 1, 1000}, {0, 60, 17}};
  for (const SIntervalCase& c : cases) {
    SCOPED_TRACE(c.interval);
    std::vector<int64_t> fireTimes;
    auto link = CDisplayLink::Create([&] {
      STimeValue now;
      m_clock.Now(&now);
      fireTimes.push_back(now.seconds * 1'000'000 + now.microseconds);
    });
    link->SetFrameInterval(c.interval);
    STimeValue start;
    m_clock.Now(&start);
    const int64_t startMicros = start.seconds * 1'000'000 + start.microseconds;
    m_loop.Add(link);
    EXPECT_EQ(m_loop.RunOnce(), 0);

    Step(1000);
    ASSERT_EQ(static_cast<int>(fireTimes.size()), c.firesPerSecond);
    EXPECT_EQ(fireTimes.front() - startMicros, c.firstFireMillis * 1000);
    EXPECT_EQ(fireTimes.back() - startMicros, 1'000'000);  // exactly on the grid, no drift
    link->Invalidate();
    m_loop.RunOnce();
  }
}

TEST_F(RunLoopTest, LateLoopSkipsMissedFramesInsteadOfBursting) {
  int fires = 0;
  auto link = CDisplayLink::Create([&] { ++fires; });
  m_loop.Add(link);
  m_clock.AdvanceSeconds(0.5);
  EXPECT_EQ(m_loop.RunOnce(), 1);
  EXPECT_EQ(m_loop.RunOnce(), 0);
  Step(17);  // back on the 60 Hz grid: the next frame comes at the next line
  EXPECT_EQ(fires, 2);
}

TEST_F(RunLoopTest, InvalidatedLinkStopsAndLeavesTheLoop) {
  int fires = 0;
  auto link = CDisplayLink::Create([&] { ++fires; });
  m_loop.Add(link);
  Step(100);
  EXPECT_EQ(fires, 6);
  link->Invalidate();
  EXPECT_FALSE(link->IsValid());
  Step(100);
  EXPECT_EQ(fires, 6);
  EXPECT_EQ(m_loop.GetLinkCount(), 0u);
  m_loop.Add(link);  // a dead link cannot come back
  EXPECT_EQ(m_loop.GetLinkCount(), 0u);
}

// What the director does when it changes its frame rate inside a tick: the
// running link invalidates itself, forgets itself and puts a new one in.
TEST_F(RunLoopTest, LinkReplacedFromItsOwnCallback) {
  std::shared_ptr<CDisplayLink> current;
  int oldFires = 0;
  int newFires = 0;
  auto counter = std::make_shared<int>(0);  // owned by the first target only
  std::weak_ptr<int> capture = counter;
  current = CDisplayLink::Create([&, counter] {
    ++oldFires;
    ++*counter;
    current->Invalidate();
    current = CDisplayLink::Create([&] { ++newFires; });
    current->SetFrameInterval(15);
    m_loop.Add(current);
    // Still running inside the old target: its captures must be intact.
    ++*counter;
  });
  counter.reset();
  m_loop.Add(current);

  Step(17);
  EXPECT_EQ(oldFires, 1);
  EXPECT_EQ(newFires, 0);
  EXPECT_TRUE(capture.expired());  // the old target was let go after its call
  Step(250);
  EXPECT_EQ(oldFires, 1);
  EXPECT_EQ(newFires, 1);
  EXPECT_EQ(m_loop.GetLinkCount(), 1u);
}

TEST_F(RunLoopTest, RunWaitsForTheNextFrameAndStops) {
  int fires = 0;
  int pumps = 0;
  int64_t longestWait = 0;
  auto link = CDisplayLink::Create([&] {
    if (++fires == 3) m_loop.Stop();
  });
  link->SetFrameInterval(2);
  STimeValue start;
  m_clock.Now(&start);
  m_loop.Add(link);
  m_loop.SetEventSource([&] { ++pumps; });
  m_loop.SetWaitFunction([&](int64_t micros) {
    longestWait = std::max(longestWait, micros);
    m_clock.AdvanceMicroseconds(micros);
  });
  m_loop.Run();
  EXPECT_EQ(fires, 3);
  // Woken exactly when the third frame (sixth refresh) was due, not later.
  STimeValue end;
  m_clock.Now(&end);
  EXPECT_EQ((end.seconds - start.seconds) * 1'000'000 + (end.microseconds - start.microseconds),
            100'000);
  // Events are pumped at least once per refresh, even at 30 frames a second.
  EXPECT_LE(longestWait, 16'667);
  EXPECT_GE(pumps, 6);

  m_loop.Run([&] { return fires >= 5; });
  EXPECT_EQ(fires, 5);
}

}  // namespace
