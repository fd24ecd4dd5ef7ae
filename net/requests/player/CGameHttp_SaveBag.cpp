/*
 * Sends the slots of one bag and, after a good reply, writes empty slots in my record the way they
 * were sent. The bag is chosen by its map key but named to the server by its own id, and that id
 * links the reply to the bag.
 */
#include "net/requests/player/CGameHttp_SaveBag.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/HttpLog.h"
#include "net/wire/CWireWriter.h"

namespace {

// A slot of 0 or below counts as empty and becomes -1, while 57 stays 57.
int32_t SlotValue(int32_t userItemId) { return userItemId > 0 ? userItemId : ApiNames::Player::kEmptySlot; }

}  // namespace

bool CGameHttp_SaveBag::CanSend() {
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr || mine->m_Bags.count(m_nBagKey) == 0) {
    HttpLog("Warning: %s: my record has no bag %d", GetPath(), m_nBagKey);
    return false;
  }
  return true;
}

void CGameHttp_SaveBag::FillFields(CWireWriter& fields) {
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  auto found = mine->m_Bags.find(m_nBagKey);
  if (found == mine->m_Bags.end()) return;
  const SWebSaveBagInfo& bag = found->second;
  // Kept because SetBagKey may choose another bag before the reply arrives.
  m_nSentBagId = bag.m_nBagId;
  namespace Record = ApiNames::Record;
  fields.SetInt(Record::kBagId, bag.m_nBagId)
      .SetInt(Record::kMasterGunId, SlotValue(bag.m_nMasterGun))
      .SetInt(Record::kSlaveGunId, SlotValue(bag.m_nSlaveGun))
      .SetInt(Record::kHelmetId, SlotValue(bag.m_nHelmet))
      .SetInt(Record::kVestId, SlotValue(bag.m_nVest))
      .SetInt(Record::kShoesId, SlotValue(bag.m_nShoes));
}

void CGameHttp_SaveBag::ApplyResponse(cocos2d::CCDictionary*) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  for (auto& entry : mine->m_Bags) {
    SWebSaveBagInfo& bag = entry.second;
    if (bag.m_nBagId != m_nSentBagId) continue;
    // Works through pointers so that the record's own slots change, not copies. The values are
    // those of now, not those sent.
    for (int32_t* slot : {&bag.m_nMasterGun, &bag.m_nSlaveGun, &bag.m_nHelmet, &bag.m_nVest, &bag.m_nShoes}) {
      *slot = SlotValue(*slot);
    }
  }
}
