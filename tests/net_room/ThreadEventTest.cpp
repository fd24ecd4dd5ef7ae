/*
 * Checks the event by elapsed time and with a second thread: a timed wait ends by its timeout or
 * by a new Set, while a plain wait passes as long as the flag is up.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/room/CThreadEvent.h"

namespace {

double ThreadEventSecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ThreadEventTest, TimedWaitSleepsItsSecondWithoutASet) {
  CThreadEvent event;
  const auto start = std::chrono::steady_clock::now();
  event.TimedWait(1);
  const double seconds = ThreadEventSecondsSince(start);
  EXPECT_GE(seconds, 0.9);
  EXPECT_LT(seconds, 3.0);
}

TEST(ThreadEventTest, ASetFromAnotherThreadEndsATimedWaitAtOnce) {
  CThreadEvent event;
  // Also while the flag is already up: a timed wait waits for a new Set.
  event.Set();
  std::thread setter([&] {
    // The pause lets the main thread get into TimedWait first; a Set ahead of it would not count,
    // and the wait would run its full 5 s, over the 3 s bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    event.Set();
  });
  const auto start = std::chrono::steady_clock::now();
  event.TimedWait(5);
  EXPECT_LT(ThreadEventSecondsSince(start), 3.0);
  setter.join();
}

TEST(ThreadEventTest, WaitReturnsAtOnceAfterASetUntilAReset) {
  CThreadEvent event;
  event.Set();
  event.Wait();
  event.Wait();
  EXPECT_TRUE(event.IsSet());

  event.Reset();
  EXPECT_FALSE(event.IsSet());
  std::atomic<bool> woke{false};
  std::thread waiter([&] {
    event.Wait();
    woke = true;
  });
  // Gives the waiter time to slip through a lowered flag, which the next check would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(woke.load());
  event.Set();
  waiter.join();
  EXPECT_TRUE(woke.load());
}

}  // namespace
