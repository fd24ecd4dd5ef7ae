#include "screens/framework/util/items/KillSignNames.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

// The row's name column; null without the row.
const char* KillSignRowName(int32_t merchandiseId) {
  SMerchandiseDesc row;
  if (merchandiseId < 0 || FillMerchandiseDesc(RecordTables(), merchandiseId, &row) != kTableOk) return nullptr;
  return row.m_szName;
}

}  // namespace

std::string GetKillSignText(int32_t merchandiseId) {
  const char* key = KillSignRowName(merchandiseId);
  return key != nullptr ? GetUITextByKey(key) : std::string();
}

std::string GetKillSignSoundName(int32_t merchandiseId) {
  const char* name = KillSignRowName(merchandiseId);
  return name != nullptr ? std::string(name) : std::string();
}

void PlayKillSignSound(const std::string& soundName) {
  // The sound resource is found by the hash of its file name.
  if (!soundName.empty()) PlayUISound((soundName + ".ogg").c_str());
}
