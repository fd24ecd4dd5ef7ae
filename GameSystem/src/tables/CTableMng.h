#pragma once
// Owns every data table of the process, each stored under the name hash of
// its file name (a language's string table under its language code), and
// answers key lookups whose fallback makes row 1 of every table its defaults.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CTableBase;
class IDebugConsole;
typedef struct zzip_dir ZZIP_DIR;

class CTableMng {
 public:
  static constexpr int kLanguageCount = 5;
  // The language codes by language index.
  static const char* const kLanguageCodes[kLanguageCount];

  CTableMng();
  virtual ~CTableMng();
  CTableMng(const CTableMng&) = delete;
  CTableMng& operator=(const CTableMng&) = delete;

  // Reads one table's file; a missing file gives an empty table.
  using TableFactory = CTableBase* (*)(const char* path);

  // The game's data tables from folder (which ends with "/"), each read
  // when first asked for: the start-up reads one of them before its first
  // frame. A missing file gives an empty table. 1 when all are registered.
  int LoadAll(const char* folder);
  // String, label and server-message tables of every language, from
  // "folder/file" or, with perLanguageFolders, "folder/code/file". Each is
  // read when first asked for: a player reads one language of the five.
  int LoadLanguageTables(const char* folder, int perLanguageFolders);

  // A level's wave table, stored under fileName: from tableFolder (the game
  // system's table folder, ending with "/") followed by fileName, or from the
  // entry fileName of the game system's open package. 0, with a line on the
  // console, when the file cannot be read or holds no rows.
  int LoadWaveTableFromFile(const char* tableFolder, const char* fileName, IDebugConsole* console = nullptr);
  int LoadWaveTableFromZip(ZZIP_DIR* package, const char* fileName, IDebugConsole* console = nullptr);

  // Takes ownership; a table already under the name is destroyed. A null
  // table is refused (0).
  int AddTable(const char* name, CTableBase* table);
  // From any thread; a registered table is read from its file at the first ask.
  CTableBase* GetTable(const char* name) const;

  // The value column of the row whose key column holds key; an empty cell
  // or a key no row holds reads row 1. 0 (null) when no table has the name.
  int32_t GetIntByKey(const char* name, int keyColumn, uint32_t key, int valueColumn) const;
  float GetFloatByKey(const char* name, int keyColumn, uint32_t key, int valueColumn) const;
  const char* GetStringByKey(const char* name, int keyColumn, uint32_t key, int valueColumn) const;
  const char32_t* GetWStringByKey(const char* name, int keyColumn, uint32_t key, int valueColumn) const;

 private:
  // The row to read for the lookup, or -1 when the table is absent.
  int FindValueRow(const CTableBase* table, int keyColumn, uint32_t key, int valueColumn) const;

  // AddTable for a wave table that loaded rows; destroys it otherwise.
  int AddWaveTable(const char* fileName, CTableBase* table);

  // A table registered by LoadAll or LoadLanguageTables, read at its first
  // ask.
  struct SDeferredTable {
    std::string path;
    TableFactory create = nullptr;
    std::once_flag read;
    CTableBase* table = nullptr;
  };
  // Registers the table of path under name, dropping any table stored there.
  void DeferTable(const char* name, const std::string& path, TableFactory create);
  // Destroys what is stored under the name hash, read or deferred.
  void DropTable(uint32_t hash);

  std::map<uint32_t, CTableBase*> m_Tables;
  std::map<uint32_t, std::unique_ptr<SDeferredTable>> m_Deferred;
};
