/*
 * Drives a display-link director by hand and checks its frame timing, pausing, scene switching and
 * shutdown. A manual clock stands in for the platform clock: Tick moves it and then runs one main
 * loop, so time passes only when a test says so. Plain-function hooks count their calls in the
 * global g_log, while RecordingScene objects append their life-cycle events to m_scenes. Tests
 * compare these records after a tick, because a scene switch waits for the next main loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDisplayLinkDirector.h"
#include "cocos2d/scene/CCScheduler.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d/LifeProbe.h"
#include "tests/cocos2d/RecordingScene.h"

using namespace cocos2d;

namespace {

// Hooks are plain functions, so they report through this record.
struct HookLog {
  int pauses = 0;
  int resumes = 0;
  int ticks = 0;
  int renders = 0;
  std::vector<float> tickTimes;
  std::vector<int> tickArgs;
  LifeProbe* probe = nullptr;
  // Points at a bool local to the running test, so it is valid for that test alone; SetUp puts it
  // back to null, and OnRender skips its check while it is null.
  bool* probeDead = nullptr;
  bool probeAliveAtRender = false;
};
HookLog g_log;

void OnPause() { ++g_log.pauses; }
void OnResume() { ++g_log.resumes; }
void OnTick(float dt, int arg) {
  ++g_log.ticks;
  g_log.tickTimes.push_back(dt);
  g_log.tickArgs.push_back(arg);
}
void OnTickAutorelease(float dt, int arg) {
  OnTick(dt, arg);
  // autorelease() hands the reference from new to the current pool, so the next drain destroys the
  // probe. After that g_log.probe dangles and must not be followed; read the flag behind probeDead
  // instead.
  g_log.probe = new LifeProbe(g_log.probeDead);
  g_log.probe->autorelease();
}
void OnRender(float, int) {
  ++g_log.renders;
  // Samples the flag in the middle of the frame. Alive here but dead after mainLoop() proves that
  // the drain comes after rendering.
  if (g_log.probeDead) g_log.probeAliveAtRender = !*g_log.probeDead;
}

class CountingTarget : public CCObject {
 public:
  void update(float) override { ++updates; }
  int updates = 0;
};

class ForegroundObserver : public CCObject {
 public:
  void onForeground(CCObject*) { ++posts; }
  int posts = 0;
};

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_log outlives the fixture, so counts left by an earlier test must go before any hook can
    // run.
    g_log = HookLog();
    CCPoolManager::purgePoolManager();
    // Installed before init() so that no reading of the real clock can mix with the test's times.
    platform::SetClock(&m_clock);
    m_director = new CCDisplayLinkDirector();
    m_director->init();
  }
  void TearDown() override {
    m_director->release();
    // The clock is a member of this fixture, so the platform must let go of its address before the
    // fixture is destroyed.
    platform::SetClock(nullptr);
    extension::CCNotificationCenter::purgeNotificationCenter();
  }

  // One display-link tick after the clock moved by `seconds`.
  void Tick(double seconds) {
    m_clock.AdvanceSeconds(seconds);
    m_director->mainLoop();
  }

  platform::CManualClock m_clock;
  CCDisplayLinkDirector* m_director = nullptr;
  std::vector<std::string> m_scenes;
};

TEST_F(DirectorTest, FrameTimeIsClampedBetweenFiveMillisecondsAndHalfASecond) {
  struct Case {
    double gap;
    float expected;
  };
  // A gap inside the range passes unchanged; 2.0 is cut to 0.5, and 0.001 is raised to 0.005. With
  // -3.0 the clock runs backwards, and that too yields the minimum and not a negative step.
  const Case cases[] = {{0.0167, 0.0167f}, {2.0, 0.5f}, {0.001, 0.005f}, {-3.0, 0.005f}};
  m_director->setFrameTickHook(OnTick);
  m_director->startAnimation();
  for (const Case& c : cases) {
    Tick(c.gap);
    EXPECT_NEAR(m_director->getDeltaTime(), c.expected, 1e-5) << "gap " << c.gap;
  }
  // Stops the test here if a tick was lost, since the lines below index the vector. The hook must
  // see the same clamped time as getDeltaTime().
  ASSERT_EQ(g_log.tickTimes.size(), 4u);
  EXPECT_NEAR(g_log.tickTimes[1], 0.5f, 1e-6);
  EXPECT_EQ(g_log.tickArgs[0], -1);
}

TEST_F(DirectorTest, UnreadableClockGivesAZeroFrame) {
  m_director->startAnimation();
  Tick(0.02);
  m_clock.SetFailing(true);
  // The clock still advances while it cannot be read. This frame gets 0, below the usual 0.005
  // minimum, and the next good reading covers both gaps: 0.02 + 0.02 = 0.04.
  Tick(0.02);
  EXPECT_EQ(m_director->getDeltaTime(), 0.0f);
  m_clock.SetFailing(false);
  Tick(0.02);
  // Measured from the last good reading.
  EXPECT_NEAR(m_director->getDeltaTime(), 0.04f, 1e-5);
}

TEST_F(DirectorTest, StoppedAnimationOnlyTicksTheGame) {
  bool dead = false;
  g_log.probeDead = &dead;
  m_director->setFrameTickHook(OnTickAutorelease);
  m_director->setRender3DHook(OnRender);
  m_director->startAnimation();
  m_director->stopAnimation();
  // A stopped director still runs the tick hook, which leaves a probe in the pool, but it neither
  // renders, counts a frame nor drains.
  Tick(0.016);
  EXPECT_EQ(g_log.ticks, 1);
  EXPECT_EQ(g_log.renders, 0);
  EXPECT_EQ(m_director->getTotalFrames(), 0u);
  EXPECT_FALSE(dead) << "no drain while stopped";

  // The next drawn frame drains what the stopped ticks left behind.
  m_director->setFrameTickHook(OnTick);
  // OnTick makes no probe, so the flag can only be set by the one the stopped tick left.
  m_director->startAnimation();
  Tick(0.016);
  EXPECT_EQ(m_director->getTotalFrames(), 1u);
  EXPECT_TRUE(dead);
}

TEST_F(DirectorTest, ObjectAutoreleasedInAFrameDiesAtThatFramesDrain) {
  bool dead = false;
  g_log.probeDead = &dead;
  m_director->setFrameTickHook(OnTickAutorelease);
  m_director->setRender3DHook(OnRender);
  m_director->startAnimation();
  Tick(0.016);
  EXPECT_TRUE(g_log.probeAliveAtRender);
  EXPECT_TRUE(dead);
}

TEST_F(DirectorTest, PauseAndResumeRunTheirHooksOncePerRealPause) {
  // The target and the observer are locals that die before TearDown releases the director, hence
  // the unscheduling and removal at the end of the test.
  CountingTarget target;
  m_director->getScheduler()->scheduleUpdateForTarget(&target, 0, false);
  ForegroundObserver observer;
  extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      &observer, callfuncO_selector(ForegroundObserver::onForeground), "event_come_to_foreground", nullptr);
  m_director->setPauseHook(OnPause);
  m_director->setResumeHook(OnResume);
  m_director->startAnimation();

  m_director->pause();
  // The second call finds the director already paused and must not run the hook again.
  m_director->pause();
  EXPECT_EQ(g_log.pauses, 1);
  EXPECT_DOUBLE_EQ(m_director->getAnimationInterval(), 0.25);
  Tick(0.25);
  EXPECT_EQ(target.updates, 0) << "the scheduler rests while paused";
  EXPECT_EQ(m_director->getTotalFrames(), 1u) << "frames are still drawn";

  m_director->resume();
  EXPECT_FALSE(m_director->isPaused());
  EXPECT_DOUBLE_EQ(m_director->getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(g_log.resumes, 0) << "the resume hook waits for the next drawn frame";
  // The first tick after resume() runs the hook and posts the foreground event; the second shows
  // that neither repeats. The target is updated in both, giving 2.
  Tick(0.016);
  Tick(0.016);
  EXPECT_EQ(g_log.resumes, 1);
  EXPECT_EQ(observer.posts, 1);
  EXPECT_EQ(target.updates, 2);
  m_director->getScheduler()->unscheduleUpdateForTarget(&target);
  extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(&observer, "event_come_to_foreground");
}

TEST_F(DirectorTest, ReplaceSceneExitsAndCleansTheOldSceneAtTheSwitch) {
  m_director->runWithScene(RecordingScene::create(&m_scenes, "a"));
  m_director->pushScene(RecordingScene::create(&m_scenes, "b"));
  m_director->pushScene(RecordingScene::create(&m_scenes, "c"));
  Tick(0.016);
  m_scenes.clear();
  m_director->replaceScene(RecordingScene::create(&m_scenes, "d"));
  // Replacing swaps the top of the stack a, b, c for d, so the count stays 3.
  EXPECT_EQ(m_director->getSceneCount(), 3u);
  EXPECT_TRUE(m_scenes.empty()) << "nothing happens before the next frame";
  Tick(0.016);
  EXPECT_EQ(m_scenes, (std::vector<std::string>{"c.exit", "c.cleanup", "d.enter", "d.entered", "d.visit"}));
}

TEST_F(DirectorTest, PushThenPopReturnsWithoutCleaningTheFirstScene) {
  m_director->runWithScene(RecordingScene::create(&m_scenes, "a"));
  Tick(0.016);
  m_director->pushScene(RecordingScene::create(&m_scenes, "b"));
  Tick(0.016);
  m_director->popScene();
  Tick(0.016);
  // Pushing b makes a exit without a cleanup, since a stays on the stack and enters again later.
  // Popping b removes it for good, so it gets both exit and cleanup.
  EXPECT_EQ(m_scenes, (std::vector<std::string>{"a.enter", "a.entered", "a.visit", "a.exit", "b.enter", "b.entered",
                                                 "b.visit", "b.exit", "b.cleanup", "a.enter", "a.entered", "a.visit"}));
}

TEST_F(DirectorTest, PopToRootSceneExitsTheTopSceneOnce) {
  m_director->runWithScene(RecordingScene::create(&m_scenes, "a"));
  m_director->popToRootScene();  // one scene: nothing changes
  EXPECT_EQ(m_director->getSceneCount(), 1u);
  EXPECT_FALSE(m_director->isPurgePending());
  Tick(0.016);
  m_director->pushScene(RecordingScene::create(&m_scenes, "b"));
  Tick(0.016);
  m_director->pushScene(RecordingScene::create(&m_scenes, "c"));
  Tick(0.016);
  m_scenes.clear();
  m_director->popToRootScene();
  Tick(0.016);
  // b has no exit event here because it already exited when c was pushed. It still needs its
  // cleanup, as it leaves the stack together with c.
  EXPECT_EQ(m_scenes, (std::vector<std::string>{"c.exit", "c.cleanup", "b.cleanup", "a.enter", "a.entered", "a.visit"}));
  EXPECT_EQ(m_director->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PoppingTheLastScenePurgesOnTheNextTick) {
  m_director->runWithScene(RecordingScene::create(&m_scenes, "a"));
  Tick(0.016);
  m_director->popScene();
  EXPECT_TRUE(m_director->isPurgePending());
  m_scenes.clear();
  // The purge asked for by popScene() runs in this tick: the scene exits and is cleaned, the stack
  // empties and the animation stops. The frame count stays at the 1 from the earlier tick.
  Tick(0.016);
  EXPECT_EQ(m_scenes, (std::vector<std::string>{"a.exit", "a.cleanup"}));
  EXPECT_EQ(m_director->getRunningScene(), nullptr);
  EXPECT_EQ(m_director->getSceneCount(), 0u);
  EXPECT_TRUE(m_director->isAnimationStopped());
  EXPECT_EQ(m_director->getTotalFrames(), 1u) << "the purge tick draws nothing";
}

TEST_F(DirectorTest, StatisticsMeasureTheFrameRate) {
  m_director->setDisplayStats(true);
  m_director->startAnimation();
  // The 21 ticks span about 0.35 s of clock time, and the expected rate is 1 / 0.0167, about 59.9
  // frames per second.
  for (int i = 0; i < 21; ++i) Tick(0.0167);
  EXPECT_NEAR(m_director->getFrameRate(), 1.0f / 0.0167f, 0.5f);
}

}  // namespace
