/*
 * Pins down how CCSet orders its members and counts references, using retain counts and LifeProbe
 * flags that turn true when a probe dies. Adds and removes are balanced per call rather than per
 * member, and a copy holds references of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cocos2d/core/CCSet.h"
#include "tests/cocos2d/LifeProbe.h"

using namespace cocos2d;

namespace {

std::vector<CCObject*> membersOf(CCSet& set) {
  std::vector<CCObject*> members;
  for (CCSetIterator it = set.begin(); it != set.end(); ++it) members.push_back(*it);
  return members;
}

TEST(SetTest, MembersAreOrderedByAddress) {
  CCObject* objects[] = {new CCObject(), new CCObject(), new CCObject()};
  CCObject* low = std::min({objects[0], objects[1], objects[2]});
  std::vector<CCObject*> sorted(objects, objects + 3);
  std::sort(sorted.begin(), sorted.end());

  CCSet forward;
  CCSet backward;
  EXPECT_EQ(forward.anyObject(), nullptr);
  for (int i = 0; i < 3; ++i) forward.addObject(objects[i]);
  for (int i = 2; i >= 0; --i) backward.addObject(objects[i]);
  EXPECT_EQ(membersOf(forward), sorted);
  EXPECT_EQ(membersOf(backward), sorted);
  EXPECT_EQ(forward.anyObject(), low);
  for (CCObject* object : objects) {
    EXPECT_TRUE(forward.containsObject(object));
    // One reference from new and one from each set; after the release below, the sets hold the
    // last two.
    EXPECT_EQ(object->retainCount(), 3u);
    object->release();
  }
}

TEST(SetTest, EveryAddRetainsAndEveryRemoveReleases) {
  bool dead = false;
  LifeProbe* probe = new LifeProbe(&dead);
  CCSet* set = new CCSet();
  set->addObject(probe);
  set->addObject(probe);
  EXPECT_EQ(set->count(), 1u);
  // The second add left the count at 1 but still retained: 1 from new plus 2 adds.
  EXPECT_EQ(probe->retainCount(), 3u);

  set->removeObject(probe);
  EXPECT_FALSE(set->containsObject(probe));
  EXPECT_EQ(probe->retainCount(), 2u);
  // The probe has already left the set, yet this remove releases it again, from 2 to 1, balancing
  // the second add.
  set->removeObject(probe);
  EXPECT_EQ(probe->retainCount(), 1u);

  set->addObject(nullptr);
  set->removeObject(nullptr);
  EXPECT_EQ(set->count(), 0u);
  EXPECT_EQ(set->anyObject(), nullptr);
  set->release();
  EXPECT_FALSE(dead);
  probe->release();
  EXPECT_TRUE(dead);
}

TEST(SetTest, CopiesRetainAgainAndDestructionReleasesOnce) {
  bool aDead = false;
  bool bDead = false;
  LifeProbe* a = new LifeProbe(&aDead);
  LifeProbe* b = new LifeProbe(&bDead);
  CCSet* set = new CCSet();
  set->addObject(a);
  set->addObject(b);
  a->release();
  b->release();

  CCSet* copied = set->copy();
  CCSet* mutableCopied = set->mutableCopy();
  EXPECT_EQ(copied->retainCount(), 1u);
  EXPECT_EQ(membersOf(*copied), membersOf(*set));
  // One reference each from the source, the copy and the mutable copy. The test gave up its own
  // above, so the last set to go destroys both probes.
  EXPECT_EQ(a->retainCount(), 3u);

  set->release();
  copied->release();
  EXPECT_EQ(b->retainCount(), 1u);
  EXPECT_FALSE(aDead || bDead);
  mutableCopied->release();
  EXPECT_TRUE(aDead && bDead);
}

}  // namespace
