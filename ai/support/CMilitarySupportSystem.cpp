/*
 * Keeps one support manager per player uid and connects them with the battle and the other
 * devices. Managers are added with a player's record, updated together, and between battles only
 * detached, so that a later AddPlayer can hand them a new record. Incoming notices and marks are
 * decoded, checked against their sender and then shown. A notice of a kinetic or air strike also
 * books one owed mark, which the later mark message uses up, so the notice must arrive first. The
 * body writers and readers at the end fix the message layouts.
 */
#include "ai/support/CMilitarySupportSystem.h"

#include <cmath>

#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "ai/support/CMilitarySupportHost.h"

namespace {

constexpr int kRelationFriendly = 1;
constexpr int kRelationHostile = 2;
constexpr int32_t kStrikeNoticeBase = 39016;
// The notices keep names as the room's 260-byte fields do.
constexpr size_t kMaxNameBytes = 259;
// Marks a sender may still owe; more notices than this are not waited for.
constexpr int kMaxPendingMarks = 4;

// Cut to the field without splitting a UTF-8 sequence.
std::string BoundedName(const std::string& name) {
  if (name.size() <= kMaxNameBytes) return name;
  // The byte at the cut must begin a character, so the cut moves back over continuation bytes. If
  // a three-byte character fills bytes 258 to 260, the cut goes from 259 to 258 and the whole
  // character is dropped.
  size_t end = kMaxNameBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

// The reverse of the effect choice in CMilitarySupportMng::MarkTarget; a new marking strike has to
// be added in both. -1 makes ReadStrikeMarkBody refuse the message, so OnStrikeMark gets only the
// two marking types as an index.
int MarkTypeOfEffect(int32_t effect) {
  if (effect == CMilitarySupportMng::kEffectKineticMark) return kKineticStrike;
  if (effect == CMilitarySupportMng::kEffectAirMark) return kAirStrike;
  return -1;
}

}  // namespace

CMilitarySupportSystem::~CMilitarySupportSystem() = default;

// Created on the first call and held by a plain pointer, so program exit runs no destructor for
// it.
CMilitarySupportSystem* CMilitarySupportSystem::GetInstance() {
  static CMilitarySupportSystem* instance = new CMilitarySupportSystem();
  return instance;
}

// A host that has been set goes before the built-in battle host. The managers ask again in each
// method instead of keeping the pointer, so a changed host takes effect with their next call.
IMilitarySupportHost* CMilitarySupportSystem::GetHost() {
  static CMilitarySupportHost battleHost;
  return m_pHost != nullptr ? m_pHost : &battleHost;
}

// Returns kFail without a record, 0 for a new manager and 1 for a known one. A known manager only
// gets the new record; its counts, cooldowns and running strikes are left as they are.
int32_t CMilitarySupportSystem::AddPlayer(int64_t uid) {
  SWebSavePlayerData* record = GetHost()->GetRecord(uid);
  if (record == nullptr) return CMilitarySupportMng::kFail;
  const auto found = m_Mngs.find(uid);
  if (found != m_Mngs.end()) {
    // Kept from an earlier battle, which left it without a record.
    found->second->SetRecord(record);
    return 1;
  }
  auto mng = std::make_unique<CMilitarySupportMng>(this);
  mng->SetRecord(record);
  m_Mngs[uid] = std::move(mng);
  return 0;
}

CMilitarySupportMng* CMilitarySupportSystem::GetMng(int64_t uid) const {
  const auto found = m_Mngs.find(uid);
  return found != m_Mngs.end() ? found->second.get() : nullptr;
}

CMilitarySupportMng* CMilitarySupportSystem::GetLocalPlayerMng() { return GetMng(GetHost()->GetMyUid()); }

// With several bots, the first one in the map's order is taken. Entries whose player is not in the
// battle are passed over.
CMilitarySupportMng* CMilitarySupportSystem::FindBotMng() {
  for (const auto& entry : m_Mngs) {
    SSupportPlayer player;
    if (GetHost()->FindPlayerByUid(entry.first, &player) && player.m_bBot) return entry.second.get();
  }
  return nullptr;
}

// A manager does not know its own uid, so it is searched by address. The uid pointer may be null
// when only membership matters.
bool CMilitarySupportSystem::FindUid(const CMilitarySupportMng* mng, int64_t* uid) const {
  if (mng == nullptr) return false;
  for (const auto& entry : m_Mngs) {
    if (entry.second.get() != mng) continue;
    if (uid != nullptr) *uid = entry.first;
    return true;
  }
  return false;
}

// Fails when the manager is not registered or its uid has no player in the battle. The result goes
// through a local copy, so a failure leaves the caller's player untouched.
bool CMilitarySupportSystem::GetOwnerPlayer(const CMilitarySupportMng* mng, SSupportPlayer* out) {
  int64_t uid = 0;
  SSupportPlayer player;
  if (!FindUid(mng, &uid) || !GetHost()->FindPlayerByUid(uid, &player)) return false;
  if (out != nullptr) *out = player;
  return true;
}

// Uses the managers' ready mark of 0.001: a cooldown at or below it no longer counts. Players who
// are not in the battle are ignored.
bool CMilitarySupportSystem::IsComboCoolingInCamp(int type, int camp) {
  for (const auto& entry : m_Mngs) {
    SSupportPlayer player;
    if (GetHost()->FindPlayerByUid(entry.first, &player) && player.m_nCamp == camp &&
        entry.second->GetComboCooldown(type) > 0.001f) {
      return true;
    }
  }
  return false;
}

// Nothing reached from Update may clear the managers, as that would destroy the one running and
// break this loop.
void CMilitarySupportSystem::UpdateAll(float dt) {
  for (auto& entry : m_Mngs) entry.second->Update(dt);
}

void CMilitarySupportSystem::ResetAll() {
  for (auto& entry : m_Mngs) entry.second->ResetBattle();
  // Marks owed from before the reset are forgotten, so a late one is refused.
  m_PendingMarks.clear();
}

void CMilitarySupportSystem::DetachAll() {
  for (auto& entry : m_Mngs) entry.second->Detach();
  m_PendingMarks.clear();
}

// The managers are owned by the map: pointers handed out by GetMng or FindBotMng are dangling
// after this.
void CMilitarySupportSystem::Clear() {
  m_Mngs.clear();
  m_PendingMarks.clear();
}

// Release must run while the managers still exist, hence before Clear.
void CMilitarySupportSystem::ReleaseAll() {
  for (auto& entry : m_Mngs) entry.second->Release();
  Clear();
}

// The scan is heard only when friendly, and the kinetic strike has no sound of its own. Null means
// play nothing.
const char* CMilitarySupportSystem::GetStrikeSound(int type, int relation) {
  switch (type) {
    case kSatelliteScan:
      return relation == kRelationFriendly ? "p_satellite_scan.ogg" : nullptr;
    case kAirStrike:
      return "p_f18_pass.ogg";
    case kCarpetBombing:
      return "p_bomber_pass.ogg";
    default:
      return nullptr;
  }
}

const char* CMilitarySupportSystem::GetStrikeWarning(int type, int relation) {
  return type >= kKineticStrike && type <= kCarpetBombing && relation == kRelationHostile ? "m_com_incoming.ogg"
                                                                                        : nullptr;
}

// Serves both strikes started here and those reported by a notice. The relation is worked out
// between the owner and this device's player, so the same strike can warn one device and not
// another.
void CMilitarySupportSystem::PresentStrike(int type, const SSupportPlayer& owner) {
  IMilitarySupportHost* host = GetHost();
  SSupportPlayer local;
  if (!host->GetLocalPlayer(&local)) return;
  const int relation = host->GetCampRelation(owner.m_nCamp, local.m_nCamp);
  // The warning comes first, then the strike's own sound.
  if (const char* warning = GetStrikeWarning(type, relation)) host->PlaySound(warning);
  if (const char* sound = GetStrikeSound(type, relation)) host->PlaySound(sound);
  // The notice number follows the type: an air strike shows 39016 + 2 = 39018.
  host->ShowStrikeNotice(kStrikeNoticeBase + type, BoundedName(owner.m_sTitle), BoundedName(owner.m_sNickname));
}

// Returns 1 when shown and 0 when refused. The body must decode and the named player must belong
// to the sender before anything is booked or shown.
int CMilitarySupportSystem::OnStrikeNotice(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  int32_t objectId = -1;
  uint8_t type = 0;
  uint32_t sound = 0;
  if (!ReadStrikeNoticeBody(body, size, &objectId, &type, &sound)) {
    GameLog("Error: strike notice of %u bytes from player %d refused: malformed body", size, int{senderNetId});
    return 0;
  }
  IMilitarySupportHost* host = GetHost();
  SSupportPlayer owner;
  if (!host->FindSendersPlayer(senderNetId, objectId, &owner)) {
    GameLog("Error: strike notice from player %d refused: player %d is not the sender's", int{senderNetId},
            int{objectId});
    return 0;
  }
  if (type == kKineticStrike || type == kAirStrike) {
    int& pending = m_PendingMarks[senderNetId][type];
    // Carpet bombing and scans send no mark and book none. The count stops at 4, so a fifth notice
    // without a mark in between adds nothing.
    if (pending < kMaxPendingMarks) ++pending;
  }
  PresentStrike(type, owner);
  return 1;
}

int CMilitarySupportSystem::OnStrikeMark(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  int32_t effect = -1;
  float point[3] = {};
  if (!ReadStrikeMarkBody(body, size, &effect, point)) {
    GameLog("Error: strike mark of %u bytes from player %d refused: malformed body", size, int{senderNetId});
    return 0;
  }
  const int type = MarkTypeOfEffect(effect);
  // Looked up with find, because indexing would add an entry for every unknown sender.
  auto sender = m_PendingMarks.find(senderNetId);
  if (sender == m_PendingMarks.end() || sender->second[type] < 1) {
    GameLog("Error: strike mark %d from player %d refused: no strike of the sender marks", int{effect},
            int{senderNetId});
    return 0;
  }
  // Each mark uses up one notice: after a single notice, a second mark of the same type is
  // refused.
  --sender->second[type];
  GetHost()->SpawnEffect(effect, point);
  return 1;
}

// Arms the scan directly, without count, cooldown or announcement, so nothing is sent back. The
// caller must already have settled that the scan is friendly.
bool CMilitarySupportSystem::OnFriendlyScan() {
  CMilitarySupportMng* mine = GetLocalPlayerMng();
  if (mine == nullptr) return false;
  mine->ArmSatelliteScan();
  return true;
}

// Field order and widths must match ReadStrikeNoticeBody.
std::vector<uint8_t> WriteStrikeNoticeBody(int32_t objectId, uint8_t type, uint32_t soundHash) {
  return WriteGameMessageBodyBytes(CMilitarySupportSystem::kNoticeBodySize, [&](CSerializer& out) {
    out.I32(objectId);
    out.U8(type);
    out.U32(soundHash);
  });
}

// Decodes into locals and fills the caller's values only when the size and the type are right, so
// a refused body changes nothing.
bool ReadStrikeNoticeBody(const uint8_t* body, uint32_t size, int32_t* objectId, uint8_t* type, uint32_t* soundHash) {
  int32_t id = -1;
  uint8_t kind = 0;
  uint32_t hash = 0;
  if (!ReadGameMessageBody(body, size, CMilitarySupportSystem::kNoticeBodySize, [&](CSerializer& in) {
        in.I32(id);
        in.U8(kind);
        in.U32(hash);
      }) ||
      !CMilitarySupportMng::IsType(kind)) {
    return false;
  }
  *objectId = id;
  *type = kind;
  *soundHash = hash;
  return true;
}

std::vector<uint8_t> WriteStrikeMarkBody(int32_t effectType, const float* point) {
  return WriteGameMessageBodyBytes(CMilitarySupportSystem::kMarkBodySize, [&](CSerializer& out) {
    float copy[3] = {point[0], point[1], point[2]};
    out.I32(effectType);
    for (float& value : copy) out.F32(value);
  });
}

bool ReadStrikeMarkBody(const uint8_t* body, uint32_t size, int32_t* effectType, float* point) {
  int32_t effect = -1;
  float read[3] = {};
  if (!ReadGameMessageBody(body, size, CMilitarySupportSystem::kMarkBodySize, [&](CSerializer& in) {
        in.I32(effect);
        for (float& value : read) in.F32(value);
      }) ||
      MarkTypeOfEffect(effect) < 0) {
    return false;
  }
  // A NaN or infinite coordinate refuses the whole mark before the caller's point is written.
  for (float value : read) {
    if (!std::isfinite(value)) return false;
  }
  *effectType = effect;
  for (int i = 0; i < 3; ++i) point[i] = read[i];
  return true;
}

// The remote players' own form of message 12 (one byte), which they read.
std::vector<uint8_t> WriteSatelliteScanBody(int32_t camp) { return WriteByteBody(camp); }
