/*
 * Tests the count shared by all pointers to one resource, whether plain or typed. CTestResource
 * counts its live objects and the engine its live blocks; both are compared with values taken at
 * the start, so a leaked object or a leaked count shows up as a difference.
 */
#include <gtest/gtest.h>

#include "VoEngine/resource/ResourceTestKind.h"
#include "VoEngine/src/ui/VoFont.h"
#include "VoEngine/src/resource/VoResourceFactory.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace {

using Engine::CResourcePtr;
typedef Engine::CTypedResourcePtr<CTestResource> CTestPtr;

TEST(ResourcePtrTest, EveryFormSharesOneCountAndTheLastHolderDeletesOnce) {
  // Which holder lets go last must not matter.
  enum { kPlainLast, kTypedLast, kCopyLast };
  for (int last : {kPlainLast, kTypedLast, kCopyLast}) {
    int32_t blocks = Engine::GetLiveBlockCount();
    int live = CTestResource::s_nLive;
    {
      CResourcePtr plain(new CTestResource(nullptr));
      CTestPtr typed = plain;
      CTestPtr copy = typed;
      EXPECT_EQ(plain.GetCount(), 3) << last;
      EXPECT_EQ(typed.GetCountPointer(), plain.GetCountPointer()) << last;
      // Two of the three let go here and the object must survive; the end of the scope releases
      // the last one.
      if (last != kPlainLast) plain.Release();
      if (last != kTypedLast) typed.Release();
      if (last != kCopyLast) copy.Release();
      EXPECT_EQ(CTestResource::s_nLive, live + 1) << last;
    }
    EXPECT_EQ(CTestResource::s_nLive, live) << last;
    EXPECT_EQ(Engine::GetLiveBlockCount(), blocks) << last;
  }
}

TEST(ResourcePtrTest, ATypedPointerStaysEmptyForAnotherKind) {
  // A resource of another class: the typed pointer must not pretend it is
  // its own class.
  CResourcePtr other(Engine::CResourceFactory::CreateResource(Engine::kResourceFont, nullptr));
  ASSERT_EQ(other->GetClassInfo(), &Engine::CFont::s_ClassInfo);
  // The refused assignment takes no share, so the count of `other` stays 1.
  CTestPtr typed = other;
  EXPECT_EQ(typed.Get(), nullptr);
  EXPECT_EQ(other.GetCount(), 1);

  CResourcePtr own(new CTestResource(nullptr));
  typed = own;
  EXPECT_EQ(typed.Get(), own.Get());
  typed = other;  // lets the previous object go
  EXPECT_EQ(typed.Get(), nullptr);
  EXPECT_EQ(own.GetCount(), 1);
}

TEST(ResourcePtrTest, AssigningTheHeldObjectChangesNothing) {
  CTestResource* object = new CTestResource(nullptr);
  CResourcePtr first(object);
  CResourcePtr second = first;
  // Passes the raw pointer again. Starting a second count for it would delete the object twice, so
  // the existing count must stay at 2.
  second.Assign(object);
  EXPECT_EQ(first.GetCount(), 2);
  second.Assign(nullptr);
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(first.GetCount(), 1);
}

}  // namespace
