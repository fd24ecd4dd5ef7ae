/*
 * Finds texts by id, label key or result code in tables named after the current language code. The
 * name is built at each lookup, so a new code takes effect on the next call. Both id lookups go
 * through FindIdText, whose hasTable result lets one report a missing table as a failure and the
 * other turn it into an empty text.
 */
#include "GameSystem/src/text/CLanguageText.h"

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {
// Has static storage, so a returned pointer to it stays valid after the call.
const char32_t kEmptyText[] = U"";
}

CLanguageText::CLanguageText(const CTableMng* tables, const char* languageCode) : m_pTables(tables) {
  SetLanguageCode(languageCode);
}

const char32_t* CLanguageText::FindIdText(int id, int flag, bool* hasTable) const {
  const char* code = m_sLanguageCode.c_str();
  *hasTable = m_pTables != nullptr && m_pTables->GetTable(code) != nullptr;
  if (!*hasTable) return nullptr;
  // Only "zh_TW" with flag 0 reads column 2; any other language ignores the flag.
  int column = (m_sLanguageCode == "zh_TW" && !flag) ? 2 : 1;
  const char32_t* text = m_pTables->GetWStringByKey(code, 0, static_cast<uint32_t>(id), column);
  // A table without a row 1 has nothing to fall back on; callers expect a text.
  return text != nullptr ? text : kEmptyText;
}

uint32_t CLanguageText::FillLanguageText(int id, const char32_t** text, int flag) const {
  if (id == -1) return kInvalidArgument;
  bool hasTable = false;
  const char32_t* found = FindIdText(id, flag, &hasTable);
  if (!hasTable) return kFail;
  // With a null text the call still tells whether the language's table exists.
  if (text != nullptr) *text = found;
  return 0;
}

const char32_t* CLanguageText::GetLanguageText(int id, int flag) const {
  if (id == -1) return kEmptyText;
  bool hasTable = false;
  const char32_t* found = FindIdText(id, flag, &hasTable);
  return hasTable ? found : kEmptyText;
}

const char32_t* CLanguageText::GetLabelWText(const char* key) const {
  if (key == nullptr || m_pTables == nullptr) return kEmptyText;
  const CTableBase* table = m_pTables->GetTable((m_sLanguageCode + "_Label.txt").c_str());
  if (table == nullptr) return kEmptyText;
  // Keys are compared by hash alone, so two keys with equal hashes both resolve to the earlier
  // row.
  const uint32_t hash = Engine::HashName(key);
  for (int row = 0; row < table->GetRowCount(); ++row) {
    const char* rowKey = table->GetString(row, 1);
    if (rowKey != nullptr && Engine::HashName(rowKey) == hash) {
      const char32_t* text = table->GetWString(row, 3);
      return text != nullptr ? text : kEmptyText;
    }
  }
  return kEmptyText;
}

const char32_t* CLanguageText::GetHttpWText(int code) const {
  if (m_pTables == nullptr) return kEmptyText;
  const CTableBase* table = m_pTables->GetTable((m_sLanguageCode + "_Http.txt").c_str());
  if (table == nullptr) return kEmptyText;
  // Row 0 is the heading row.
  for (int row = 1; row < table->GetRowCount(); ++row) {
    if (table->GetInt(row, 1) == code) {
      const char32_t* text = table->GetWString(row, 4);
      // The first matching row ends the search even when its text is null; later duplicates are
      // not tried.
      return text != nullptr ? text : kEmptyText;
    }
  }
  return kEmptyText;
}
