// The zip reader over a mapped package reads what it reads through plain
// descriptors: the same listing and the same bytes of every entry, with a
// seek's edges as lseek has them, and the mapping goes with the package.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zzip/zzip.h>

#include <cstdio>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoMappedPackageIo.h"
#include "support/TempFolder.h"
#include "tools/lib/CPackageWriter.h"

namespace {

using Engine::CMappedPackageIo;

// Every entry's name and stored bytes, in the directory's order.
std::vector<std::pair<std::string, std::string>> ReadAll(ZZIP_DIR* package) {
  std::vector<std::pair<std::string, std::string>> entries;
  // Rewinding first lets a handle be listed more than once from its first entry. The names are
  // copied out before an entry is opened, because the one dirent is refilled by each read.
  zzip_rewinddir(package);
  ZZIP_DIRENT entry;
  std::vector<std::string> names;
  while (zzip_dir_read(package, &entry)) names.emplace_back(entry.d_name);
  for (const std::string& name : names) {
    // An entry that does not open is kept with empty bytes, so it shows as a difference in the
    // caller's comparison instead of ending the listing.
    ZZIP_FILE* file = zzip_file_open(package, name.c_str(), 0);
    std::string bytes;
    char buffer[4096];
    // The count is signed: 0 at the end and a negative value on an error both stop the loop.
    zzip_ssize_t got = 0;
    while (file != nullptr && (got = zzip_file_read(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, got);
    if (file != nullptr) zzip_file_close(file);
    entries.emplace_back(name, bytes);
  }
  return entries;
}

TEST(MappedPackageIoTest, ThePackageReadsTheSameAsThroughItsDescriptorAndTheMappingGoesWithIt) {
  TempFolder folder;
  const std::string path = folder / "pack.zip";
  tools::CPackageWriter writer;
  ASSERT_TRUE(writer.Open(path));
  // 70000 bytes need at least 18 reads of 4096, so the entry crosses many buffer edges. The i /
  // 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is 1792 +
  // 1, which is 1 as a char.
  std::string big(70000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
  ASSERT_TRUE(writer.AddData("Sub/big.bin", big.data(), big.size()));
  // With these the directory holds 301 entries, the big one first and e299 last.
  for (int i = 0; i < 300; ++i) {
    const std::string text = "entry " + std::to_string(i);
    ASSERT_TRUE(writer.AddData("many/e" + std::to_string(i) + ".txt", text.data(), text.size()));
  }
  ASSERT_TRUE(writer.Close());

  zzip_error_t error = ZZIP_NO_ERROR;
  ZZIP_DIR* plain = zzip_dir_open(path.c_str(), &error);
  ASSERT_NE(plain, nullptr);
  // The count belongs to the whole process, so the test compares against its value here and not
  // against zero.
  const int before = CMappedPackageIo::MappedCount();
  ZZIP_DIR* mapped = zzip_dir_open_ext_io(path.c_str(), &error, nullptr, CMappedPackageIo::Handlers());
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(CMappedPackageIo::MappedCount(), before + 1);
  const auto expected = ReadAll(plain);
  ASSERT_EQ(expected.size(), 301u);
  // The writer stores entries scrambled, as the game's packages are.
  EXPECT_EQ(expected[0].first, "Sub/big.bin");
  EXPECT_EQ(expected[0].second.size(), big.size());
  EXPECT_EQ(expected[300].first, "many/e299.txt");
  EXPECT_TRUE(ReadAll(mapped) == expected);
  // Closing the directory must also release the mapping. The count below would stay one too high
  // if it did not.
  zzip_dir_close(mapped);
  zzip_dir_close(plain);
  EXPECT_EQ(CMappedPackageIo::MappedCount(), before);

  // Neither a missing file nor an empty one opens as a package.
  EXPECT_EQ(zzip_dir_open_ext_io((folder / "none.zip").c_str(), &error, nullptr, CMappedPackageIo::Handlers()),
            nullptr);
  // Opening for writing and closing at once leaves a file of zero bytes.
  std::fclose(std::fopen((folder / "empty.zip").c_str(), "wb"));
  EXPECT_EQ(zzip_dir_open_ext_io((folder / "empty.zip").c_str(), &error, nullptr, CMappedPackageIo::Handlers()),
            nullptr);
  EXPECT_EQ(CMappedPackageIo::MappedCount(), before);
}

TEST(MappedPackageIoTest, ASeekMovesAsLseekDoes) {
  TempFolder folder;
  const std::string path = folder / "ten.bin";
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fputs("0123456789", file);
  std::fclose(file);
  const zzip_plugin_io_t io = CMappedPackageIo::Handlers();
  // The handlers are called directly here, without the zip reader. What open returns goes back to
  // functions of the same table.
  const int fd = io->fd.open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(io->fd.filesize(fd), 10);
  char buffer[16] = {};
  // 3 before the end of 10 bytes is 7, so a read that asks for 16 gets the last 3.
  EXPECT_EQ(io->fd.seeks(fd, -3, SEEK_END), 7);
  EXPECT_EQ(io->fd.read(fd, buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer, 3), "789");
  // The read left the position at 10, and 10 - 11 would be -1.
  EXPECT_EQ(io->fd.seeks(fd, -11, SEEK_CUR), -1) << "before the start";
  EXPECT_EQ(io->fd.seeks(fd, 0, SEEK_CUR), 10) << "a refused seek leaves the place";
  // A position beyond the end is accepted, as lseek does. The read there reports 0, the end of the
  // file, and not an error.
  EXPECT_EQ(io->fd.seeks(fd, 25, SEEK_SET), 25);
  EXPECT_EQ(io->fd.read(fd, buffer, sizeof buffer), 0) << "past the end reads nothing";
  EXPECT_EQ(io->fd.seeks(fd, 0, 99), -1) << "no such origin";
  EXPECT_EQ(io->fd.write(fd, "x", 1), -1) << "a package is read only";
  EXPECT_EQ(io->fd.close(fd), 0);
}

}  // namespace
