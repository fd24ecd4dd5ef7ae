#pragma once
// Localised text lookups in the current language's tables held by the table
// manager. The game system owns the current language and passes its code in.
#include <cstdint>
#include <string>

class CTableMng;

class CLanguageText {
 public:
  static constexpr uint32_t kInvalidArgument = 0x80070057u;
  static constexpr uint32_t kFail = 0x80004005u;

  CLanguageText(const CTableMng* tables, const char* languageCode);

  void SetLanguageCode(const char* languageCode) { m_sLanguageCode = languageCode != nullptr ? languageCode : ""; }
  const std::string& GetLanguageCode() const { return m_sLanguageCode; }

  // Text of the id into *text (set only on success): kInvalidArgument for id
  // -1, kFail when the language has no string table, else 0. For "zh_TW" the
  // flag picks column 1 (set) or column 2 (clear).
  uint32_t FillLanguageText(int id, const char32_t** text, int flag) const;
  // Text of the id, never null: empty for id -1 or a missing table.
  const char32_t* GetLanguageText(int id, int flag) const;
  // Column 3 of the first label row whose key has the same name hash; empty
  // when nothing matches.
  const char32_t* GetLabelWText(const char* key) const;
  // Column 4 of the first row from row 1 whose result code matches; empty
  // when nothing matches.
  const char32_t* GetHttpWText(int code) const;

 private:
  // The id's text, or null when the language has no string table.
  const char32_t* FindIdText(int id, int flag, bool* hasTable) const;

  const CTableMng* m_pTables;
  std::string m_sLanguageCode;
};
