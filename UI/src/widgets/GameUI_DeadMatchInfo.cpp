/*
 * Builds two rows of the same layout and refills them from the match rules on each refresh.
 * BuildNodes fills both rows with the local player, because BuildRow needs an existing player.
 * Refresh then hands the local player's id and the leader's id to SetRow, which writes into the
 * labels BuildRow made. SetRow uses those labels untested, so BuildNodes must have succeeded
 * before the first refresh. Players are looked up by id on each call, and no player pointer is
 * kept between calls.
 */
#include "UI/src/widgets/GameUI_DeadMatchInfo.h"

#include <cstdio>
#include <string>

#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/widgets/BattleScoreQueries.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 1;
constexpr int kRowZ = 1;
constexpr int kChartClosesOnBack = 1;
const char kDefaultPortrait[] = "GameUI_icon_portrait_default.png";
const char kTransparent[] = "GameUI_components_RankList_transparent.png";

// The format must hold only int conversions, one or two of them; with a single %d the extra b is
// ignored. The longest result of "%d/%d" is 23 characters, so it fits the buffer, and snprintf
// would cut anything longer.
std::string Number(const char* format, int32_t a, int32_t b = 0) {
  char text[48];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Title and nickname are the players' own: plain text, never a format.
std::string PlayerName(const SPlayerInfo& info) { return std::string(info.m_szTitle) + " " + info.m_szNickname; }

CCLabelTTF* AddRowLabel(CCNode* parent, const std::string& text, CCTextAlignment alignment, const CCPoint& anchor,
                        const CCPoint& position) {
  // The zero size lets the label grow to its text instead of wrapping or clipping it.
  CCLabelTTF* label = CCLabelTTF::create(text.c_str(), CCSize(0, 0), alignment, kCCVerticalTextAlignmentTop,
                                         GetUIFontName(kFont), GetUIFontSize(kFont));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, kRowZ);
  return label;
}

void SetRankIcon(CCSprite* icon, int rank) {
  if (icon == nullptr) return;
  const std::string file = CheckImageFile("icon", MakeRankIconFilename(rank).c_str());
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file.c_str());
  // The cache returns the same texture object for the same file, so an unchanged rank stops here
  // on each refresh. A picture that can't be loaded leaves the old icon in place.
  if (texture == nullptr || texture == icon->getTexture()) return;
  // Keeps the icon's size on screen.
  const CCSize shown = icon->boundingBox().size;
  icon->setTexture(texture);
  // setTexture leaves the sprite's rectangle alone, so it is widened or narrowed here to the whole
  // new picture. The scaling must come after this, because the rectangle gives the sprite its
  // unscaled size.
  icon->setTextureRect(CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  ScaleNodeToSize(icon, shown);
}

}  // namespace

CCNode* GameUI_DeadMatchInfo::CreateForFightScene() { return create(); }

GameUI_DeadMatchInfo::GameUI_DeadMatchInfo() : CBattleInfoWidget(nullptr, CCSize()) {}

GameUI_DeadMatchInfo::~GameUI_DeadMatchInfo() = default;

CActorPlayer* GameUI_DeadMatchInfo::FindPlayer(int32_t id) {
  // A negative id is turned away before the cast to CRID. The dynamic_cast gives null both for a
  // null pointer and for an object that is not a player.
  return id < 0 ? nullptr : dynamic_cast<CActorPlayer*>(LivingObj_GetPtr(static_cast<CRID>(id)));
}

// The point is the portrait's top left corner, and all other nodes are placed relative to it. With
// s = 1 and the point at (500, 600), the portrait spans x 500 to 536, the rank icon starts at 536,
// the name at 562, the kills at 420 and the place at 350, these three standing on y 572.
bool GameUI_DeadMatchInfo::BuildRow(int32_t id, const CCPoint& at, SRow* row) {
  const CActorPlayer* player = FindPlayer(id);
  if (player == nullptr) return false;
  const SPlayerInfo& info = player->GetPlayerInfo();
  const float s = GetUIScale();
  row->m_pPortrait = CCSpriteUrl::create(CheckImageFile("icon", kDefaultPortrait).c_str(), info.m_szAvatarUrl,
                                         g_FormulaConstants.n_ResourceTimeOut);
  if (row->m_pPortrait != nullptr) {
    ScaleNodeToSize(row->m_pPortrait, CCSize(36 * s, 36 * s));
    row->m_pPortrait->setAnchorPoint(CCPoint(0, 1));
    row->m_pPortrait->setPosition(at);
    addChild(row->m_pPortrait, kRowZ);
  }
  row->m_pRankIcon = CreateUIPicture("icon", MakeRankIconFilename(info.m_nLevel).c_str());
  if (row->m_pRankIcon != nullptr) {
    ScaleNodeToSize(row->m_pRankIcon, CCSize(18 * s, 24 * s));
    row->m_pRankIcon->setAnchorPoint(CCPoint(0, 1));
    row->m_pRankIcon->setPosition(CCPoint(at.x + 36 * s, at.y));
    addChild(row->m_pRankIcon, kRowZ);
  }
  const float line = at.y - 36 * s + 8 * s;
  row->m_pRank = AddRowLabel(this, Number("%d", info.m_nLevel), kCCTextAlignmentCenter, CCPoint(0.5f, 0),
                             CCPoint(at.x + 36 * s + 9 * s, at.y - 36 * s - 3 * s));
  row->m_pName = AddRowLabel(this, PlayerName(info), kCCTextAlignmentLeft, CCPoint(0, 0),
                             CCPoint(at.x + 36 * s + 18 * s + 8 * s, line));
  // This text and the place below are only placeholders until SetRow writes the values of the
  // rules.
  row->m_pKills = AddRowLabel(this, "123/999", kCCTextAlignmentLeft, CCPoint(0, 0), CCPoint(at.x - 80 * s, line));
  row->m_pPlace = AddRowLabel(this, "Top:1", kCCTextAlignmentLeft, CCPoint(0, 0), CCPoint(at.x - 150 * s, line));
  // The portrait and the rank icon may be missing, as later code tests them for null. The four
  // labels are required, because SetRow writes to them without a test.
  return row->m_pRank != nullptr && row->m_pName != nullptr && row->m_pKills != nullptr && row->m_pPlace != nullptr;
}

bool GameUI_DeadMatchInfo::BuildNodes() {
  const CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  if (local == nullptr) return false;
  const float s = GetUIScale();
  const float ss = GetHudSpriteScale();
  const CCSize win = GetLandscapeWinSize();
  // The leader's row starts as the local player too. The shown leader id is still -1, so the first
  // other id passed for the leader makes SetRow fetch that player's portrait.
  if (!BuildRow(local->GetObjectId(), CCPoint(win.width * 0.5f, win.height - 55 * s), &m_Leader)) return false;
  if (!BuildRow(local->GetObjectId(), CCPoint(win.width * 0.5f, win.height - 100 * s), &m_Own)) return false;
  m_pChartButton = GameUI_customBtn::create("", kTransparent, kTransparent, this,
                                            cccontrol_selector(GameUI_DeadMatchInfo::OnScoreChart),
                                            CCSize(300 * ss, 60 * ss), GetUIFontName(3), GetUIFontSize(3));
  if (m_pChartButton == nullptr) return false;
  // The anchor must count for the position, or the button would be placed by its lower left
  // corner. Its left edge lies half its width left of the middle: with ss = 1 on a screen 1000
  // wide it spans x 350 to 650.
  m_pChartButton->ignoreAnchorPointForPosition(false);
  m_pChartButton->setAnchorPoint(CCPoint(0, 1));
  m_pChartButton->setPosition(CCPoint(win.width * 0.5f - 150 * ss, win.height - 55 * s));
  addChild(m_pChartButton, 4);
  return true;
}

bool GameUI_DeadMatchInfo::SetRow(bool leader, int32_t id, SRow* row) {
  // This stays false for the own row, which keeps the portrait BuildRow gave it.
  bool reload = false;
  if (leader && id != m_nShownLeaderId) {
    m_nShownLeaderId = id;
    reload = true;
  }
  const CActorPlayer* player = FindPlayer(id);
  if (player == nullptr) return false;
  const SPlayerInfo& info = player->GetPlayerInfo();
  if (reload && row->m_pPortrait != nullptr) {
    row->m_pPortrait->SetUrl(info.m_szAvatarUrl, g_FormulaConstants.n_ResourceTimeOut, false);
  }
  SetRankIcon(row->m_pRankIcon, info.m_nLevel);
  row->m_pRank->setString(Number("%d", info.m_nLevel).c_str());
  row->m_pName->setString(PlayerName(info).c_str());
  const CCompetitionRulesBase* rules = GetBattleScoreRules();
  // Without rules the rank and name are still up to date, while place and kills keep their last
  // text.
  if (rules == nullptr) return true;
  // The own row's place follows its player as the leader's does.
  row->m_pPlace->setString(Number("Top:%d", rules->GetDMRank(id)).c_str());
  const int32_t kills = rules->GetDMScore(id);
  // With 12 kills and a limit of 50, the leader's row reads "12/50" and the own row "12".
  row->m_pKills->setString((leader ? Number("%d/%d", kills, rules->GetScoreLimit()) : Number("%d", kills)).c_str());
  return true;
}

void GameUI_DeadMatchInfo::Refresh() {
  const CCompetitionRulesBase* rules = GetBattleScoreRules();
  // In any other mode the rows are left untouched, not hidden.
  if (rules == nullptr || rules->GetType() != kModeDM) return;
  if (const CActorPlayer* local = CActorPlayer::GetLocalPlayer()) SetRow(false, local->GetObjectId(), &m_Own);
  SetRow(true, rules->GetDMLeader(), &m_Leader);
}

void GameUI_DeadMatchInfo::OnScoreChart(CCObject*, unsigned int) { OpenInBattleChartForMode(kChartClosesOnBack); }
