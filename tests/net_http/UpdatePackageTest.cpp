/*
 * Runs DownloadFile, ComputeFileMD5 and UnzipAll on real files in temporary folders, with a local
 * fixture server as the download source. The three return 1 for success and 0 for failure, so the
 * tests look past that value at what is left on disk, which requests the server saw and which
 * progress calls came. The download tests share a fixture that serves one known payload, and a
 * test replaces that answer when it needs a server that behaves differently. The unpacking tests
 * build their packages with libzip first.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "net/http/UpdatePackage.h"
#include "net/wire/CWireCodec.h"
#include "support/CHttpFixtureServer.h"
#include "support/TempFolder.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, so absence has to be tested with
  // Exists.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream truncates an old file and is closed at the end of the statement, so the
// bytes are on disk before the next call reads them.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

struct SProgress {
  std::vector<std::pair<int64_t, int64_t>> calls;
  // Static, so that it can be passed as a plain function pointer; the recorder itself travels
  // through the context argument. Pairs are stored as (total, done).
  static void Record(void* context, int64_t total, int64_t done) {
    static_cast<SProgress*>(context)->calls.emplace_back(total, done);
  }
};

std::string Payload() {
  std::string bytes;
  // Steps of 7 through 26 letters give a, h, o, v, c and so on, repeating after 26 bytes. An
  // offset of 1000 is not a multiple of 26, so a resume that restarted the body at 0 would show up
  // as wrong bytes.
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>('a' + (i * 7) % 26);
  return bytes;
}

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CHttpFixtureServer::SAnswer answer;
    answer.body = m_Payload;
    answer.honourRange = true;
    m_Server.Answer("/lvl.zip", answer);
  }
  int Download() { return DownloadFile(&m_Progress, m_Server.Url("/lvl.zip").c_str(), m_Path.c_str(), &SProgress::Record); }
  // Counts requests whose text starts with "GET ", so the size query before a transfer is left
  // out. The prefix test yields 0 or 1, which is added up.
  int Gets() const {
    int gets = 0;
    for (const std::string& request : m_Server.Requests()) gets += request.rfind("GET ", 0) == 0;
    return gets;
  }

  const std::string m_Payload = Payload();
  CHttpFixtureServer m_Server;
  TempFolder m_Folder{"download"};
  // Built from m_Folder, so it must stay declared after it: members are initialised in declaration
  // order.
  const std::string m_Path = m_Folder / "lvl.zip";
  SProgress m_Progress;
};

TEST_F(DownloadTest, FetchesWholeThenResumesFromTheLocalSize) {
  ASSERT_EQ(Download(), 1);
  EXPECT_EQ(ReadAll(m_Path), m_Payload);
  ASSERT_FALSE(m_Progress.calls.empty());
  EXPECT_EQ(m_Progress.calls.back(), (std::make_pair<int64_t, int64_t>(300000, 300000)));

  // A part of other bytes: only the rest is asked for and appended.
  WriteAll(m_Path, std::string(1000, 'X'));
  ASSERT_EQ(Download(), 1);
  // The X bytes survive, which shows that the local size of 1000 became the start of the range and
  // that the old part was not rewritten. The length is 300000 again.
  EXPECT_EQ(ReadAll(m_Path), std::string(1000, 'X') + m_Payload.substr(1000));
}

TEST_F(DownloadTest, ServerIgnoringTheRangeStartsTheFileOver) {
  CHttpFixtureServer::SAnswer whole;
  whole.body = m_Payload;
  // This answer leaves honourRange at its default, so the full body comes back although a part
  // exists. Appending it would give 301000 bytes.
  m_Server.Answer("/lvl.zip", whole);
  WriteAll(m_Path, std::string(1000, 'X'));
  ASSERT_EQ(Download(), 1);
  EXPECT_EQ(ReadAll(m_Path), m_Payload);
}

TEST_F(DownloadTest, ExactSizeIsCompleteAndLargerIsFetchedAgain) {
  // Same length, other content: completeness is judged by size alone, so no GET follows and a
  // single progress call reports (300000, 300000). Wrong content is left for the MD5 step to find.
  WriteAll(m_Path, std::string(m_Payload.size(), 'E'));
  ASSERT_EQ(Download(), 1);
  EXPECT_EQ(Gets(), 0);
  EXPECT_EQ(m_Progress.calls, (std::vector<std::pair<int64_t, int64_t>>{{300000, 300000}}));
  EXPECT_EQ(ReadAll(m_Path), std::string(m_Payload.size(), 'E'));

  // 300004 bytes cannot be a part of a 300000 byte file, so the local copy is dropped and fetched
  // whole with one GET.
  WriteAll(m_Path, m_Payload + "tail");
  ASSERT_EQ(Download(), 1);
  EXPECT_EQ(Gets(), 1);
  EXPECT_EQ(ReadAll(m_Path), m_Payload);
}

TEST_F(DownloadTest, RefusesWhatIsNotAPlainHttpTransfer) {
  // The file really exists, so the failure below comes from the scheme and not from a missing
  // source.
  WriteAll(m_Folder / "local", "secret");
  const std::string file = "file://" + (m_Folder / "local");
  EXPECT_EQ(DownloadFile(nullptr, file.c_str(), m_Path.c_str(), nullptr), 0);
  EXPECT_EQ(DownloadFile(nullptr, "ftp://127.0.0.1/x", m_Path.c_str(), nullptr), 0);
  EXPECT_FALSE(Exists(m_Path));
  EXPECT_TRUE(m_Server.Requests().empty()) << "refused before any transfer";

  CHttpFixtureServer::SAnswer missing;
  missing.headStatus = 404;
  m_Server.Answer("/lvl.zip", missing);
  EXPECT_EQ(Download(), 0) << "no size, no download";
  EXPECT_EQ(Gets(), 0);
}

TEST_F(DownloadTest, AStalledTransferFailsWithinTheLowSpeedLimitAndKeepsItsPart) {
  CHttpFixtureServer::SAnswer stalled;
  stalled.body = m_Payload;
  stalled.stallBody = true;
  m_Server.Answer("/lvl.zip", stalled);
  SUpdateLimits limits;
  limits.lowSpeedSeconds = 1;  // libcurl measures over its last seconds: some 6 s
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(DownloadFile(nullptr, m_Server.Url("/lvl.zip").c_str(), m_Path.c_str(), nullptr, &limits), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "not the 30 s default";
  // The fixture sends half the body, 150000 bytes, before it stalls. That half must stay on disk
  // after the failure.
  EXPECT_EQ(ReadAll(m_Path), m_Payload.substr(0, m_Payload.size() / 2)) << "resumed by the next run";
}

TEST_F(DownloadTest, ACancelFromAnotherThreadEndsTheTransfer) {
  CHttpFixtureServer::SAnswer stalled;
  stalled.body = m_Payload;
  stalled.stallBody = true;
  m_Server.Answer("/lvl.zip", stalled);
  // Written by the canceller and read by the running transfer, hence atomic. It has to outlive
  // both, which the join below ensures.
  std::atomic<bool> cancel{false};
  SUpdateLimits limits;
  limits.cancel = &cancel;
  std::thread canceller([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
  });
  const auto start = std::chrono::steady_clock::now();
  // An EXPECT and not an ASSERT: returning early would destroy a joinable thread, and that
  // terminates the program.
  EXPECT_EQ(DownloadFile(nullptr, m_Server.Url("/lvl.zip").c_str(), m_Path.c_str(), nullptr, &limits), 0);
  canceller.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "not the 30 s stall limit";
}

TEST(ComputeFileMD5Test, MatchKeepsTheFileMismatchDeletesIt) {
  TempFolder folder("md5");
  const std::string path = folder / "f";
  const std::string bytes(5000, 'q');
  WriteAll(path, bytes);
  SProgress progress;
  EXPECT_EQ(ComputeFileMD5(&progress, path.c_str(), CWireCodec::Md5Hex(bytes).c_str(), 2048, &SProgress::Record), 1);
  // 5000 bytes in blocks of 2048 give calls at 2048 and 4096; the last 904 bytes do not fill a
  // block and are not reported.
  EXPECT_EQ(progress.calls, (std::vector<std::pair<int64_t, int64_t>>{{5000, 2048}, {5000, 4096}}));
  EXPECT_TRUE(Exists(path));
  std::string upper = CWireCodec::Md5Hex(bytes);
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  // The comparison is case-sensitive, so the right digest in capitals counts as a mismatch and
  // costs the file.
  EXPECT_EQ(ComputeFileMD5(nullptr, path.c_str(), upper.c_str(), 1024, nullptr), 0);
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(ComputeFileMD5(nullptr, path.c_str(), upper.c_str(), 1024, nullptr), 0) << "no file";
}

// A zip package of the entries (name, bytes), written by libzip.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // An ASSERT here returns from this helper only; the calling test records the failure but runs
  // on.
  ASSERT_NE(archive, nullptr);
  for (const auto& entry : entries) {
    // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive is
    // closed, so the entries must live until zip_close returns.
    zip_source_t* source = zip_source_buffer(archive, entry.second.data(), entry.second.size(), 0);
    ASSERT_GE(zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_ENC_RAW), 0) << entry.first;
  }
  ASSERT_EQ(zip_close(archive), 0);
}

TEST(UnzipAllTest, WritesEveryEntryThenDeletesThePackage) {
  TempFolder folder("unzip");
  const std::string package = folder / "p.zip";
  const std::string out = folder / "out";
  std::filesystem::create_directories(out);
  WriteZip(package, {{"a.txt", "alpha"}, {"d/", ""}, {"d/e/b.bin", std::string(70000, 'b')}, {"empty", ""},
                     {"c.txt", "gamma"}});
  SProgress progress;
  ASSERT_EQ(UnzipAll(&progress, package.c_str(), out.c_str(), 2, &SProgress::Record), 1);
  EXPECT_EQ(ReadAll(out + "/a.txt"), "alpha");
  EXPECT_EQ(ReadAll(out + "/d/e/b.bin"), std::string(70000, 'b'));
  EXPECT_EQ(ReadAll(out + "/c.txt"), "gamma");
  EXPECT_FALSE(Exists(out + "/empty"));
  EXPECT_FALSE(Exists(package));
  // Of five entries the folder and the empty file do not count, leaving a total of 3. With a step
  // of 2 there is one call, after the second file.
  EXPECT_EQ(progress.calls, (std::vector<std::pair<int64_t, int64_t>>{{3, 2}}));
}

TEST(UnzipAllTest, UnsafeNamesRefuseThePackageAndWriteNothing) {
  for (const char* name : {"../x", "/x", "a\\x", "C:x", "d/../../x", ".."}) {
    SCOPED_TRACE(name);
    TempFolder folder("unzip");
    const std::string package = folder / "p.zip";
    // Two levels deep, so that an escaping name would land inside the temporary folder: both
    // "../x" and "d/../../x" lead to inner/x.
    const std::string out = folder / "inner/out";
    std::filesystem::create_directories(out);
    // The harmless entry comes first, so its absence shows that the names are checked before the
    // first write.
    WriteZip(package, {{"first.txt", "1"}, {name, "escaped"}});
    EXPECT_EQ(UnzipAll(nullptr, package.c_str(), out.c_str(), 1, nullptr), 0);
    EXPECT_TRUE(Exists(package)) << "the package stays";
    EXPECT_FALSE(Exists(out + "/first.txt")) << "nothing is written";
    EXPECT_FALSE(Exists(folder / "inner/x"));
    EXPECT_FALSE(Exists(folder / "x"));
    EXPECT_FALSE(Exists("/x"));
  }
}

TEST(UnzipAllTest, ANonZipGivesFailureAndGoes) {
  TempFolder folder("unzip");
  const std::string package = folder / "p.zip";
  WriteAll(package, "this is not a zip package");
  EXPECT_EQ(UnzipAll(nullptr, package.c_str(), folder.path().c_str(), 1, nullptr), 0);
  // Unlike a package with a refused name, one that cannot be opened is deleted. DownloadFile would
  // take a leftover of the right size as complete.
  EXPECT_FALSE(Exists(package));
}

TEST(UnzipAllTest, NeverWritesPastTheBoundItIsGiven) {
  TempFolder folder("unzip");
  const std::string package = folder / "p.zip";
  const std::string out = folder / "out";
  std::filesystem::create_directories(out);
  WriteZip(package, {{"a.txt", std::string(100, 'a')}, {"b.txt", std::string(200, 'b')}});
  SUpdateLimits limits;
  // The unpacked sizes add up to 100 + 200 = 300. A bound of 299 refuses on the sum, before a.txt,
  // which would fit by itself; 300 is still allowed.
  limits.maxBytes = 299;
  EXPECT_EQ(UnzipAll(nullptr, package.c_str(), out.c_str(), 1, nullptr, &limits), 0);
  EXPECT_FALSE(Exists(out + "/a.txt")) << "refused before anything is written";
  EXPECT_TRUE(Exists(package));
  limits.maxBytes = 300;
  EXPECT_EQ(UnzipAll(nullptr, package.c_str(), out.c_str(), 1, nullptr, &limits), 1);
  EXPECT_EQ(ReadAll(out + "/b.txt"), std::string(200, 'b'));
}

TEST(UnzipAllTest, LinksInTheDestinationLeadNowhereOutsideIt) {
  TempFolder folder("unzip");
  const std::string out = folder / "out";
  const std::string outside = folder / "outside";
  std::filesystem::create_directories(out);
  std::filesystem::create_directories(outside);
  WriteAll(outside + "/kept.txt", "kept");
  // One link to a folder and one to a file, both with existing targets, so following either would
  // visibly change something in outside.
  std::filesystem::create_directory_symlink(outside, out + "/linked");
  std::filesystem::create_symlink(outside + "/kept.txt", out + "/file.txt");
  const std::string package = folder / "p.zip";
  for (const char* name : {"linked/new.txt", "linked/deeper/new.txt", "file.txt"}) {
    SCOPED_TRACE(name);
    // Rewritten on each turn with ZIP_TRUNCATE, so the loop does not depend on whether the refused
    // package was kept.
    WriteZip(package, {{name, "written"}});
    EXPECT_EQ(UnzipAll(nullptr, package.c_str(), out.c_str(), 1, nullptr), 0);
  }
  EXPECT_EQ(ReadAll(outside + "/kept.txt"), "kept");
  EXPECT_FALSE(Exists(outside + "/new.txt"));
  EXPECT_FALSE(Exists(outside + "/deeper"));
}

}  // namespace
