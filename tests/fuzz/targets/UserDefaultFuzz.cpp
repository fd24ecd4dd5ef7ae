// The user-default file ("UserDefault.xml") read at start-up over libxml2,
// damaged in every way. What the store reads must survive a restart: after
// the first start the file is well-formed, the next start reads the same
// values and keeps nothing more aside, and a damaged original is kept
// byte for byte under a name of its own.
#include <libxml/parser.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"

using cocos2d::CCUserDefault;

namespace {

// Files of the save folder other than the settings file.
std::vector<std::string> OtherFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != CCUserDefault::getFileName()) names.push_back(name);
  }
  return names;
}

// Element names under the root of a well-formed file; false when the file
// needs recovery.
bool KeysOfFile(const std::string& path, std::vector<std::string>* keys) {
  xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET);
  if (document == nullptr) return false;
  xmlNodePtr root = xmlDocGetRootElement(document);
  for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE) keys->push_back(reinterpret_cast<const char*>(node->name));
  }
  xmlFreeDoc(document);
  return root != nullptr;
}

std::map<std::string, std::string> Values(const std::vector<std::string>& keys) {
  std::map<std::string, std::string> values;
  for (const std::string& key : keys) {
    values[key] = CCUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), "\x01missing");
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz::ScratchFolder() + "/save";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder);
  cocos2d::CCFileUtils::setSaveFolder(folder.c_str());
  const std::string path = folder + "/" + CCUserDefault::getFileName();
  fuzz::WriteScratchFile(path, data, size);

  CCUserDefault::purgeSharedUserDefault();
  CCUserDefault::sharedUserDefault();
  std::vector<std::string> keys;
  fuzz::FuzzCheck(KeysOfFile(path, &keys), "the settings file is not well-formed after a start");
  const std::vector<std::string> aside = OtherFiles(folder);
  fuzz::FuzzCheck(aside.size() <= 1, "more than one copy kept aside");
  if (!aside.empty()) {
    fuzz::FuzzCheck(fuzz::ReadScratchFile(folder + "/" + aside[0]) == std::vector<uint8_t>(data, data + size),
                    "the damaged original was not kept as it was");
  }
  const std::map<std::string, std::string> first = Values(keys);

  CCUserDefault::purgeSharedUserDefault();
  CCUserDefault::sharedUserDefault();
  fuzz::FuzzCheck(OtherFiles(folder) == aside, "a clean file was kept aside again");
  fuzz::FuzzCheck(Values(keys) == first, "values changed across a restart");
  CCUserDefault::purgeSharedUserDefault();
  return 0;
}
