#pragma once
// Reads one player record object of the game server (the server-entry
// reply, one "file_list" element of "server/get_file") into a player record
// through the record's own setters. Every container present replaces the
// record's; an absent one leaves it. Owned things are built from their
// merchandise rows first, then take the server's values. Texts are bounded
// (nicknames and titles 259 bytes, addresses 1023, cut at a character
// boundary); a value of the wrong type or out of range is refused with a
// log line and its field keeps what it had; a list keeps its first
// kMaxListEntries entries. Main thread only.
#include <cstddef>
#include <cstdint>

#include "net/wire/CHttpAddress.h"

namespace cocos2d {
class CCArray;
class CCDictionary;
}  // namespace cocos2d
class CReplyFieldReader;
struct SWebSaveEquipBaseInfo;
struct SWebSavePlayerData;

class CPlayerRecordReader {
 public:
  static constexpr size_t kMaxNameBytes = 259;
  static constexpr size_t kMaxAddressBytes = CHttpAddress::kMaxBytes;
  static constexpr unsigned int kMaxListEntries = 1024;

  // Null arguments read nothing.
  static void Read(const cocos2d::CCDictionary* object, SWebSavePlayerData* record);

 private:
  static void ReadRole(const CReplyFieldReader& role, SWebSavePlayerData* record);
  // The keys every owned thing has, after its merchandise row was read.
  static void ReadOwned(const CReplyFieldReader& entry, SWebSaveEquipBaseInfo* owned);
  static void ReadGuns(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadArmor(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadProps(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  // Special texts (sounds when `sounds`).
  static void ReadSignatures(const cocos2d::CCArray* list, bool sounds, SWebSavePlayerData* record);
  static void ReadUnits(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadLicences(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadBags(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadSelections(const CReplyFieldReader& top, SWebSavePlayerData* record);
  static void ReadLevels(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadStats(const CReplyFieldReader& stats, SWebSavePlayerData* record);
  static void ReadAchievements(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadQuests(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadRelations(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadOnlineGifts(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadEmploys(const cocos2d::CCArray* list, SWebSavePlayerData* record);
  static void ReadMail(const CReplyFieldReader& mail, SWebSavePlayerData* record);
  // "promote_info": the merchandise the server offers me at a discount.
  static void ReadPromotion(const CReplyFieldReader& offer, SWebSavePlayerData* record);
};
