/*
 * Checks the dictionary's keys, order and ownership. Entries keep the order in which they were
 * set, and listing, walking, copying and destruction all follow it. The dictionary retains each
 * object once, which the tests read from retain counts and from LifeProbe, a probe that reports
 * its own destruction. Key listings and fetched empty strings belong to the autorelease pool,
 * which is purged before and after every test, while dictionaries made with new are released by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoEngine/src/core/VoMemory.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/core/CCString.h"
#include "tests/cocos2d/LifeProbe.h"

using namespace cocos2d;

namespace {

class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override { CCPoolManager::purgePoolManager(); }
  void TearDown() override { CCPoolManager::purgePoolManager(); }

  // Reads the keys as strings, so it suits dictionaries with string keys only. An empty dictionary
  // has a null key list; the tests here pass filled ones.
  static std::vector<std::string> keysOf(CCDictionary* dict) {
    std::vector<std::string> keys;
    CCObject* key = nullptr;
    CCArray* all = dict->allKeys();
    CCARRAY_FOREACH(all, key) { keys.push_back(static_cast<CCString*>(key)->getCString()); }
    return keys;
  }

  // Goes through the elements themselves instead of the list from allKeys, so the two orders can
  // be compared.
  static std::vector<std::string> walk(CCDictionary* dict) {
    std::vector<std::string> keys;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(dict, element) { keys.push_back(element->getStrKey()); }
    return keys;
  }
};

TEST_F(DictionaryTest, ValueForKeyIsNeverNull) {
  CCDictionary* dict = new CCDictionary();
  EXPECT_EQ(dict->objectForKey("a"), nullptr);
  CCString* fresh = dict->valueForKey("a");
  // A missing key gives an empty string whose number is 0, so callers can read the value without a
  // null check; objectForKey gives null in the same place.
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->length(), 0u);
  EXPECT_EQ(fresh->intValue(), 0);

  dict->setObject(CCString::create("42"), "a");
  EXPECT_EQ(dict->valueForKey("a")->intValue(), 42);
  CCString* missing = dict->valueForKey("b");
  ASSERT_NE(missing, nullptr);
  EXPECT_STREQ(missing->getCString(), "");
  // The empty string belongs to the pool, not to the dictionary.
  EXPECT_EQ(dict->count(), 1u);
  dict->release();
}

TEST_F(DictionaryTest, ReplacingMovesTheKeyToTheEndAndReleasesTheOldObject) {
  CCDictionary* dict = new CCDictionary();
  bool oldDead = false;
  LifeProbe* old = new LifeProbe(&oldDead);
  CCObject* b = new CCObject();
  CCObject* c = new CCObject();
  dict->setObject(old, "a");
  dict->setObject(b, "b");
  dict->setObject(c, "c");
  // From here the dictionary holds the only reference, so replacing the object must destroy it.
  old->release();

  dict->setObject(b, "b");  // same object: keeps its place and its single retain
  EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(b->retainCount(), 2u);

  CCObject* replacement = new CCObject();
  dict->setObject(replacement, "a");
  EXPECT_TRUE(oldDead);
  // Two references: the test's own from new and the one taken by the dictionary.
  EXPECT_EQ(replacement->retainCount(), 2u);
  EXPECT_EQ(dict->objectForKey("a"), replacement);
  EXPECT_EQ(dict->count(), 3u);
  // Setting another object under "a" removes the old entry and appends a new one, so a, b, c
  // becomes b, c, a.
  EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(walk(dict), keysOf(dict));

  dict->release();
  EXPECT_EQ(b->retainCount(), 1u);
  EXPECT_EQ(replacement->retainCount(), 1u);
  b->release();
  c->release();
  replacement->release();
}

TEST_F(DictionaryTest, EmptyDictionaryHasNoKeysAndIgnoresRemovals) {
  CCDictionary* dict = new CCDictionary();
  // With no entries there is no list at all: both calls give null, not an empty array.
  EXPECT_EQ(dict->allKeys(), nullptr);
  EXPECT_EQ(dict->allKeysForObject(dict), nullptr);
  dict->removeObjectForKey("x");
  dict->removeObjectForKey(3);
  dict->removeObjectForElement(nullptr);
  EXPECT_EQ(dict->count(), 0u);

  CCObject* kept = new CCObject();
  dict->setObject(kept, "k");
  dict->removeObjectForKey("absent");
  EXPECT_EQ(dict->count(), 1u);
  // Removing an absent key must leave the other entry's reference alone: one is the test's and one
  // the dictionary's.
  EXPECT_EQ(kept->retainCount(), 2u);

  dict->removeAllObjects();
  EXPECT_EQ(dict->allKeys(), nullptr);
  EXPECT_EQ(kept->retainCount(), 1u);
  dict->release();
  kept->release();
}

TEST_F(DictionaryTest, IntegerKeys) {
  CCDictionary* dict = new CCDictionary();
  // Includes a negative key, zero and a large one, in no numeric order, so that the listing below
  // shows insertion order and not sorting. Each value is its key plus 100, which still fits an int
  // for 1 << 30.
  const int keys[] = {7, -1, 0, 1 << 30};
  for (int key : keys) dict->setObject(CCInteger::create(key + 100), key);

  ASSERT_EQ(dict->count(), 4u);
  for (int key : keys) {
    CCInteger* value = static_cast<CCInteger*>(dict->objectForKey(key));
    ASSERT_NE(value, nullptr) << key;
    EXPECT_EQ(value->getValue(), key + 100);
  }
  EXPECT_EQ(dict->objectForKey(8), nullptr);

  CCArray* listed = dict->allKeys();
  ASSERT_EQ(listed->count(), 4u);
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<CCInteger*>(listed->objectAtIndex(i))->getValue(), keys[i]);
  }

  dict->removeObjectForKey(-1);
  EXPECT_EQ(dict->objectForKey(-1), nullptr);
  EXPECT_EQ(dict->count(), 3u);
  CCDictElement* element = nullptr;
  std::vector<int> order;
  CCDICT_FOREACH(dict, element) { order.push_back(element->getIntKey()); }
  // The entry for -1 is unlinked from the middle, and its neighbours 7 and 0 now follow one
  // another.
  EXPECT_EQ(order, (std::vector<int>{7, 0, 1 << 30}));
  dict->release();
}

// Keys past 256 characters are kept whole: found by their full text, never
// confused with another key that shares their tail, and set twice as one entry.
TEST_F(DictionaryTest, LongKeysAreKeptWhole) {
  CCDictionary* dict = new CCDictionary();
  // Both keys end in the same 256 characters and differ only in the 44 before them. A key cut down
  // to its tail would make them one entry.
  const std::string tail(256, 't');
  const std::string first = std::string(44, 'a') + tail;
  const std::string second = std::string(44, 'b') + tail;
  ASSERT_EQ(first.size(), 300u);

  bool replacedDead = false;
  LifeProbe* replaced = new LifeProbe(&replacedDead);
  dict->setObject(replaced, first);
  replaced->release();
  CCObject* value = new CCObject();
  dict->setObject(value, first);
  // The second call with the same long key found the first entry and replaced it, so the old
  // object dies and the count stays 1.
  EXPECT_TRUE(replacedDead);
  EXPECT_EQ(dict->count(), 1u);
  EXPECT_EQ(dict->objectForKey(first), value);
  // The shared tail alone is a different key and finds nothing.
  EXPECT_EQ(dict->objectForKey(tail), nullptr);

  dict->setObject(CCString::create("other"), second);
  EXPECT_EQ(dict->count(), 2u);
  EXPECT_EQ(dict->objectForKey(first), value);
  EXPECT_EQ(keysOf(dict), (std::vector<std::string>{first, second}));

  dict->removeObjectForKey(first);
  EXPECT_EQ(dict->objectForKey(first), nullptr);
  // Removal gives back the dictionary's reference, which leaves the test's own.
  EXPECT_EQ(value->retainCount(), 1u);
  EXPECT_EQ(dict->valueForKey(second)->m_sString, "other");
  dict->release();
  value->release();
}

TEST_F(DictionaryTest, KeysOfAnObjectAndRemovingThem) {
  CCDictionary* dict = new CCDictionary();
  CCObject* shared = new CCObject();
  CCObject* other = new CCObject();
  dict->setObject(shared, "a");
  dict->setObject(other, "b");
  dict->setObject(shared, "c");

  CCArray* keys = dict->allKeysForObject(shared);
  ASSERT_NE(keys, nullptr);
  ASSERT_EQ(keys->count(), 2u);
  EXPECT_STREQ(static_cast<CCString*>(keys->objectAtIndex(0))->getCString(), "a");
  EXPECT_STREQ(static_cast<CCString*>(keys->objectAtIndex(1))->getCString(), "c");
  EXPECT_EQ(keys->objectAtIndex(0)->retainCount(), 1u);  // held by the array alone
  // For an object that is not stored, a filled dictionary gives an empty array, whereas an empty
  // dictionary gives null.
  EXPECT_EQ(dict->allKeysForObject(CCInteger::create(1))->count(), 0u);

  // The array of keys can be passed straight back: both entries of shared go and both references
  // with them, leaving 1.
  dict->removeObjectsForKeys(keys);
  EXPECT_EQ(shared->retainCount(), 1u);
  EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"b"}));
  dict->release();
  shared->release();
  other->release();
}

TEST_F(DictionaryTest, DestructionReleasesInInsertionOrder) {
  std::vector<int> order;
  CCDictionary* dict = new CCDictionary();
  // The tags are in neither rising nor falling order, so the log of deaths can match only if
  // insertion order is followed. Each probe is released at once, which leaves the dictionary as
  // its sole owner.
  for (int tag : {3, 1, 2}) {
    LifeProbe* probe = new LifeProbe(nullptr, &order, tag);
    dict->setObject(probe, std::to_string(tag));
    probe->release();
  }
  dict->release();
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST_F(DictionaryTest, WalkMayRemoveTheCurrentEntry) {
  CCDictionary* dict = new CCDictionary();
  for (const char* key : {"a", "b", "c", "d"}) dict->setObject(CCString::create(key), key);
  CCDictElement* element = nullptr;
  // The loop has to know the next element before its body runs, since the body may free the
  // current one. Here the first, second and last entries go and "c" stays.
  CCDICT_FOREACH(dict, element) {
    if (element->getStrKey()[0] != 'c') dict->removeObjectForElement(element);
  }
  EXPECT_EQ(keysOf(dict), (std::vector<std::string>{"c"}));
  // The head of the element list must have moved on to the survivor.
  EXPECT_STREQ(static_cast<CCString*>(dict->m_pElements->getObject())->getCString(), "c");

  // A null dictionary can be walked too; the body does not run.
  CCDictionary* none = nullptr;
  int visits = 0;
  CCDICT_FOREACH(none, element) { ++visits; }
  EXPECT_EQ(visits, 0);
  dict->release();
}

TEST_F(DictionaryTest, CopyCopiesEveryObjectInOrderAndSkipsUncopyable) {
  CCDictionary* dict = new CCDictionary();
  std::vector<int> order;
  LifeProbe* probe = new LifeProbe(nullptr, &order, 1);
  dict->setObject(probe, "probe");
  probe->release();
  dict->setObject(CCInteger::create(5), "number");  // cannot be copied
  dict->setObject(CCString::create("text"), "text");

  // The copy comes with one reference that belongs to the caller, so it needs its own release.
  CCDictionary* copied = static_cast<CCDictionary*>(dict->copy());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->retainCount(), 1u);
  // The number is left out, and the entries around it keep their order.
  EXPECT_EQ(keysOf(copied), (std::vector<std::string>{"probe", "text"}));
  LifeProbe* probeCopy = static_cast<LifeProbe*>(copied->objectForKey("probe"));
  EXPECT_NE(probeCopy, probe);
  // The probe marks its copies by adding 1000 to the tag, so 1001 shows that a real copy was made
  // of probe 1.
  EXPECT_EQ(probeCopy->tag(), 1001);
  // The new dictionary is the copy's only owner; a second reference left over from copying would
  // keep it alive for good.
  EXPECT_EQ(probeCopy->retainCount(), 1u);
  EXPECT_NE(copied->objectForKey("text"), dict->objectForKey("text"));
  EXPECT_TRUE(copied->objectForKey("text")->isEqual(dict->objectForKey("text")));

  copied->release();
  EXPECT_TRUE(order.empty());  // the original's probe is untouched
  dict->release();
  EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(DictionaryTest, TableBlocksAreCountedAndReturned) {
  CCObject* value = new CCObject();
  // Taken after value exists, so the difference counts only what the dictionary allocates.
  int32_t before = Engine::GetLiveBlockCount();
  CCDictionary* dict = new CCDictionary();
  dict->setObject(value, "k");
  // The dictionary, its element and uthash's table and buckets.
  EXPECT_GE(Engine::GetLiveBlockCount() - before, 4);
  dict->release();
  // The count must return exactly to where it was: a table or element left behind would show as a
  // higher number.
  EXPECT_EQ(Engine::GetLiveBlockCount(), before);
  value->release();
}

}  // namespace
