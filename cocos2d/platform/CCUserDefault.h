#pragma once
// Small named settings kept across runs in "UserDefault.xml" in the save
// folder: root element "userDefaultRoot", one child element per key holding
// the value as text. Read and changed in memory; written back whole by flush
// (and by the purge). The file holds the login token: it is written
// atomically with owner-only permissions and values are never logged. A
// damaged file is kept aside (".bad", then ".bad.1", ...; an earlier copy is
// never overwritten) and replaced by a clean file of the keys libxml2 could
// recover.
// Main thread only.
#include <string>

namespace cocos2d {

class CCUserDefault {
 public:
  // Never null: when the file cannot be created or read the store works in
  // memory and flush keeps trying to write the file.
  static CCUserDefault* sharedUserDefault();
  // Flushes, frees the document and deletes the instance. The next
  // sharedUserDefault builds the file path again from the save folder.
  static void purgeSharedUserDefault();
  static const char* getFileName() { return "UserDefault.xml"; }
  // The file path in use ("" before the first sharedUserDefault).
  static std::string getXMLFilePath();

  CCUserDefault(const CCUserDefault&) = delete;
  CCUserDefault& operator=(const CCUserDefault&) = delete;

  // atoi of the key's text (non-numeric text gives 0); the default when the
  // key is missing or empty.
  int getIntegerForKey(const char* pKey, int defaultValue = 0);
  std::string getStringForKey(const char* pKey, const std::string& defaultValue = "");

  // A null key or one that is not a valid XML element name changes nothing.
  void setIntegerForKey(const char* pKey, int value);
  void setStringForKey(const char* pKey, const std::string& value);

  // Writes the whole document: temporary file in the same folder, 0600, then
  // rename over the old file. False when the file could not be written.
  bool flush();

 private:
  CCUserDefault() = default;
  ~CCUserDefault();
};

}  // namespace cocos2d
