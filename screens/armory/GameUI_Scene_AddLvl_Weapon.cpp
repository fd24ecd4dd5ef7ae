/*
 * Builds the gun level-up dialog on CAddLvlDialog, with material cells across the top and the
 * target gun below. RefreshObject looks up the target and passes it to RefreshPreview, which
 * compares the gun with itself one level higher, makes trial rolls for extra damage and fire-rate
 * steps and adds up the refund for the materials' parts. FillOutcome puts those results into the
 * request and keeps a copy of the refund, which AddResults later reports. The controls are locked
 * on entry and released when the transition ends or, if the beginner's guide takes over, by
 * OnFreshGuide.
 */
#include "screens/armory/GameUI_Scene_AddLvl_Weapon.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/weapons/SGunAttribute.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "net/wire/ApiNames.h"
#include "screens/armory/AddLvlDialogKit.h"
#include "screens/armory/CGameUI_WeaponAddLvl_Resource.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

namespace Upgrade = ApiNames::Upgrade;

// The guide runs from 5002 to 5004 in this dialog; when 5004 is finished, 9999 is both sent and
// stored as the guide step.
constexpr int kAddLvlWeaponGuideStep = 5002;
constexpr int kAddLvlWeaponGuideLast = 5004;
constexpr int kAddLvlWeaponGuideDone = 9999;
const cocos2d::ccColor3B kAddLvlWeaponGreen = {0, 255, 0};
const cocos2d::ccColor3B kAddLvlWeaponCoins = {95, 200, 0};
const cocos2d::ccColor3B kAddLvlWeaponCredits = {255, 255, 100};
// The rows' captions, in the order of the dialog's rows.
const char* const kAddLvlWeaponCaptions[GameUI_Scene_AddLvl_Weapon::kAttributeCount] = {
    "GAME_UI_ARMORY_PROP_LAB_DAMAGE",      "GAME_UI_ARMORY_PROP_LAB_DAMAGE",   "GAME_UI_ARMORY_PROP_LAB_FIRE_RATE",
    "GAME_UI_ARMORY_PROP_LAB_ACCURACY",    "GAME_UI_ARMORY_PROP_LAB_RECOIL",   "GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED"};

// The order here must match kAddLvlWeaponCaptions, and rows 0 and 1 must stay the PVE and PVP
// damage, because BuildObject adds those suffixes by row number. The index is not checked, so row
// has to lie from 0 to kAttributeCount - 1.
int32_t AddLvlWeaponRowValue(const SGunAttribute& attribute, int row) {
  const int32_t values[GameUI_Scene_AddLvl_Weapon::kAttributeCount] = {
      attribute.m_nDamagePve, attribute.m_nDamagePvp, attribute.m_nRateOfFire,
      attribute.m_nAccuracy,  attribute.m_nRecoil,    attribute.m_nMobility};
  return values[row];
}

}  // namespace

// An id below 1 means no gun was chosen, and the one from GLI_GetIdleBagGun is used instead.
cocos2d::CCScene* GameUI_Scene_AddLvl_Weapon::scene(int32_t userPropId, bool returnToCaller) {
  return SceneFor(create(), kNodeTag, userPropId >= 1 ? userPropId : GLI_GetIdleBagGun(), returnToCaller);
}

// Returns null when init fails. Otherwise the dialog is autoreleased and lives on only if
// something retains it, as a parent node does.
GameUI_Scene_AddLvl_Weapon* GameUI_Scene_AddLvl_Weapon::create() {
  auto* dialog = new GameUI_Scene_AddLvl_Weapon();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

GameUI_Scene_AddLvl_Weapon::GameUI_Scene_AddLvl_Weapon() : CAddLvlDialog(kReplyEvent, kScreenStoreWeapon, kErrorBoxTag) {}

// The cast relies on BuildMaterials filling m_apCells with weapon cells only. A valid slot can
// still give null if its cell was not created.
CGameUI_WeaponAddLvl_Resource* GameUI_Scene_AddLvl_Weapon::GetCell(int slot) {
  return InRange(slot) ? static_cast<CGameUI_WeaponAddLvl_Resource*>(m_apCells[slot]) : nullptr;
}

const SWebSaveEquipBaseInfo* GameUI_Scene_AddLvl_Weapon::FindPiece(int32_t userPropId) const {
  return GLI_FindPlayerGun(userPropId);
}

void GameUI_Scene_AddLvl_Weapon::BuildContent(CCNode* root, float s) {
  BuildMaterials(root, s);
  BuildObject(root, s);
}

void GameUI_Scene_AddLvl_Weapon::BuildMaterials(CCNode* root, float s) {
  const CCSize area = root->getContentSize();
  const float x = 20 * s;
  const float top = area.height - 14 * s;
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(addlvl_kit::kKeyUp, root, CCPoint(area.width - 20 * s, top), CCPoint(1, 0.5f),
                              CCSize(24 * s, 24 * s), 0, GetUITextByKey("GAME_UI_GAMEPAD_LAB_CHOOSE_MATERIAL").c_str());
  }
  addlvl_kit::AddLabel(root, GetUITextByKey("GAME_UI_ADDLVL_WEAPON_MATERIAL"), CCPoint(x, top), CCPoint(0, 0.5f));
  const float gap = 12 * s;
  // Shares the width left by both margins and the gaps among the cells. With s at 1, five cells
  // and an area 900 wide, that is (900 - 40 - 48) / 5 = 162.4. The floor of 1 keeps a very narrow
  // area from giving a zero or negative size.
  const float width = std::max((area.width - 2 * x - (kMaterialCount - 1) * gap) / kMaterialCount, 1.0f);
  // The height follows the width up to a cap of 100 units: a width of 162.4 gives 89.3, while
  // 202.4 would give 111.3 and is cut to 100. BuildObject counts on this cap.
  const CCSize cell(width, std::min(width * 0.55f, 100 * s));
  for (int i = 0; i < kMaterialCount; ++i) {
    m_apCells[i] = CGameUI_WeaponAddLvl_Resource::create(cell, this, i);
    if (m_apCells[i] == nullptr) continue;
    // Placed by the top-left corner.
    m_apCells[i]->setPosition(CCPoint(x + i * (width + gap), top - 16 * s - cell.height));
    root->addChild(m_apCells[i], 3);
  }
}

// Places the target's half of the dialog on a layer of its own, so that one call shows or hides
// all of it. The layer covers the whole root, so both share the same coordinates.
void GameUI_Scene_AddLvl_Weapon::BuildObject(CCNode* root, float s) {
  const CCSize area = root->getContentSize();
  m_pObjectLayer = CCNode::create();
  m_pObjectLayer->setContentSize(area);
  root->addChild(m_pObjectLayer, 10);
  const CCPoint leftMiddle(0, 0.5f);
  const float x = 20 * s;
  // Sets aside the full 100 units a material cell may be high, plus the spaces around it, so this
  // half stays clear of the cells whatever height they get. A higher cap in BuildMaterials needs
  // the same change here.
  const float top = area.height - 14 * s - 16 * s - 100 * s - 24 * s;
  // Two thirds of a store picture, wide screens keeping its proportions.
  const CCSize box(240 * s, 107 * s);
  const cocos2d::CCSize window = GetLandscapeWinSize();
  // Takes s back out of the box size, so the picture ends up 240 by 107 times the wide-screen
  // scale. Only the picture uses this factor; the texts around it are placed by the unchanged box.
  const float wide = UIScaleWideOf(window.width, window.height) / std::max(s, 0.001f);
  const CCSize picture(box.width * wide, box.height * wide);
  addlvl_kit::AddLabel(m_pObjectLayer, GetUITextByKey("GAME_UI_ADDLVL_WEAPON_OBJECT"), CCPoint(x, top), leftMiddle);
  m_pLevel = addlvl_kit::AddLabel(m_pObjectLayer, "", CCPoint(x + box.width, top), CCPoint(1, 0.5f));
  const CCPoint pictureAt(x + box.width / 2, top - 16 * s - box.height / 2);
  m_pPicture = CreateUIPicture("icon", "GameUI_icon_equip_1.png");
  if (m_pPicture != nullptr) {
    ScaleNodeToSize(m_pPicture, picture);
    m_pPicture->setPosition(pictureAt);
    m_pObjectLayer->addChild(m_pPicture, 3);
  }
  m_pName = addlvl_kit::AddLabel(m_pObjectLayer, "", CCPoint(x, pictureAt.y - box.height / 2 - 12 * s), leftMiddle);
  // Hangs from its top-left corner, so several lines of effects run downward under the name.
  m_pEffects = addlvl_kit::AddLabel(m_pObjectLayer, "", CCPoint(x, pictureAt.y - box.height / 2 - 20 * s),
                                    CCPoint(0, 1));

  // Three columns to the right of the picture: with s at 1 the captions start at 20 + 240 + 40 =
  // 300, the values at 490 and the gains at 570.
  const float caption = x + box.width + 40 * s;
  const float value = caption + 190 * s;
  const float gain = value + 80 * s;
  const float step = 22 * s;
  float y = top;
  for (int row = 0; row < kAttributeCount; ++row) {
    std::string text = GetUITextByKey(kAddLvlWeaponCaptions[row]);
    if (row == 0) text += GetUITextByKey("GAME_UI_GLOBAL_LAB_PVE");
    if (row == 1) text += GetUITextByKey("GAME_UI_GLOBAL_LAB_PVP");
    addlvl_kit::AddLabel(m_pObjectLayer, text, CCPoint(caption, y), leftMiddle);
    m_apValues[row] = addlvl_kit::AddLabel(m_pObjectLayer, "0", CCPoint(value, y), leftMiddle);
    m_apGains[row] = addlvl_kit::AddLabel(m_pObjectLayer, "0", CCPoint(gain, y), leftMiddle);
    y -= step;
  }
  // y carries on from the attribute rows, so a row added above pushes the level, experience and
  // refund lines down by one step.
  m_pDamageLevel = addlvl_kit::AddLabel(m_pObjectLayer, "", CCPoint(caption, y), leftMiddle);
  m_pDamageChance = addlvl_kit::AddLabel(m_pObjectLayer, "", CCPoint(gain, y), leftMiddle);
  y -= step;
  m_pROFLevel = addlvl_kit::AddLabel(m_pObjectLayer, "", CCPoint(caption, y), leftMiddle);
  m_pROFChance = addlvl_kit::AddLabel(m_pObjectLayer, "", CCPoint(gain, y), leftMiddle);
  y -= step;
  addlvl_kit::AddLabel(m_pObjectLayer, GetUITextByKey("GAME_UI_ADDLVL_GET_EXP_DESC"), CCPoint(caption, y), leftMiddle);
  m_pExperience = addlvl_kit::AddLabel(m_pObjectLayer, "0", CCPoint(gain, y), leftMiddle);
  y -= step;
  m_pRefundHeading = addlvl_kit::AddLabel(m_pObjectLayer, GetUITextByKey("GAME_UI_ADDLVL_MODIFY_BACK_DESC"),
                                          CCPoint(caption, y), leftMiddle);
  const CCSize icon(20 * s, 20 * s);
  m_pRefundCoins = addlvl_kit::AddLabel(m_pObjectLayer, "0", CCPoint(value, y), leftMiddle);
  m_pCoinIcon = PlaceUIPicture(m_pObjectLayer, "icon", "GameUI_icon_coin.png", icon, CCPoint(0.5f, 0.5f),
                               CCPoint(value - 14 * s, y), 3);
  m_pRefundCredits = addlvl_kit::AddLabel(m_pObjectLayer, "0", CCPoint(gain + 20 * s, y), leftMiddle);
  m_pCreditIcon = PlaceUIPicture(m_pObjectLayer, "icon", "GameUI_icon_credit.png", icon, CCPoint(0.5f, 0.5f),
                                 CCPoint(gain + 6 * s, y), 3);
  // Keeps the scale that fits the icon into its 20-unit box. RefreshPreview pulses the icons
  // between 1.02 and 0.95 times this value; without it they would leave their fitted size.
  if (m_pCoinIcon != nullptr) m_fCoinIconScale = m_pCoinIcon->getScaleX();
  for (CCLabelTTF* label : m_apGains) {
    if (label != nullptr) label->setColor(kAddLvlWeaponGreen);
  }
  // Stays hidden until RefreshObject finds a gun.
  m_pObjectLayer->setVisible(false);

  // Behind the picture, so that touching the picture presses it.
  BuildChooseButton(root, pictureAt, box, 2, s);
}

// The lock set here is lifted by onEnterTransitionDidFinish or, when a guide message is showing,
// by OnFreshGuide.
void GameUI_Scene_AddLvl_Weapon::onEnter() {
  CAddLvlDialog::onEnter();
  // Until the entering fade ends or the guide lets go.
  SetCloseEnabled(false);
}

void GameUI_Scene_AddLvl_Weapon::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  if (IGameReporting* reporting = g_GameNeighbours.reporting)
    reporting->LogAnalyticsEvent("ui_store_addlevel", nullptr);
  // While the guide is showing, the lock stays on and the first-visit hint is neither shown nor
  // marked as seen, so it is still due on a later visit.
  if (GameUI_freshGuide::GetSharedInstance()->ShowGuideMessage(kAddLvlWeaponGuideStep, this, this)) return;
  SetCloseEnabled(true);
  // Shared with the armour level-up: the hint shows once for both.
  int32_t& shown = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreUpgrade];
  if (shown != 0) return;
  CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_StoreUpgrade", this);
  shown = 1;
  g_GameOption.SaveOptionFile();
}

// Switches the controls of the content layer together with the base dialog's closing, so a locked
// dialog can be neither used nor left.
void GameUI_Scene_AddLvl_Weapon::SetCloseEnabled(bool enabled) {
  SetNodeControlsEnabled(GetContentLayer(), enabled);
  CGameUI_Dialog_normalDialog::SetCloseEnabled(enabled);
}

// Step 5002 leads on to 5004 and returns with the dialog still locked. Finishing 5004 records the
// guide as done and falls through to the unlock, which any other step reaches directly.
void GameUI_Scene_AddLvl_Weapon::OnFreshGuide(int step) {
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  if (step == kAddLvlWeaponGuideStep) {
    guide->ShowGuideMessage(kAddLvlWeaponGuideLast, this, this);
    return;
  }
  if (step == kAddLvlWeaponGuideLast) {
    guide->SendGuideStep(kAddLvlWeaponGuideDone);
    guide->SetGuideStep(kAddLvlWeaponGuideDone);
  }
  SetCloseEnabled(true);
}

void GameUI_Scene_AddLvl_Weapon::RefreshObject() {
  const SWebSaveGunInfo* gun = GLI_FindPlayerGun(m_nObject);
  if (gun == nullptr) {
    if (m_pObjectLayer != nullptr) m_pObjectLayer->setVisible(false);
    if (m_pChooseHint != nullptr) m_pChooseHint->setVisible(true);
    // Clears the figures and pulses of the previous gun, so no old outcome or refund is left to be
    // sent.
    RefreshPreview(nullptr);
    RefreshResourceFocus();
    return;
  }
  if (m_pObjectLayer != nullptr) m_pObjectLayer->setVisible(true);
  if (m_pChooseHint != nullptr) m_pChooseHint->setVisible(false);
  SMerchandiseDesc row;
  if (gun->m_nMerchandiseId >= 1 && FillMerchandiseDesc(RecordTables(), gun->m_nMerchandiseId, &row) == kTableOk) {
    char icon[128];
    if (m_pPicture != nullptr && row.m_nIconId >= 1 &&
        MakeIconFilename(RecordTables(), icon, sizeof icon, row.m_nIconId) == kTableOk) {
      SwapUIPicture(m_pPicture, "icon", icon);
    }
    SetItemNameLabel(m_pName, row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string(),
                     std::clamp(gun->GetSkillCount(), 0, 5), true);
  }
  addlvl_kit::SetText(m_pLevel, FormatUIText("GAME_UI_ADDLVL_WEAPON_LVL", gun->GetLevel()));
  if (gun->GetSkillCount() > 0) addlvl_kit::SetText(m_pEffects, addlvl_kit::EffectsText(*gun));
  // Comes after the layer is shown, since the preview hides the layer first and shows it again for
  // a gun.
  RefreshPreview(gun);
  RefreshResourceFocus();
}

// The heading, both amounts and both icons go together, so a refund of coins alone still shows the
// credits as 0.
void GameUI_Scene_AddLvl_Weapon::ShowRefund(bool shown) {
  CCNode* const parts[] = {m_pRefundHeading, m_pRefundCoins, m_pCoinIcon, m_pRefundCredits, m_pCreditIcon};
  for (CCNode* node : parts) {
    if (node != nullptr) node->setVisible(shown);
  }
}

// Resets everything first and fills it in only for a gun, so null serves as the way to clear the
// preview. Each call makes new trial rolls that replace the earlier ones.
void GameUI_Scene_AddLvl_Weapon::RefreshPreview(const SWebSaveGunInfo* gun) {
  if (m_pObjectLayer != nullptr) m_pObjectLayer->setVisible(false);
  // One list serves both the stop and the start below, so no label can be started without having
  // been stopped first.
  std::vector<CCLabelTTF*> green(std::begin(m_apGains), std::end(m_apGains));
  green.insert(green.end(), {m_pDamageChance, m_pROFChance, m_pExperience});
  for (CCLabelTTF* label : green) StopValuePulse(label, kAddLvlWeaponGreen);
  StopValuePulse(m_pRefundCoins, kAddLvlWeaponCoins);
  StopValuePulse(m_pRefundCredits, kAddLvlWeaponCredits);
  for (CCNode* icon : {static_cast<CCNode*>(m_pCoinIcon), static_cast<CCNode*>(m_pCreditIcon)}) {
    // Ends the pulse of the previous refresh; otherwise each refresh would add another action to
    // the same icon.
    if (icon != nullptr) icon->stopAllActions();
  }
  // Zero stands for no step and no refund: FillOutcome skips outcomes of 0, and ShowRefund hides
  // the refund line when both amounts are 0.
  m_nDamageChance = 0;
  m_nNewDamagePVE = 0;
  m_nNewDamagePVP = 0;
  m_nROFChance = 0;
  m_nNewROF = 0;
  m_nRefundCoins = 0;
  m_nRefundCredits = 0;
  ClearCommonPreview();
  if (gun == nullptr) return;

  if (m_pObjectLayer != nullptr) m_pObjectLayer->setVisible(true);
  for (CCLabelTTF* label : green) StartValuePulse(label, kAddLvlWeaponGreen);
  StartValuePulse(m_pRefundCoins, kAddLvlWeaponCoins);
  StartValuePulse(m_pRefundCredits, kAddLvlWeaponCredits);
  for (CCNode* icon : {static_cast<CCNode*>(m_pCoinIcon), static_cast<CCNode*>(m_pCreditIcon)}) {
    if (icon != nullptr) icon->runAction(PulseAction(0.3f, 1.02f * m_fCoinIconScale, 0.3f, 0.95f * m_fCoinIconScale));
  }
  SGunAttribute now;
  SGunAttribute next;
  SGunAttribute::FromGunSave(&now, gun, 0);
  // Asks for the values one level up, so the gain in each row is the difference between next and
  // now.
  SGunAttribute::FromGunSave(&next, gun, gun->GetLevel() + 1);
  const int32_t count = addlvl_kit::CountMaterials(Slots());
  for (int row = 0; row < kAttributeCount; ++row) {
    const int32_t value = AddLvlWeaponRowValue(now, row);
    addlvl_kit::SetText(m_apValues[row], std::to_string(value));
    // With a material chosen, a value of 120 that becomes 126 gives a gain of 6, and a value that
    // falls gives a negative one. With no material every gain is 0.
    addlvl_kit::SetText(m_apGains[row], addlvl_kit::Signed(count >= 1 ? AddLvlWeaponRowValue(next, row) - value : 0));
  }
  addlvl_kit::SetText(m_pDamageLevel, FormatUIText("GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC", gun->m_nDamageUpgrades));
  addlvl_kit::SetText(m_pROFLevel, FormatUIText("GAME_UI_GLOBAL_ROF_LEVEL_DESC", gun->m_nROFUpgrades));

  const std::vector<int32_t> slots = SlotList();
  // The chances depend on the target and the chosen slots, so both must be up to date before the
  // rolls below.
  GLI_GetGunAddLevelGains(m_nObject, slots, &m_nDamageChance, &m_nROFChance);
  addlvl_kit::SetText(m_pDamageChance, FormatUIText("GAME_UI_ADDLVL_AFTER_UPGARDE_DESC", m_nDamageChance));
  // Shown only after the reply; the server draws the steps that count.
  if (addlvl_kit::RollPercent(RandomSource()) < m_nDamageChance) {
    int32_t pve = 0;
    int32_t pvp = 0;
    gun->GetDamage(&pve, &pvp);
    // One roll decides on the damage step for both modes, then each mode draws its own new value
    // from its current damage.
    m_nNewDamagePVE = RollDamageUpgradePVE(pve, RandomSource());
    m_nNewDamagePVP = RollDamageUpgradePVP(pvp, RandomSource());
  }
  addlvl_kit::SetText(m_pROFChance, FormatUIText("GAME_UI_ADDLVL_AFTER_UPGARDE_DESC", m_nROFChance));
  // A roll separate from the damage one, so a single level-up may preview both steps, one of them
  // or neither.
  if (addlvl_kit::RollPercent(RandomSource()) < m_nROFChance) {
    m_nNewROF = RollFireSpeedUpgrade(gun->GetROF(), RandomSource());
  }

  // Uses the same slot list as the chances, so the refund and the chances describe the same
  // materials.
  GLI_GetPartsRefund(slots, &m_nRefundCoins, &m_nRefundCredits);
  addlvl_kit::SetText(m_pRefundCoins, std::to_string(m_nRefundCoins));
  addlvl_kit::SetText(m_pRefundCredits, std::to_string(m_nRefundCredits));
  ShowRefund(m_nRefundCoins >= 1 || m_nRefundCredits >= 1);
  // The experience shown next is read from the common preview, so this has to run first.
  ComputeCommonPreview(*gun);
  addlvl_kit::SetText(m_pExperience, std::to_string(GetExperience()));
}

// The PVE value decides whether the damage step is sent, and the PVP value travels with it as the
// second number. Fire rate has a single value, so its second number is 0.
void GameUI_Scene_AddLvl_Weapon::FillOutcome(CGameHttp_prop_addlvl* request) {
  if (m_nNewDamagePVE > 0) request->SetUpgrade(Upgrade::kTypeDamage, m_nNewDamagePVE, m_nNewDamagePVP);
  if (m_nNewROF > 0) request->SetUpgrade(Upgrade::kTypeRateOfFire, m_nNewROF, 0);
  request->SetRefund(m_nRefundCoins, m_nRefundCredits);
  // AddResults needs the amounts as they were sent, and any later RefreshPreview resets the
  // preview's own, so they are copied here.
  m_nSentRefundCoins = m_nRefundCoins;
  m_nSentRefundCredits = m_nRefundCredits;
}

// Lists damage before fire rate, and only for steps the shared request reports as drawn; the trial
// rolls play no part. The counts are the gun's totals in the record, and a gun no longer there
// gives an empty list.
std::vector<std::string> GameUI_Scene_AddLvl_Weapon::StepLines(const SWebSaveEquipBaseInfo& object) const {
  const auto& drawn = CGameHttp_prop_addlvl::GetSharedInstance()->GetDrawnSteps();
  const SWebSaveGunInfo* gun = GLI_FindPlayerGun(object.m_nUserItemId);
  std::vector<std::string> steps;
  if (gun == nullptr) return steps;
  if (drawn.count(Upgrade::kTypeDamage) != 0) {
    steps.push_back(FormatUIText("GAME_UI_ADDLVL_RESULT_DAMAGE_UPGRADE", gun->m_nDamageUpgrades));
  }
  if (drawn.count(Upgrade::kTypeRateOfFire) != 0) {
    steps.push_back(FormatUIText("GAME_UI_ADDLVL_RESULT_ROF_UPGRADE", gun->m_nROFUpgrades));
  }
  return steps;
}

// Reports the refund that went out with the request and leaves out an amount of 0: 40 coins and no
// credits make one line. The refund text is set even when there is no line, so an earlier text
// does not stay.
void GameUI_Scene_AddLvl_Weapon::AddResults(CAddLvlResults* results) const {
  std::vector<std::string> lines;
  if (m_nSentRefundCoins >= 1) lines.push_back(FormatUIText("GAME_UI_ADDLVL_RESULT_MODIFY_BACK_COINS", m_nSentRefundCoins));
  if (m_nSentRefundCredits >= 1) {
    lines.push_back(FormatUIText("GAME_UI_ADDLVL_RESULT_MODIFY_BACK_CREDITS", m_nSentRefundCredits));
  }
  results->Set(CAddLvlResults::kRefundText, CAddLvlResults::JoinLines(lines));
}
