#pragma once
// Update packages as zorvo-server hands them out, written by our package
// writer (entries kept as they are, stored so a test can find and damage
// one), and a server content folder that serves them: the built content's
// files linked in, beside an "updates/" folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/wire/CWireCodec.h"
#include "tools/lib/CPackageWriter.h"

namespace update_fixtures {

using SEntries = std::vector<std::pair<std::string, std::string>>;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void WritePackage(const std::string& path, const SEntries& entries) {
  tools::CPackageWriter writer;
  ASSERT_TRUE(writer.Open(path)) << writer.GetError();
  writer.SetScrambled(false);
  writer.SetStored(true);
  for (const auto& entry : entries) {
    ASSERT_TRUE(writer.AddData(entry.first, entry.second.data(), entry.second.size())) << writer.GetError();
  }
  ASSERT_TRUE(writer.Close()) << writer.GetError();
}

// Changes the stored bytes of an entry whose content is `content`: its
// checksum no longer matches.
inline void DamageEntry(const std::string& path, const std::string& content) {
  std::string bytes = ReadFile(path);
  const size_t at = bytes.find(content);
  ASSERT_NE(at, std::string::npos);
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
  WriteFile(path, bytes);
}

inline std::string Md5Of(const std::string& path) { return CWireCodec::Md5Hex(ReadFile(path)); }

// A server content folder: the built content's entries linked in, and an
// empty "updates/" of its own for the test's packages.
inline void MakeServerContent(const std::string& folder, const std::string& builtContent) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::directory_iterator(builtContent)) {
    if (entry.path().filename() == "updates") continue;
    fs::create_symlink(entry.path(), fs::path(folder) / entry.path().filename());
  }
  fs::create_directories(fs::path(folder) / "updates");
}

// An update-list entry as a reply holds it: every value a text.
inline cocos2d::CCDictionary* ListEntry(const std::vector<std::pair<const char*, std::string>>& values) {
  auto* entry = cocos2d::CCDictionary::create();
  for (const auto& value : values) entry->setObject(cocos2d::CCString::create(value.second), value.first);
  return entry;
}

}  // namespace update_fixtures
