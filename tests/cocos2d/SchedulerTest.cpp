/*
 * Checks the scheduler's two kinds of registration, per-frame updates ordered by priority and
 * selector timers with interval, repeat and delay, above all when a callback changes them in the
 * middle of a frame. A probe counts its calls and runs an optional hook inside each, through which
 * a test acts on the scheduler. Retain counts serve as evidence of registration: the creator holds
 * one reference, the update registration one, and the element that holds a target's timers one.
 * The first update a timer sees only starts it, so its time counts from the following frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "cocos2d/scene/CCScheduler.h"

using namespace cocos2d;

namespace {

// A scheduler target that records its calls; hooks let a callback act on the
// scheduler in the middle of a frame.
class Probe : public CCObject {
 public:
  explicit Probe(std::string tag = "", std::vector<std::string>* log = nullptr) : m_tag(std::move(tag)), m_log(log) {}

  void update(float) override {
    // Count and log are written before the hook runs, so a hook that unregisters the probe still
    // leaves this call on record.
    ++updates;
    if (m_log) m_log->push_back(m_tag);
    if (onUpdate) onUpdate();
  }
  void tick(float dt) {
    ++ticks;
    // The test sets frame before each scheduler update. Frame number and passed time are stored at
    // the same index, so they can be compared call by call.
    tickFrames.push_back(frame);
    tickValues.push_back(dt);
    if (onTick) onTick();
  }
  void tock(float) {
    ++tocks;
    if (onTock) onTock();
  }

  int frame = 0;
  int updates = 0;
  int ticks = 0;
  int tocks = 0;
  std::vector<int> tickFrames;
  std::vector<float> tickValues;
  std::function<void()> onUpdate, onTick, onTock;

 private:
  std::string m_tag;
  std::vector<std::string>* m_log;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The scheduler goes first and drops its references to the targets, which leaves each probe
    // with the creator's reference released below.
    scheduler->release();
    for (Probe* probe : probes) probe->release();
  }
  // The fixture keeps the creator's reference and releases it in the teardown, so tests must not
  // release these probes themselves.
  Probe* make(std::string tag = "") {
    probes.push_back(new Probe(std::move(tag), &log));
    return probes.back();
  }
  // Frame 0 starts the timers; later frames advance them.
  void runFrames(Probe* probe, int frames, float dt) {
    for (int f = 0; f < frames; ++f) {
      probe->frame = f;
      scheduler->update(dt);
    }
  }

  CCScheduler* scheduler = new CCScheduler();
  std::vector<Probe*> probes;
  std::vector<std::string> log;
};

struct TimerCase {
  const char* name;
  float interval;
  // Calls after the first one: 2 means three calls, 0 means one.
  unsigned int repeat;
  // Time until the first call. When it is 0, the first call waits for the interval instead.
  float delay;
  float timeScale;
  float dt;
  // Includes frame 0, in which the timer only starts, so 4 frames allow at most three calls.
  int frames;
  std::vector<int> firingFrames;
  std::vector<float> passedValues;  // checked when given
  bool removed;
};

// With interval 1 and steps of 0.375 the sum first passes 1 at 3 * 0.375 = 1.125 in frame 3. The
// callback gets 1.125 and the sum restarts at 0, so the next call is in frame 6. The time scale
// multiplies each step: 2 * 0.25 = 0.5 per frame fires in frames 2 and 4.
TEST_F(SchedulerTest, TimerFiresOnItsScheduleAndLeavesWhenRepeatsAreUsed) {
  // Frame times are binary fractions so the sums are exact.
  const TimerCase cases[] = {
      {"repeat 2 fires three times", 1.0f, 2, 0.0f, 1.0f, 0.25f, 20, {4, 8, 12}, {1.0f, 1.0f, 1.0f}, true},
      {"repeat 0 fires once", 0.5f, 0, 0.0f, 1.0f, 0.25f, 10, {2}, {0.5f}, true},
      {"forever with interval 0 fires every frame", 0.0f, kCCRepeatForever, 0.0f, 1.0f, 0.25f, 4, {1, 2, 3}, {}, false},
      {"passes the time actually elapsed", 1.0f, kCCRepeatForever, 0.0f, 1.0f, 0.375f, 7, {3, 6}, {1.125f, 1.125f}, false},
      // 0.75 at the delay, 0.25 carried over, so the next call is at 1.0 two frames later.
      {"delay then interval carries over", 1.0f, kCCRepeatForever, 0.5f, 1.0f, 0.375f, 8, {2, 4, 7}, {0.75f, 1.0f, 1.125f}, false},
      {"delay with repeat 0 fires once", 1.0f, 0, 0.5f, 1.0f, 0.25f, 10, {2}, {0.5f}, true},
      {"time scale hastens", 1.0f, kCCRepeatForever, 0.0f, 2.0f, 0.25f, 5, {2, 4}, {1.0f, 1.0f}, false},
      {"time scale slows", 1.0f, kCCRepeatForever, 0.0f, 0.5f, 0.5f, 9, {4, 8}, {1.0f, 1.0f}, false},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCScheduler* local = new CCScheduler();
    local->setTimeScale(c.timeScale);
    Probe* probe = new Probe();
    local->scheduleSelector(schedule_selector(Probe::tick), probe, c.interval, false, c.repeat, c.delay);
    // One reference is the creator's, the other belongs to the scheduler's element for this
    // target.
    EXPECT_EQ(probe->retainCount(), 2u);
    for (int f = 0; f < c.frames; ++f) {
      probe->frame = f;
      local->update(c.dt);
    }
    EXPECT_EQ(probe->tickFrames, c.firingFrames);
    if (!c.passedValues.empty()) {
      EXPECT_EQ(probe->tickValues, c.passedValues);
    }
    // A timer that has used up its repeats must give up the target by itself, before the scheduler
    // is released. A timer that repeats forever still holds it here.
    EXPECT_EQ(probe->retainCount(), c.removed ? 1u : 2u);
    local->release();
    EXPECT_EQ(probe->retainCount(), 1u);
    probe->release();
  }
}

TEST_F(SchedulerTest, TimerUnschedulingItselfFinishesAndTheNextTimerStillRuns) {
  Probe* probe = make();
  scheduler->scheduleSelector(schedule_selector(Probe::tick), probe, 0.0f, false);
  scheduler->scheduleSelector(schedule_selector(Probe::tock), probe, 0.0f, false);
  // The removal happens while the scheduler is walking this target's timers, and tock moves up
  // into the place of tick. A walk that simply stepped on would miss tock in that frame and end
  // with 2 tocks.
  probe->onTick = [&] { scheduler->unscheduleSelector(schedule_selector(Probe::tick), probe); };
  runFrames(probe, 4, 0.25f);
  EXPECT_EQ(probe->ticks, 1);
  EXPECT_EQ(probe->tocks, 3);  // including the frame in which tick left
  scheduler->unscheduleSelector(schedule_selector(Probe::tock), probe);
  EXPECT_EQ(probe->retainCount(), 1u);
}

TEST_F(SchedulerTest, LastTimerUnschedulingItselfRemovesTheTargetAfterTheFrame) {
  Probe* probe = make();
  scheduler->scheduleSelector(schedule_selector(Probe::tick), probe, 0.0f, false);
  unsigned int countInCall = 0;
  probe->onTick = [&] {
    scheduler->unscheduleAllSelectorsForTarget(probe);
    // Read inside the call and after the unscheduling. Dropping the reference at once could
    // destroy a target whose method is still running.
    countInCall = probe->retainCount();
  };
  runFrames(probe, 3, 0.25f);
  EXPECT_EQ(probe->ticks, 1);
  EXPECT_EQ(countInCall, 2u);  // the element still holds the target during the call
  EXPECT_EQ(probe->retainCount(), 1u);
}

TEST_F(SchedulerTest, TimerRescheduledInItsLastCallKeepsTheNewRegistration) {
  // The old timer runs out of repeats after the call; the new one must survive it.
  Probe* probe = make();
  // Repeat 0 makes the call in frame 1 the old timer's last.
  scheduler->scheduleSelector(schedule_selector(Probe::tick), probe, 0.0f, false, 0);
  probe->onTick = [&, done = false]() mutable {
    if (done) return;
    done = true;
    scheduler->unscheduleSelector(schedule_selector(Probe::tick), probe);
    scheduler->scheduleSelector(schedule_selector(Probe::tick), probe, 0.0f, false);
  };
  runFrames(probe, 5, 0.25f);
  // The new timer takes the old one's place in the walk: it starts in frame 1
  // and fires from frame 2 on.
  EXPECT_EQ(probe->tickFrames, (std::vector<int>{1, 2, 3, 4}));
  // The second reference shows that the end of the old timer did not remove the target along with
  // the new one.
  EXPECT_EQ(probe->retainCount(), 2u);
}

TEST_F(SchedulerTest, SchedulingTheSameSelectorAgainReplacesTheInterval) {
  Probe* probe = make();
  scheduler->scheduleSelector(schedule_selector(Probe::tick), probe, 1.0f, false);
  scheduler->scheduleSelector(schedule_selector(Probe::tick), probe, 0.5f, false);
  runFrames(probe, 9, 0.25f);
  // Steps of 0.25 reach 0.5 every second frame. The first interval of 1.0 would have given frames
  // 4 and 8 only.
  EXPECT_EQ(probe->tickFrames, (std::vector<int>{2, 4, 6, 8}));
  scheduler->unscheduleSelector(schedule_selector(Probe::tick), probe);
  EXPECT_EQ(probe->retainCount(), 1u);  // one timer was all there was
}

// One way for a target to leave during its own update, with the number of updates over three
// frames and the retain count expected after them.
struct SelfUnscheduleCase {
  const char* name;
  bool rescheduleInSameCall;
  int expectedUpdates;
  unsigned int expectedRetainAfter;
};

TEST_F(SchedulerTest, UpdateUnschedulingItselfIsRemovedAtTheEndOfTheFrame) {
  const SelfUnscheduleCase cases[] = {
      {"unscheduled", false, 1, 1u},
      {"rescheduled in the same frame", true, 3, 2u},
  };
  for (const SelfUnscheduleCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCScheduler* local = new CCScheduler();
    Probe* probe = new Probe();
    local->scheduleUpdateForTarget(probe, 0, false);
    unsigned int countInCall = 0;
    probe->onUpdate = [&, done = false]() mutable {
      if (done) return;
      done = true;
      local->unscheduleUpdateForTarget(probe);
      // Still 2, because the scheduler keeps its reference until the running frame is over.
      countInCall = probe->retainCount();
      // Registering again inside the same call must cancel the pending removal, so the target is
      // updated in all three frames and stays retained. Otherwise it would stop after one update.
      if (c.rescheduleInSameCall) local->scheduleUpdateForTarget(probe, 7, false);
    };
    for (int f = 0; f < 3; ++f) local->update(0.25f);
    EXPECT_EQ(countInCall, 2u);
    EXPECT_EQ(probe->updates, c.expectedUpdates);
    EXPECT_EQ(probe->retainCount(), c.expectedRetainAfter);
    local->release();
    probe->release();
  }
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistration) {
  scheduler->scheduleUpdateForTarget(make("5A"), 5, false);
  scheduler->scheduleUpdateForTarget(make("0"), 0, false);
  scheduler->scheduleUpdateForTarget(make("5B"), 5, false);
  scheduler->scheduleUpdateForTarget(make("-1"), -1, false);
  scheduler->scheduleUpdateForTarget(make("3"), 3, false);
  // Registered last but expected to run first: the lower value goes first whatever the order of
  // registration, which decides only between equals such as 5A and 5B.
  scheduler->scheduleUpdateForTarget(make("system"), kCCPrioritySystem, false);
  // Registering again keeps the first priority.
  scheduler->scheduleUpdateForTarget(probes[0], -100, false);
  // The repeated call must not take another reference. Had it changed the priority to -100, 5A
  // would come right after system in the log.
  EXPECT_EQ(probes[0]->retainCount(), 2u);
  scheduler->update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"system", "-1", "0", "3", "5A", "5B"}));
}

TEST_F(SchedulerTest, PausedTargetKeepsItsRegistrationsButIsSkipped) {
  Probe* probe = make();
  scheduler->scheduleSelector(schedule_selector(Probe::tick), probe, 0.0f, false);
  scheduler->scheduleUpdateForTarget(probe, 0, false);
  scheduler->update(0.25f);  // starts the timer, runs the update
  scheduler->pauseTarget(probe);
  scheduler->update(0.25f);
  EXPECT_EQ(probe->updates, 1);
  EXPECT_EQ(probe->ticks, 0);
  // One reference each for the creator, the timer element and the update: pausing releases none of
  // them.
  EXPECT_EQ(probe->retainCount(), 3u);
  scheduler->resumeTarget(probe);
  scheduler->update(0.25f);
  EXPECT_EQ(probe->updates, 2);
  // The timer was started before the pause, so with interval 0 it fires in the first frame after
  // the resume.
  EXPECT_EQ(probe->ticks, 1);

  // Registered paused from the start; a later timer joins the element paused too.
  Probe* waiting = make();
  scheduler->scheduleSelector(schedule_selector(Probe::tick), waiting, 0.0f, true);
  // The false has no effect here, since the paused state belongs to the target's element, which
  // the line above already created as paused.
  scheduler->scheduleSelector(schedule_selector(Probe::tock), waiting, 0.0f, false);
  scheduler->scheduleUpdateForTarget(waiting, 0, true);
  for (int f = 0; f < 3; ++f) scheduler->update(0.25f);
  EXPECT_EQ(waiting->ticks + waiting->tocks + waiting->updates, 0);
}

// A limit and the updates that outlive it, in the order in which they run. Updates whose priority
// equals the limit are dropped too: -5 removes both targets at -5, while -4 keeps them.
struct MinPriorityCase {
  int minPriority;
  std::vector<std::string> survivors;
};

TEST_F(SchedulerTest, UnscheduleWithMinPriorityDropsAllTimersAndTheUpdatesAtOrAbove) {
  const MinPriorityCase cases[] = {
      {kCCPrioritySystem, {}},
      {kCCPriorityNonSystemMin, {"system"}},
      {-5, {"system"}},
      {-4, {"system", "-5", "timed -5"}},
      {0, {"system", "-5", "timed -5"}},
      {1, {"system", "-5", "timed -5", "0"}},
      {6, {"system", "-5", "timed -5", "0", "5"}},
  };
  for (const MinPriorityCase& c : cases) {
    SCOPED_TRACE(c.minPriority);
    CCScheduler* local = new CCScheduler();
    std::vector<std::string> order;
    const std::pair<const char*, int> registrations[] = {
        {"system", kCCPrioritySystem}, {"-5", -5}, {"timed -5", -5}, {"0", 0}, {"5", 5}};
    std::vector<Probe*> targets;
    for (const auto& r : registrations) {
      targets.push_back(new Probe(r.first, &order));
      local->scheduleUpdateForTarget(targets.back(), r.second, false);
    }
    // Timers of a target whose update stays do not take its update with them.
    local->scheduleSelector(schedule_selector(Probe::tick), targets[2], 0.0f, false);
    local->unscheduleAllSelectorsWithMinPriority(c.minPriority);
    for (int f = 0; f < 3; ++f) local->update(0.25f);
    // The limit applies to updates alone. This target's timer is gone even in the cases where its
    // update stays.
    EXPECT_EQ(targets[2]->ticks, 0);
    // Takes the calls of the first frame. The minimum keeps the end iterator inside the log when
    // fewer calls were made than expected.
    std::vector<std::string> firstFrame(order.begin(), order.begin() + std::min(order.size(), c.survivors.size()));
    EXPECT_EQ(firstFrame, c.survivors);
    // The same survivors run in each of the three frames, so a surplus or missing call in any of
    // them changes the total.
    EXPECT_EQ(order.size(), 3 * c.survivors.size());
    local->release();
    for (Probe* target : targets) {
      // With the scheduler gone, dropped and surviving targets alike must be back to the creator's
      // reference.
      EXPECT_EQ(target->retainCount(), 1u);
      target->release();
    }
  }
}

TEST_F(SchedulerTest, UnscheduleAllFromInsideACallbackEmptiesTheSchedulerSafely) {
  Probe* first = make("first");
  Probe* second = make("second");
  scheduler->scheduleUpdateForTarget(first, 0, false);
  scheduler->scheduleUpdateForTarget(second, 0, false);
  scheduler->scheduleSelector(schedule_selector(Probe::tick), first, 0.0f, false);
  scheduler->scheduleSelector(schedule_selector(Probe::tock), first, 0.0f, false);
  scheduler->scheduleSelector(schedule_selector(Probe::tick), second, 0.0f, false);
  // Frame 0 runs both updates and starts the timers. Frame 1 runs both updates, then this hook
  // empties the scheduler, so neither first's tock nor second's tick gets its call. Frame 2 finds
  // nothing to run.
  first->onTick = [&] { scheduler->unscheduleAll(); };
  for (int f = 0; f < 3; ++f) scheduler->update(0.25f);
  EXPECT_EQ(first->ticks, 1);
  EXPECT_EQ(first->tocks, 0);
  EXPECT_EQ(second->ticks, 0);
  // Both updates ran in the first two frames (the second frame before the tick).
  EXPECT_EQ(first->updates, 2);
  EXPECT_EQ(second->updates, 2);
  EXPECT_EQ(first->retainCount(), 1u);
  EXPECT_EQ(second->retainCount(), 1u);
}

TEST_F(SchedulerTest, DestroyingTheSchedulerReleasesEveryTarget) {
  Probe* probe = make();
  scheduler->scheduleSelector(schedule_selector(Probe::tick), probe, 1.0f, false);
  scheduler->scheduleUpdateForTarget(probe, -3, false);
  EXPECT_EQ(probe->retainCount(), 3u);
  scheduler->release();
  // The teardown releases this member, so a new scheduler takes the place of the destroyed one.
  scheduler = new CCScheduler();
  EXPECT_EQ(probe->retainCount(), 1u);
}

}  // namespace
