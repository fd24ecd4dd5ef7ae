/*
 * Composes the battle's one-line banners and slides them across the host. The achievement and
 * quest methods look up their record, build the text and hand it to ShowBanner; the notice takes
 * its text from the caller and builds its own layer. All three then go through MakeBannerLayer,
 * AddShadowedText and RunSlide, whose last action calls the remove method of that kind. One
 * pointer per kind ties this together: it is emptied before a new banner is stored, and again when
 * the slide ends.
 */
#include "UI/src/widgets/CGameUI_BattleBanners.h"

#include "GameSystem/src/records/ItemQueries.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "GameSystem/src/tables/progress/QuestTableReaders.h"
#include "GameSystem/src/tables/progress/SAchievementDesc.h"
#include "GameSystem/src/tables/progress/SQuestDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCMoveTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"

using cocos2d::CCLayer;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// One byte is kept for the closing zero, which leaves 1023 for the text.
constexpr size_t kMaxText = CGameUI_BattleBanners::kTextBufferSize - 1;

// The string-table text of the id in the current language.
std::string TextOfId(int32_t id) {
  CGameSystem* system = ActiveGameSystem();
  char buffer[CGameUI_BattleBanners::kTextBufferSize];
  CUITexts(RecordTables(), system != nullptr ? system->GetLanguageCode() : nullptr)
      .GetUIText(buffer, sizeof(buffer), id, 0);
  return buffer;
}

// The label text of the key formatted with the values, through the checked
// formatter: names are values, never formats.
std::string FormatKey(const char* key, std::initializer_list<CFormatArg> values) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), values, kMaxText);
  return text;
}

// A banner layer at the right edge, not yet on the host.
CCLayer* MakeBannerLayer(const CCSize& size, const CCPoint& start) {
  CCLayer* layer = CCLayer::create();
  if (layer == nullptr) return nullptr;
  layer->setContentSize(size);
  // A CCLayer ignores its anchor point by default. With that off and the anchor at (0, 0), the
  // position is the lower left corner, so a start at x = host width puts the whole banner just
  // outside the right edge.
  layer->ignoreAnchorPointForPosition(false);
  layer->setAnchorPoint(CCPoint(0, 0));
  layer->setPosition(start);
  return layer;
}

// The black shadow 2 s down-left of the coloured text.
void AddShadowedText(CCLayer* banner, const std::string& text, const CCPoint& at, const cocos2d::ccColor3B& colour) {
  const float s = GetUIScale();
  const cocos2d::ccColor3B black{0, 0, 0};
  // The same text is drawn twice, and the z-orders 98 and 100 put the shadow underneath. At a
  // scale of 2 the shadow sits 4 to the left and 4 down.
  const struct {
    CCPoint position;
    const cocos2d::ccColor3B* colour;
    int zOrder;
  } layers[2] = {{CCPoint(at.x - 2 * s, at.y - 2 * s), &black, 98}, {at, &colour, 100}};
  for (const auto& one : layers) {
    cocos2d::CCLabelTTF* label = CreateUILabel(text.c_str(), 1, GetUIFontSize(1));
    if (label == nullptr) continue;
    label->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
    label->setVerticalAlignment(cocos2d::kCCVerticalTextAlignmentCenter);
    // The given point is the middle of the text's left edge, so both labels grow to the right from
    // it.
    label->setAnchorPoint(CCPoint(0, 0.5f));
    label->setPosition(one.position);
    label->setColor(*one.colour);
    banner->addChild(label, one.zOrder);
  }
}

// Slides in to 10 s, stays, slides out past the left edge, then removes.
void RunSlide(CCLayer* banner, float y, float in, float stay, float out, cocos2d::CCObject* target,
              cocos2d::SEL_CallFunc remove) {
  const float s = GetUIScale();
  // The width comes from the parent, so the banner must be on the host before this runs; without a
  // parent the slide would end at x = 0, still in view.
  const float w = banner->getParent() != nullptr ? banner->getParent()->getContentSize().width : 0.0f;
  // Both moves keep the same y, so the path is level. On a host 960 wide at a scale of 1, a banner
  // 600 wide ends with its left edge at -960 and its right edge at -360.
  banner->runAction(cocos2d::CCSequence::create(
      cocos2d::CCMoveTo::create(in, CCPoint(10 * s, y)), cocos2d::CCDelayTime::create(stay),
      cocos2d::CCMoveTo::create(out, CCPoint(-w, y)), cocos2d::CCCallFunc::create(target, remove), nullptr));
}

}  // namespace

std::string CGameUI_BattleBanners::AchievementText(int32_t achievementId, bool* found) {
  SAchievementDesc desc;
  *found = FillAchievementDesc(RecordTables(), achievementId, &desc) == kTableOk;
  if (!*found) return std::string();
  std::string text = FormatKey("GAME_UI_MP_REPORT_MSG_ACHIEVEMENT_TITLE", {TextOfId(desc.m_nNameTextId)});
  const struct {
    const char* label;
    int32_t amount;
  } rewards[4] = {{"GAME_UI_GLOBAL_LAB_CREDIS", desc.m_nCreditsReward},
                  {"GAME_UI_GLOBAL_LAB_POP", desc.m_nPopReward},
                  {"GAME_UI_GLOBAL_LAB_COINS", desc.m_nCoinsReward},
                  {"GAME_UI_GLOBAL_LAB_EXP", desc.m_nExpReward}};
  for (const auto& reward : rewards) {
    // Rewards of zero or less are left out: with 100 credits, 5 coins and nothing else, the title
    // is followed by " <credits label>+100 <coins label>+5".
    if (reward.amount < 1) continue;
    // The text so far is a value of the next step, so it goes into a second string.
    std::string next;
    CheckedFormat(&next, "%s %s+%d", {text, GetUITextByKey(reward.label), reward.amount}, kMaxText);
    text.swap(next);
  }
  return text;
}

CCLayer* CGameUI_BattleBanners::ShowBanner(const std::string& text, const std::string& icon,
                                           cocos2d::SEL_CallFunc remove) {
  if (m_pHost == nullptr) return nullptr;
  const float s = GetUIScale();
  const CCSize content = m_pHost->getContentSize();
  // Measured from the top: on a host 640 high at a scale of 1 the banner's lower edge is at 530
  // and its upper edge at 578.
  const float y = content.height - 110 * s;
  CCLayer* banner = MakeBannerLayer(CCSize(600 * s, 48 * s), CCPoint(content.width, y));
  if (banner == nullptr) return nullptr;
  m_pHost->addChild(banner, kZOrder);
  // If the picture cannot be loaded, the banner still runs with its text alone.
  if (cocos2d::CCSprite* picture = CreateUIPicture("icon", icon.c_str())) {
    ScaleNodeToSize(picture, CCSize(48 * s, 48 * s));
    picture->setAnchorPoint(CCPoint(0, 0));
    picture->setPosition(CCPoint(0, 0));
    banner->addChild(picture, 9);
  }
  AddShadowedText(banner, text, CCPoint(52 * s, 24 * s), cocos2d::ccColor3B{255, 255, 100});
  // The whole slide takes 0.5 + 4 + 0.5 = 5 seconds, after which the given method removes the
  // banner.
  RunSlide(banner, y, 0.5f, 4.0f, 0.5f, this, remove);
  return banner;
}

void CGameUI_BattleBanners::ShowAchievementBanner(int32_t achievementId) {
  bool found = false;
  const std::string text = AchievementText(achievementId, &found);
  // Checked before the removal, so an unknown id leaves a banner already on screen untouched.
  if (!found) return;
  // The old banner has to go before the pointer is overwritten. Otherwise its own slide would
  // still end in RemoveAchievementBanner and take the new banner away early.
  RemoveAchievementBanner();
  SAchievementDesc desc;
  // AchievementText hands back only the text, so the record is read again for its icon.
  FillAchievementDesc(RecordTables(), achievementId, &desc);
  char icon[256] = "";
  MakeIconFilename(RecordTables(), icon, sizeof(icon), desc.m_nIconId);
  m_pAchievementBanner =
      ShowBanner(text, icon, static_cast<cocos2d::SEL_CallFunc>(&CGameUI_BattleBanners::RemoveAchievementBanner));
  PlayUISound("ui_achievement.ogg");
  // Reporting is optional: without the service the banner is shown all the same.
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->LogAnalyticsEvent("role_achievement", std::to_string(achievementId).c_str());
  }
}

void CGameUI_BattleBanners::ShowQuestBanner(int32_t questId) {
  const int32_t list = GetQuestListOfId(questId);
  SQuestDesc desc;
  if (list < 0 || FillQuestDesc(RecordTables(), questId, &desc, list) < 0) return;
  RemoveQuestBanner();
  const std::string text = FormatKey("GAME_UI_MP_REPORT_MSG_QUEST_TITLE", {TextOfId(desc.m_nNameTextId)});
  m_pQuestBanner = ShowBanner(text, GetUITextByKey("GameUI_icon_QuestFinish.png"),
                              static_cast<cocos2d::SEL_CallFunc>(&CGameUI_BattleBanners::RemoveQuestBanner));
  PlayUISound("3d_body_explode0.ogg");
}

void CGameUI_BattleBanners::ShowSlideNotice(const char* text) {
  // The host is tested here as well, so that without one no sound is played.
  if (text == nullptr || text[0] == '\0' || m_pHost == nullptr) return;
  PlayUISound("ui_slide.ogg");
  RemoveSlideNotice();
  const float s = GetUIScale();
  const float f = GetUIFontSize(1);
  const CCSize content = m_pHost->getContentSize();
  // The notice sits a little above the middle: on a host 640 high at a scale of 1, y is 380.
  const float y = 60 * s + content.height / 2;
  CCLayer* notice = MakeBannerLayer(CCSize(600 * s, 1.5f * f), CCPoint(content.width, y));
  if (notice == nullptr) return;
  m_pHost->addChild(notice, kZOrder);
  // Stored before the slide starts, since the slide's last action finds the notice through this
  // pointer.
  m_pSlideNotice = notice;
  char shown[kTextBufferSize];
  CUITexts::CopyWhole(shown, sizeof(shown), text);
  AddShadowedText(notice, shown, CCPoint(1.5f * f + 4 * s, 0.75f * f), cocos2d::ccColor3B{255, 0, 0});
  RunSlide(notice, y, 2.0f, 0.5f, 2.0f, this,
           static_cast<cocos2d::SEL_CallFunc>(&CGameUI_BattleBanners::RemoveSlideNotice));
}

// Takes the address of the member, so one body serves all three kinds. The member is emptied
// before the layer is taken down, so a second call finds null and does nothing. The stop matters
// when a banner is replaced in the middle of its slide.
void CGameUI_BattleBanners::Remove(CCLayer** banner) {
  if (*banner == nullptr) return;
  CCLayer* gone = *banner;
  *banner = nullptr;
  gone->stopAllActions();
  gone->removeFromParentAndCleanup(true);
}

// These three take no arguments so that they fit SEL_CallFunc and can close a slide, besides being
// called directly.
void CGameUI_BattleBanners::RemoveAchievementBanner() { Remove(&m_pAchievementBanner); }
void CGameUI_BattleBanners::RemoveQuestBanner() { Remove(&m_pQuestBanner); }
void CGameUI_BattleBanners::RemoveSlideNotice() { Remove(&m_pSlideNotice); }
