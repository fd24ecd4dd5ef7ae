#pragma once
// The state the device keeps for itself, one file each in the save folder:
//   1 "Zorvo_option.bin"     the option record (SGameOption)
//   2 "Zorvo_ui_custom.bin"  the player's positions of battle-HUD elements
//   3 "Zorvo_pass_level.bin" the levels passed offline
//   4 "<user id>_Zorvo_account_new_bind_sns.bin" the social networks an
//     account newly bound
// Every file starts with a zero byte and a 32-bit key from 0 to 100 chosen at
// each save, both plain; the rest is the content, each value scrambled with
// the key. A save writes a temporary file in the save folder and renames it
// over the old one, so a failed or interrupted save leaves the old file
// whole. A load takes a file only when all of it reads; counts are checked
// against the bytes that remain.
//
// One instance at a time (CSingleton); the game system creates it with its
// managers. Messages go to the installed debug console at level 1. Main
// thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameSystem/src/system/CSingleton.h"

class CSaveDataReader;
class CSaveDataWriter;
class ISaveFileHost;
struct SGameOption;

class CSaveFileSystem : public CSingleton<CSaveFileSystem> {
 public:
  enum { kTypeOption = 1, kTypeUICustom = 2, kTypePassLevel = 3, kTypeAccountSns = 4 };
  // Larger files are refused unread.
  static constexpr size_t kMaxFileBytes = 1u << 20;
  // The user id before one is set.
  static constexpr int64_t kNoUserId = -1;

  // A battle-HUD element's own position.
  struct SUIPosition {
    uint32_t m_uNameHash = 0xFFFFFFFFu;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
  };

  // Neither is owned; the option record is the one type 1 reads and writes.
  CSaveFileSystem(ISaveFileHost* host, SGameOption* option);
  ~CSaveFileSystem() override;

  // The file name of a type, or null. Type 4's name is kept in a buffer of
  // this object, valid until the next call.
  const char* GetFileName(int type);

  // 1 when the file was read whole; 0 otherwise, with the cause printed (a
  // missing file prints nothing). A first start without an option file marks
  // an update for installing when the level data is of version 2 or more.
  int Load(int type);
  // Reads the whole content of a file of the type (header included) as Load
  // does once the file is open: 1 when it read whole, 0 otherwise.
  int LoadFromBytes(int type, const std::string& bytes);
  // 1 when the file was written whole.
  int Save(int type);
  // Once per start (again only after SaveAll): resets the option record and
  // its hint counters, loads type 1, applies the start-up input mode, loads
  // types 2 and 3.
  void LoadAll();
  // Saves types 1, 2 and 3.
  void SaveAll();
  int IsLoaded() const { return m_bLoaded; }

  // 1 when the file opens for reading in the save folder.
  int CheckFileExist(const char* name);

  void SetUIPosition(const char* name, int x, int y, int leftHanded);
  // Null when the element has no position of its own.
  const SUIPosition* GetUIPosition(const char* name, int leftHanded) const;

  void AddPassedLevel(int levelId);
  int IsLevelPassed(int levelId) const;
  const std::vector<int32_t>& GetPassedLevels() const { return m_PassedLevels; }

  // The account whose type-4 file Load(4) and Save(4) use; all 64 bits count.
  void SetAccountUserId(int64_t userId) { m_nAccountUserId = userId; }
  int64_t GetAccountUserId() const { return m_nAccountUserId; }

  // Remembers, before a share, which social networks are bound now.
  void RecordSnsBindState();
  // 2 when Tencent Weibo was newly bound and is bound, else 1 for Sina Weibo
  // likewise, else 0.
  int GetNewlyBoundSns() const;
  // Forgets the social-network state and saves type 4.
  void ClearSnsBindState();

 private:
  typedef void (CSaveFileSystem::*ContentWriter)(CSaveDataWriter*) const;
  // 1 read whole, 0 damaged, -1 refused with its own message.
  typedef int (CSaveFileSystem::*ContentReader)(CSaveDataReader*);

  // Checks the type and the save folder; the name or null (printed).
  const char* CheckedFileName(int type, const char* operation);
  std::string PathOf(const char* name) const;
  int WriteFile(const char* name, const char* writer, ContentWriter content);
  int ReadFile(const std::string& path, const char* loader, ContentReader content);
  int ReadBytes(const std::string& bytes, const std::string& shown, const char* loader, ContentReader content);
  // The loader of a type and its name in messages; false for a type without a file.
  static bool LoaderOf(int type, ContentReader* content, const char** name);

  int LoadOption_Version_1(const char* name, const char* folder);
  void WriteOption(CSaveDataWriter* writer) const;
  void WriteUIInfo(CSaveDataWriter* writer) const;
  void WritePassLevelInfo(CSaveDataWriter* writer) const;
  void WriteAccountNewBindSNS(CSaveDataWriter* writer) const;
  int ReadOption(CSaveDataReader* reader);
  int ReadUIInfo(CSaveDataReader* reader);
  int ReadPassLevelInfo(CSaveDataReader* reader);
  int ReadAccountNewBindSNS(CSaveDataReader* reader);

  ISaveFileHost* m_pHost;
  SGameOption* m_pOption;
  int m_bLoaded = 0;
  std::map<uint32_t, SUIPosition> m_RightHandedPositions;
  std::map<uint32_t, SUIPosition> m_LeftHandedPositions;
  std::vector<int32_t> m_PassedLevels;
  int64_t m_nAccountUserId = kNoUserId;
  std::map<int32_t, int32_t> m_SnsBindState;
  std::map<int32_t, int32_t> m_SnsOtherState;
  std::map<int32_t, int32_t> m_NewlyBoundSns;
  char m_szAccountFileName[260] = {};
};
