/*
 * Lays out a level's details once, at creation: the creators size an empty panel and hand it to
 * Fill, which works down from the top edge and places each row by the shown height of its labels.
 * A daily limit pointer selects the campaign layout even when its string is empty. A picture or
 * label that cannot be made is skipped and counts as zero size, so the rest still finds its place.
 * The weapon fault only colours a label here; the caller supplies it.
 */
#include "screens/lobby/campaign/CLevelInfoPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/lobby/campaign/CLevelIcon.h"

using namespace cocos2d;

namespace {

// Applied as a node scale, so content sizes stay unscaled: a label's size must be multiplied by
// this to get what is shown.
constexpr float kTextScale = 0.7f;
constexpr float kInsigniaScale = 0.35f;
// The limit label sits just above the side panel's Next button.
constexpr float kButtonHigh = 70;

// Indexed by kind - 1, so the order must follow the limit kinds 1 to 5.
const char* const kWeaponLimitKeys[] = {"GAME_UI_WEAPON_LIMIT_PISTOL", "GAME_UI_WEAPON_LIMIT_SNIPERRIFLE",
                                        "GAME_UI_WEAPON_LIMIT_GRAPESHOT", "GAME_UI_WEAPON_LIMIT_HEAVYWEAPON",
                                        "GAME_UI_WEAPON_LIMIT_KNIFT"};
// Indexed by grade - 1 and built into a picture name: grade 5 gives "GameUI_icon_pingjia_s_1.png".
const char* const kGradeLetters[] = {"d", "c", "b", "a", "s"};

// Font 1's face at font 2's size, shrunk, anchored at its bottom-left corner.
CCLabelTTF* AddInfoLabel(CCNode* panel, const std::string& text, float x, float y, int tag) {
  CCLabelTTF* label = CCLabelTTF::create(text.c_str(), GetUIFontName(1), GetUIFontSize(2));
  if (label == nullptr) return nullptr;
  label->setScale(kTextScale);
  label->setAnchorPoint(CCPoint(0, 0));
  label->setPosition(CCPoint(x, y));
  panel->addChild(label, 1, tag);
  return label;
}

// Correct only for nodes scaled by kTextScale. A null node measures 0, which lets the layout go on
// after a failed label.
float ShownHigh(CCNode* node) { return node != nullptr ? node->getContentSize().height * kTextScale : 0; }
float ShownWide(CCNode* node) { return node != nullptr ? node->getContentSize().width * kTextScale : 0; }

}  // namespace

// Asks for every entry problem of the level but looks for the weapon limit alone; other problems
// do not make this true.
bool CLevelInfoPanel::HasWeaponFault(int32_t levelId) {
  std::vector<int> faults;
  GLI_GetSingleLevelEntryProblems(levelId, &faults);
  return std::find(faults.begin(), faults.end(), kLevelEntryWeaponLimit) != faults.end();
}

const char* CLevelInfoPanel::WeaponLimitKey(int kind) {
  return kind >= 1 && kind <= 5 ? kWeaponLimitKeys[kind - 1] : nullptr;
}

CLevelInfoPanel* CLevelInfoPanel::CreateSized(const CCSize& size) {
  auto* panel = new CLevelInfoPanel();
  // Not autoreleased yet at this point, so a failed panel is deleted directly.
  if (!panel->init()) {
    delete panel;
    return nullptr;
  }
  panel->autorelease();
  panel->setContentSize(size);
  // A layer ignores its anchor when positioned unless told otherwise; without this the top-left
  // anchor would not move the panel.
  panel->ignoreAnchorPointForPosition(false);
  panel->setAnchorPoint(CCPoint(0, 1));
  return panel;
}

CLevelInfoPanel* CLevelInfoPanel::Create(const CLevelIcon& icon, const CCSize& size, bool weaponFault) {
  CLevelInfoPanel* panel = CreateSized(size);
  if (panel != nullptr) panel->Fill(icon, weaponFault, nullptr);
  return panel;
}

CLevelInfoPanel* CLevelInfoPanel::CreateForCampaign(const CLevelIcon& icon, const CCSize& size, bool weaponFault,
                                                    const std::string& dailyLimit) {
  CLevelInfoPanel* panel = CreateSized(size);
  if (panel != nullptr) panel->Fill(icon, weaponFault, &dailyLimit);
  return panel;
}

// Puts caption, value and picture side by side on one row below `above`. Without an award it
// returns `above` unchanged, so the name moves up and no gap is left.
float CLevelInfoPanel::AddAwardRow(const CLevelIcon& icon, float above, float pictureScale) {
  if (icon.m_strAwardLabel.empty()) return above;
  // Created at the origin because the row's y depends on the label's height, known only once it
  // exists.
  CCLabelTTF* caption = AddInfoLabel(this, icon.m_strAwardLabel, 0, 0, kAwardCaptionTag);
  const float y = above - ShownHigh(caption) - 3.5f;
  if (caption != nullptr) caption->setPositionY(y);
  const float captionWide = ShownWide(caption);
  CCLabelTTF* value = AddInfoLabel(this, icon.m_strAwardValue, captionWide + 3.5f, y, kAwardValueTag);
  if (value != nullptr) value->setColor(ccc3(95, 200, 0));
  if (CCSprite* picture = CreateUIPicture("icon", icon.m_strAwardIcon.c_str())) {
    picture->setScale(0.4f * pictureScale);
    picture->setAnchorPoint(CCPoint(0, 0));
    // The value starts 3.5 after the caption, so this x is exactly the value's right edge.
    picture->setPosition(CCPoint(captionWide + ShownWide(value) + 3.5f, y));
    addChild(picture, 1, kAwardPictureTag);
  }
  return y;
}

void CLevelInfoPanel::Fill(const CLevelIcon& icon, bool weaponFault, const std::string* dailyLimit) {
  const bool campaign = dailyLimit != nullptr;
  const CCSize size = getContentSize();
  // Bottom edge of the picture, from which the rows hang. It stays at the top edge when there is
  // no picture.
  float y0 = size.height;
  float pictureWide = size.width;
  float pictureScale = 1;
  if (CCSprite* picture = CreateUIPicture("icon", icon.m_strIconFile.c_str())) {
    const CCSize own = picture->getContentSize();
    if (own.width > 0 && own.height > 0) {
      // The smaller ratio keeps the whole picture inside with its proportions, and may enlarge it.
      // A 100x100 picture in a 205x305 panel gives min(2, 3) = 2, so y0 = 305 - 200 = 105. The
      // size check above prevents a division by zero.
      pictureScale = std::min((size.width - 5) / own.width, (size.height - 5) / own.height);
      picture->setScale(pictureScale);
      y0 = size.height - own.height * pictureScale;
      // The campaign wraps the description at the picture's shown width, the offline lobby at its own.
      pictureWide = campaign ? own.width * pictureScale / kTextScale : own.width;
    }
    picture->setAnchorPoint(CCPoint(0, 0));
    picture->setPosition(CCPoint(0, y0));
    addChild(picture, 0, kPictureTag);
  }
  if (icon.m_nAppraise >= 1 && icon.m_nAppraise <= 5) {
    const std::string grade = std::string("GameUI_icon_pingjia_") + kGradeLetters[icon.m_nAppraise - 1] + "_1.png";
    if (CCSprite* mark = CreateUIPicture("icon", grade.c_str())) {
      mark->setScale(kTextScale);
      mark->setAnchorPoint(CCPoint(0, 0));
      mark->setPosition(CCPoint(0, y0));
      addChild(mark, 1, kGradeTag);
    }
  }

  CCLabelTTF* type = AddInfoLabel(this, icon.m_strTypeText, 0, 0, kTypeTag);
  const float y1 = y0 - ShownHigh(type) - 3.5f;
  if (type != nullptr) type->setPositionY(y1);
  const float typeWide = ShownWide(type);
  CCLabelTTF* progress = AddInfoLabel(this, icon.m_strProgress, typeWide + 3.5f, y1, kProgressTag);
  // A required level of 0 or 1 shows neither number nor insignia.
  if (icon.m_nNeedPlayerLevel >= 2) {
    // The campaign lines the number and insignia up after the progress; the offline lobby at fixed offsets.
    const float numberX = campaign ? typeWide + ShownWide(progress) + 10 : typeWide + 70;
    CCLabelTTF* number = AddInfoLabel(this, std::to_string(icon.m_nNeedPlayerLevel), numberX, y1, kPlayerLevelTag);
    const std::string insignia = "GameUI_icon_rank_" + std::to_string(icon.m_nNeedPlayerLevel) + ".png";
    if (CCSprite* rank = CreateUIPicture("icon", insignia.c_str())) {
      rank->setScale(campaign ? pictureScale / 2 : kInsigniaScale);
      rank->setAnchorPoint(CCPoint(0, 0));
      rank->setPosition(CCPoint(campaign ? numberX + ShownWide(number) : typeWide + 91, y1));
      addChild(rank, 1, kInsigniaTag);
    }
  }
  // The name goes under the award row in the campaign, and straight under the type row offline.
  const float rowsEnd = campaign ? AddAwardRow(icon, y1, pictureScale) : y1;

  CCLabelTTF* name = AddInfoLabel(this, icon.m_strName, 0, 0, kNameTag);
  const float y2 = rowsEnd - ShownHigh(name) - 7;
  if (name != nullptr) name->setPositionY(y2);

  // A low campaign row can push y2 below zero; the clamp keeps the box height from going negative.
  const CCSize descSize(pictureWide, std::max(0.0f, campaign ? y2 / kTextScale : size.height - y2));
  if (CCLabelTTF* desc = CCLabelTTF::create(icon.m_strDesc.c_str(), descSize, kCCTextAlignmentLeft,
                                            kCCVerticalTextAlignmentTop, GetUIFontName(1), GetUIFontSize(2))) {
    desc->setScale(kTextScale);
    desc->setAnchorPoint(CCPoint(0, 0));
    // The anchor is the bottom-left corner, so the label's own height is subtracted to put its top
    // 3.5 below the name.
    desc->setPosition(CCPoint(0, y2 - ShownHigh(desc) - 3.5f));
    addChild(desc, 1, kDescTag);
  }

  // The limit labels are placed from the bottom, independent of the rows above. At UI scale 1 with
  // labels shown 14 high, the weapon limit sits at 70 + 28 = 98 and the daily limit one line
  // higher, at 112.
  const float buttonTop = kButtonHigh * GetUIScale();
  if (campaign && !dailyLimit->empty()) {
    if (CCLabelTTF* limit = AddInfoLabel(this, *dailyLimit, 0, 0, kDailyLimitTag)) {
      limit->setPositionY(buttonTop + 3 * ShownHigh(limit));
      limit->setColor(ccc3(255, 255, 0));
    }
  }
  const char* limitKey = WeaponLimitKey(icon.m_nWeaponLimit);
  // Ends the layout for a level without a weapon limit, so anything added below this would be
  // skipped for such levels.
  if (limitKey == nullptr) return;
  if (CCLabelTTF* limit = AddInfoLabel(this, GetUITextByKey(limitKey), 0, 0, kWeaponLimitTag)) {
    limit->setPositionY(buttonTop + 2 * ShownHigh(limit));
    limit->setColor(weaponFault ? ccc3(255, 0, 0) : ccc3(0, 255, 0));
  }
}
