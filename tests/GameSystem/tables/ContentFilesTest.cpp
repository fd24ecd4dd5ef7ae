// Every actor or mesh file that a table of our content names is made by the
// content build: a row naming a missing one loads nothing in battle (a drop
// without a body, a trap without its look).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ContentFilesTest, EveryActorAndMeshATableNamesIsBuilt) {
  const std::regex named(R"(([A-Za-z0-9_]+\.(actor|mesh)))");
  std::set<std::string> missing;
  int tables = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(ZORVO_CONTENT_SOURCE_DIR "/tables")) {
    if (entry.path().extension() != ".txt") continue;
    ++tables;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      for (std::sregex_iterator it(line.begin(), line.end(), named), end; it != end; ++it) {
        const std::string file = (*it)[1];
        if (!fs::exists(fs::path(ZORVO_CONTENT_DIR) / file)) missing.insert(entry.path().filename().string() + ": " + file);
      }
    }
  }
  EXPECT_GT(tables, 10);
  EXPECT_TRUE(missing.empty()) << [&] {
    std::string all;
    for (const std::string& name : missing) all += name + "\n";
    return all;
  }();
}

}  // namespace
