/*
 * Checks how autorelease pools count references and how objects get their ids and types. The
 * fixture purges the pool manager before and after each pool test, so pool counts start from zero,
 * and a probe sets a local flag at the moment it dies. Autorelease leaves the count as it is and
 * hands the creator's reference to the pool, which releases an object once for each listing when
 * it is drained.
 */
#include <gtest/gtest.h>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/CCObject.h"
#include "tests/cocos2d/LifeProbe.h"

using namespace cocos2d;

namespace {

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override { CCPoolManager::purgePoolManager(); }
  void TearDown() override { CCPoolManager::purgePoolManager(); }
};

TEST_F(PoolTest, AutoreleasedObjectLivesUntilDrain) {
  CCPoolManager::sharedPoolManager()->push();
  bool dead = false;
  LifeProbe* probe = new LifeProbe(&dead);
  probe->autorelease();
  EXPECT_EQ(probe->retainCount(), 1u);
  EXPECT_FALSE(dead);
  CCPoolManager::sharedPoolManager()->pop();
  EXPECT_TRUE(dead);
  // One pool stays current and empty after the drain.
  EXPECT_EQ(CCPoolManager::sharedPoolManager()->poolCount(), 1u);
  EXPECT_EQ(CCPoolManager::sharedPoolManager()->getCurReleasePool()->count(), 0u);
}

TEST_F(PoolTest, EachListingCostsOneRelease) {
  bool dead = false;
  LifeProbe* probe = new LifeProbe(&dead);
  // The count is now 2, and the two listings below take it to 0 in a single drain.
  probe->retain();
  probe->autorelease();
  probe->autorelease();
  CCPoolManager::sharedPoolManager()->pop();
  EXPECT_TRUE(dead);
}

TEST_F(PoolTest, AutoreleaseBeforeAnyPoolCreatesOne) {
  CCPoolManager* manager = CCPoolManager::sharedPoolManager();
  EXPECT_EQ(manager->getCurReleasePool(), nullptr);
  manager->pop();  // nothing to drain: no effect
  bool dead = false;
  (new LifeProbe(&dead))->autorelease();
  ASSERT_NE(manager->getCurReleasePool(), nullptr);
  EXPECT_EQ(manager->poolCount(), 1u);
  manager->pop();
  EXPECT_TRUE(dead);
}

TEST_F(PoolTest, ObjectReleasedToZeroWhileListedLeavesThePool) {
  bool dead = false;
  LifeProbe* probe = new LifeProbe(&dead);
  probe->autorelease();  // the pool now holds the only reference
  probe->release();      // an unbalanced release: dies now and removes its listing
  EXPECT_TRUE(dead);
  // A listing left behind would make the pop below release an object that is already destroyed.
  EXPECT_EQ(CCPoolManager::sharedPoolManager()->getCurReleasePool()->count(), 0u);
  CCPoolManager::sharedPoolManager()->pop();
}

TEST_F(PoolTest, NestedPoolPopsBackToTheOneBelow) {
  CCPoolManager* manager = CCPoolManager::sharedPoolManager();
  manager->push();
  CCAutoreleasePool* bottom = manager->getCurReleasePool();
  manager->push();
  bool dead = false;
  (new LifeProbe(&dead))->autorelease();
  // With two pools the pop removes the upper one and its contents; popping the last pool only
  // empties it, as the first test shows.
  manager->pop();
  EXPECT_TRUE(dead);
  EXPECT_EQ(manager->getCurReleasePool(), bottom);
  EXPECT_EQ(manager->poolCount(), 1u);
}

TEST(ObjectTest, IdsIncreaseByOneAcrossClasses) {
  CCObject* a = new CCObject();
  CCArray* b = new CCArray();
  CCObject* c = new CCObject();
  // Ids are compared with each other because the counter's value depends on what ran earlier in
  // the process. No other object may be created between the three above.
  EXPECT_EQ(b->m_uID, a->m_uID + 1);
  EXPECT_EQ(c->m_uID, b->m_uID + 1);
  EXPECT_EQ(a->getObjectType(), kCCObjectTypePlain);
  EXPECT_EQ(b->getObjectType(), kCCObjectTypeArray);
  EXPECT_TRUE(a->isEqual(a));
  EXPECT_FALSE(a->isEqual(c));
  // The plain class makes no copy, so the result is null and there is nothing to release.
  EXPECT_EQ(a->copy(), nullptr);
  a->release();
  b->release();
  c->release();
}

}  // namespace
