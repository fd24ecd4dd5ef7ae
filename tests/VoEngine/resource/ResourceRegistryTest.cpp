/*
 * Tests the generic registry through CTestManager, whose resources simply keep the text of their
 * file. Files and package entries are registered by name first and read only when GetResource asks
 * for them; from then on the entry and its users share one object. The tests follow this path
 * through duplicates, missing files, copies, hash collisions, dropping, reloading and unloading.
 * They judge it by return values, by log lines and by the count of live test resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VoEngine/resource/ResourceTestKind.h"
#include "support/TempFolder.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/resource/VoResourceInfo.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "tools/lib/CPackageWriter.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

using Engine::CResourcePtr;
using Engine::HashName;
typedef Engine::CTypedResourcePtr<CTestResource> CTestPtr;

// Runs the step and returns what it wrote to the engine log.
template <typename Step>
std::string Logged(Step step) {
  testing::internal::CaptureStdout();
  step();
  return testing::internal::GetCapturedStdout();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ResourceRegistryTest : public ::testing::Test {
 protected:
  // The log is on only once the engine was initialised.
  void SetUp() override { Engine::GetEngine()->Init(-1, 1, 1, 0, 16); }

  // Writes the text scrambled, as the content build does; returns the path.
  std::string Write(const std::string& relative, const std::string& text) {
    // Writing to a path that exists replaces the content, which the reload tests use to change a
    // file behind the registry's back.
    std::string path = folder / relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(tools::CResourceScrambler::WriteScrambledFile(path, text.data(), text.size()));
    return path;
  }

  TempFolder folder;
  CTestManager manager;
};

TEST_F(ResourceRegistryTest, TheFirstOfTwoSameNamedFilesWinsAndTheSecondIsLogged) {
  std::string first = Write("one/a.dat", "first");
  Write("one/C.DAT", "capitals");
  Write("one/notes.txt", "not a resource");
  // A folder whose name ends in the extension, to show that a path scan registers files only.
  std::filesystem::create_directories(folder / "one/folder.dat");
  std::string second = Write("two/a.dat", "second");
  std::string other = Write("two/b.dat", "bee");

  std::string log = Logged([&] { EXPECT_EQ(manager.PreloadPath((folder / "one").c_str(), ".dat"), 1); });
  EXPECT_TRUE(Contains(log, "Preloading path : " + first + "\n")) << log;
  // The scan returns 1 although one of its files was a duplicate. PreloadFile, called below for
  // that same file, returns 0.
  log = Logged([&] { EXPECT_EQ(manager.PreloadPath((folder / "two").c_str(), ".dat"), 1); });
  EXPECT_TRUE(Contains(log, "Exist file : " + second + "\n")) << log;
  EXPECT_TRUE(Contains(log, "Preloading path : " + other + "\n")) << log;
  log = Logged([&] { EXPECT_EQ(manager.PreloadFile(second.c_str(), ".dat"), 0); });
  EXPECT_EQ(log, "Exist file : " + second + "\n");

  // a.dat, b.dat and C.DAT: the extension matches without regard to case;
  // the text file and the folder are no resources.
  EXPECT_EQ(manager.GetResourceCount(), 3);
  EXPECT_EQ(TextOf(manager.GetResource("a.dat")), "first");
  EXPECT_EQ(TextOf(manager.GetResource("C.DAT")), "capitals");
  EXPECT_EQ(manager.GetResource("c.dat").Get(), nullptr);  // names keep their case
}

TEST_F(ResourceRegistryTest, AMissingFileGivesAnInvalidResourceLoggedOnce) {
  // Nothing is written at this path until the end of the test.
  std::string path = folder / "gone.dat";
  ASSERT_EQ(manager.PreloadFile(path.c_str(), ".dat"), 1);  // registration reads nothing

  CResourcePtr first;
  std::string log = Logged([&] { first = manager.GetResource("gone.dat"); });
  EXPECT_TRUE(Contains(log, "CResource::LoadFromFile Error: Load file fail.")) << log;
  EXPECT_TRUE(Contains(log, "CResourceInfo::LoadResource Error: " + path)) << log;
  ASSERT_NE(first.Get(), nullptr);
  EXPECT_EQ(first->IsValid(), 0);

  CResourcePtr second;
  // The empty log proves that the file was not tried again: the entry keeps the invalid object and
  // hands it out to later callers.
  EXPECT_EQ(Logged([&] { second = manager.GetResource("gone.dat"); }), "");
  EXPECT_EQ(second.Get(), first.Get());

  // Only a forced reload tries the file again.
  Write("gone.dat", "back");
  EXPECT_EQ(TextOf(manager.GetResource(HashName("gone.dat"), 1)), "back");
}

TEST_F(ResourceRegistryTest, AnUnregisteredNameGivesAnEmptyPointerAndCreatesNothing) {
  // The live count is compared at the end, since an object made for an unknown name might
  // otherwise go unnoticed.
  int live = CTestResource::s_nLive;
  EXPECT_EQ(manager.GetResource(HashName("nothing.dat")).Get(), nullptr);
  EXPECT_EQ(manager.GetResource(static_cast<const char*>(nullptr)).Get(), nullptr);
  EXPECT_EQ(manager.GetResourceCount(), 0);
  EXPECT_EQ(CTestResource::s_nLive, live);
}

TEST_F(ResourceRegistryTest, UnreferencedResourcesDropAndLoadAgainOnTheNextUse) {
  Write("a.dat", "alpha");
  Write("b.dat", "beta");
  manager.PreloadPath(folder.path().c_str(), ".dat");
  CResourcePtr alpha = manager.GetResource("a.dat");
  CTestPtr kept = manager.GetResource("b.dat");
  ASSERT_EQ(kept.GetCount(), 2);  // the entry and the user share one count
  // The returned pointer is a temporary that goes at once, so from here on only the registry entry
  // holds the copy.
  ASSERT_NE(manager.AddCopy("a.dat.Clone0", alpha).Get(), nullptr);
  CTestResource* keptObject = kept.Get();
  // Three objects are alive now: a.dat, b.dat and the copy. Releasing `alpha` next frees nothing,
  // because the entry still holds a.dat.
  int live = CTestResource::s_nLive;
  alpha.Release();

  // 0: only the copy nobody holds goes, entry and all.
  manager.DropUnreferenced(0);
  EXPECT_EQ(manager.GetResourceCount(), 2);
  EXPECT_EQ(CTestResource::s_nLive, live - 1);
  // a.dat has no user either, but it came from a file and is spared at level 0.
  EXPECT_NE(manager.FindResourceInfo(HashName("a.dat"))->PeekResource().Get(), nullptr);

  // 1: loaded resources nobody holds go too; their entries stay.
  manager.DropUnreferenced(1);
  EXPECT_EQ(manager.GetResourceCount(), 2);
  EXPECT_EQ(CTestResource::s_nLive, live - 2);
  // The entry is still found, only without an object. That is what allows the load from file
  // further down.
  EXPECT_EQ(manager.FindResourceInfo(HashName("a.dat"))->PeekResource().Get(), nullptr);
  EXPECT_EQ(kept.Get(), keptObject);
  EXPECT_EQ(kept->IsValid(), 1);

  CResourcePtr again;
  std::string log = Logged([&] { again = manager.GetResource("a.dat"); });
  EXPECT_TRUE(Contains(log, "Load from file: " + (folder / "a.dat"))) << log;
  EXPECT_EQ(TextOf(again), "alpha");
  // b.dat was in use throughout, so its object was never replaced.
  EXPECT_EQ(manager.GetResource("b.dat").Get(), keptObject);
}

TEST_F(ResourceRegistryTest, ACopyIsASeparateObjectAndNeedsAValidSource) {
  Write("good.dat", "content");
  // CTestResource refuses content that starts with '!', which gives a resource that was read but
  // is not valid.
  Write("bad.dat", "!refused");
  manager.PreloadPath(folder.path().c_str(), ".dat");
  CResourcePtr good = manager.GetResource("good.dat");
  CResourcePtr bad = manager.GetResource("bad.dat");
  ASSERT_EQ(bad->IsValid(), 0);

  // An invalid source, an empty pointer and a missing name are each refused, and the count of 2
  // shows that no entry was made for them.
  EXPECT_EQ(manager.AddCopy("bad.Clone", bad).Get(), nullptr);
  EXPECT_EQ(manager.AddCopy("empty.Clone", CResourcePtr()).Get(), nullptr);
  EXPECT_EQ(manager.AddCopy(nullptr, good).Get(), nullptr);
  EXPECT_EQ(manager.GetResourceCount(), 2);

  CResourcePtr copy = manager.AddCopy("good.Clone", good);
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_NE(copy.Get(), good.Get());
  EXPECT_EQ(TextOf(copy), "content");
  EXPECT_STREQ(copy->GetName(), "good.Clone");
  // IsLoaded tells a copy from a resource that came from its own file: 1 for the copy, 0 for the
  // source, although the source was read from disk.
  EXPECT_EQ(copy->IsLoaded(), 1);
  EXPECT_EQ(good->IsLoaded(), 0);
  EXPECT_EQ(manager.GetResource("good.Clone").Get(), copy.Get());
}

TEST_F(ResourceRegistryTest, APackageIsOpenedOnceAndItsEntriesRegisteredOnce) {
  std::string package = folder / "pack.zip";
  tools::CPackageWriter writer;
  ASSERT_TRUE(writer.Open(package));
  // The last argument is the length in bytes without a terminating zero.
  ASSERT_TRUE(writer.AddData("Sub/Deep.dat", "deep", 4));
  ASSERT_TRUE(writer.AddData("top.DAT", "top", 3));
  ASSERT_TRUE(writer.AddData("readme.txt", "no", 2));
  ASSERT_TRUE(writer.Close());

  std::string log = Logged([&] { EXPECT_EQ(manager.PreloadZip(package.c_str(), ".dat"), 1); });
  EXPECT_TRUE(Contains(log, "Preloading zip: " + package + ":Sub/Deep.dat\n")) << log;
  // A repeated package still returns 1. Its entries are logged as existing and the package count
  // stays at 1.
  log = Logged([&] { EXPECT_EQ(manager.PreloadZip(package.c_str(), ".dat"), 1); });
  EXPECT_TRUE(Contains(log, "Exist file : Sub/Deep.dat\n")) << log;
  EXPECT_TRUE(Contains(log, "Exist file : top.DAT\n")) << log;
  EXPECT_EQ(manager.GetPackageCount(), 1);
  // Two, because readme.txt has another extension, while top.DAT matches in spite of its capitals.
  EXPECT_EQ(manager.GetResourceCount(), 2);

  // Entries are named without their folders; the stream keeps the entry name.
  CResourcePtr deep = manager.GetResource("Deep.dat");
  EXPECT_EQ(TextOf(deep), "deep");
  EXPECT_STREQ(deep->GetPath(), "Sub/Deep.dat");

  // A package that cannot be opened registers nothing, silently.
  EXPECT_EQ(Logged([&] { EXPECT_EQ(manager.PreloadZip((folder / "none.zip").c_str(), ".dat"), 1); }), "");
  EXPECT_EQ(manager.GetResourceCount(), 2);
}

TEST_F(ResourceRegistryTest, ANameHashCollisionIsRefusedAndLogged) {
  // h = h * 31 + c: "Aa" and "BB" both give 2112, and so do names ending alike.
  ASSERT_EQ(HashName("Aa.dat"), HashName("BB.dat"));
  std::string aa = Write("Aa.dat", "Aa");
  std::string bb = Write("BB.dat", "BB");
  ASSERT_EQ(manager.PreloadFile(aa.c_str(), ".dat"), 1);

  std::string log = Logged([&] { EXPECT_EQ(manager.PreloadFile(bb.c_str(), ".dat"), 0); });
  EXPECT_TRUE(Contains(log, "collision : BB.dat and Aa.dat")) << log;
  EXPECT_EQ(manager.GetResourceCount(), 1);

  // Neither a look-up nor a copy under the other name reaches Aa's resource.
  CResourcePtr wrong;
  // Asks by name, because a bare hash could not tell the two apart. The entry found under the hash
  // is named Aa.dat, so the pointer stays empty.
  log = Logged([&] { wrong = manager.GetResource("BB.dat"); });
  EXPECT_EQ(wrong.Get(), nullptr);
  EXPECT_TRUE(Contains(log, "collision")) << log;
  CResourcePtr original = manager.GetResource("Aa.dat");
  EXPECT_EQ(TextOf(original), "Aa");
  Logged([&] { EXPECT_EQ(manager.AddCopy("BB.dat", original).Get(), nullptr); });
  // The refused copy must not have touched the entry it collided with: the original is not marked
  // as a copy and keeps its name.
  EXPECT_EQ(original->IsLoaded(), 0);
  EXPECT_STREQ(original->GetName(), "Aa.dat");
}

TEST_F(ResourceRegistryTest, ReloadAllRebuildsEveryHeldResourceAndReportsAFailure) {
  std::string a = Write("a.dat", "old");
  std::string b = Write("b.dat", "bee");
  Write("c.dat", "never asked for");
  manager.PreloadPath(folder.path().c_str(), ".dat");
  CResourcePtr alpha = manager.GetResource("a.dat");
  CResourcePtr beta = manager.GetResource("b.dat");

  Write("a.dat", "new");
  // c.dat has an entry but no object, and ReloadAll must leave it so instead of loading it.
  EXPECT_EQ(manager.ReloadAll(), 1);
  // Read through the pointer taken before the reload: the object is rebuilt in place, so its
  // holders see the new text without asking again.
  EXPECT_EQ(TextOf(alpha), "new");
  EXPECT_EQ(manager.FindResourceInfo(HashName("c.dat"))->PeekResource().Get(), nullptr);

  std::filesystem::remove(b);
  Write("a.dat", "newer");
  Logged([&] { EXPECT_EQ(manager.ReloadAll(), 0); });
  // Being held does not protect the old content. The failed reload leaves the object invalid for
  // everyone who has it.
  EXPECT_EQ(beta->IsValid(), 0);
  EXPECT_EQ(TextOf(alpha), "newer");  // every reload is tried
}

TEST_F(ResourceRegistryTest, UnloadingEverythingFreesEveryBlock) {
  Write("a.dat", "alpha");
  Write("b.dat", "beta");
  // Taken before the manager exists, so the final comparison covers its entries as well as the
  // resources.
  int32_t blocks = Engine::GetLiveBlockCount();
  int live = CTestResource::s_nLive;
  {
    CTestManager scoped;
    scoped.PreloadPath(folder.path().c_str(), ".dat");
    CResourcePtr alpha = scoped.GetResource("a.dat");
    CTestPtr beta = scoped.GetResource("b.dat");
    // The result is dropped, which leaves the copy to its entry alone; UnloadAll has to free it.
    scoped.AddCopy("alpha.Clone", alpha);
    scoped.UnloadAll();
    EXPECT_EQ(scoped.GetResourceCount(), 0);
    EXPECT_EQ(beta->IsValid(), 1);  // users keep what they hold
  }
  // At the end of the scope the pointers go before the manager, as they were declared after it.
  // Only then must both counts be back at their starting values.
  EXPECT_EQ(CTestResource::s_nLive, live);
  EXPECT_EQ(Engine::GetLiveBlockCount(), blocks);
}

}  // namespace
