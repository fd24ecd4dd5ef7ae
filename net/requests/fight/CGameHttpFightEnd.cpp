/*
 * Settles a finished fight with the server. The record's scratch words, statistics and pending
 * rewards go out under the fight id kept by the matching start, and the reply's containers are
 * written back to the same record. CanSend stops a send without a record or a positive id;
 * FillFields builds the common fields and lets FillEndFields add those of the fight's kind.
 */
#include "net/requests/fight/CGameHttpFightEnd.h"

#include <algorithm>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/HttpLog.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/fight/CGameHttpFightStart.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"

bool CGameHttpFightEnd::CanSend() {
  if (MyRecord() == nullptr) {
    HttpLog("Warning: %s: no player record to settle", GetPath());
    return false;
  }
  // The id is 0 until the start gets a code-0 reply with a positive id, and a code-0 reply without
  // one sets it back to 0.
  if (Start().GetUserFightId() <= 0) {
    HttpLog("Warning: %s: the fight was never started on the server", GetPath());
    return false;
  }
  return true;
}

void CGameHttpFightEnd::FillFields(CWireWriter& fields) {
  namespace Fight = ApiNames::Fight;
  const SWebSavePlayerData* mine = MyRecord();
  fields.SetInt(Fight::kUserFightId, Start().GetUserFightId());
  if (mine == nullptr) return;
  const SWebSaveRoleInfo& role = mine->m_Role;
  const SFightStat& stat = mine->m_FightEndStat;
  // The settlement's last-fight words: level and rating (-1 unrated).
  const int32_t rating = std::max(0, mine->m_anBattleScratch[1]);
  // An unrated -1 goes out as rating 0, which neither the base rule (exactly 5) nor the campaign
  // rule (above 0) counts as won.
  fields.SetInt(Fight::kMapId, mine->m_anBattleScratch[0])
      .SetInt(Fight::kResult, IsWon(rating) ? 1 : 0)
      .SetInt(Fight::kRating, rating)
      .SetInt(Fight::kKills, stat.m_nKills)
      .SetInt(Fight::kDeaths, stat.m_nDeaths)
      .SetInt(Fight::kHeadshots, stat.m_nHeadshots)
      .SetInt(Fight::kMaxCombo, stat.m_nMaxCombo)
      .SetInt(Fight::kRevives, mine->m_nFightEndRevives)
      .SetInt(Fight::kFightSec, mine->m_nFightEndSeconds)
      .SetInt(Fight::kGotGold, role.m_PendingCoins.Get())
      .SetInt(Fight::kGotPop, role.m_PendingPop.Get())
      .SetInt(Fight::kGotExp, role.m_nPendingExp);
  FillEndFields(fields, *mine);
}

void CGameHttpFightEnd::ApplyResponse(cocos2d::CCDictionary* reply) {
  // Only the role's experience and level and the statistics come as
  // containers; the level's entry comes alone.
  CPlayerRecordReader::Read(reply, MyRecord());
  ApplyLevelInfo(reply);
}
