/*
 * Builds the armour level-up dialog on CAddLvlDialog and keeps its preview in step with the target
 * and the chosen materials. BuildContent lays out the material cells and the target panel;
 * RefreshObject then fills the panel from the player's record and hands the piece to
 * UpdatePreview, which works out the one-level change, the chance of an extra step and a trial
 * roll. The roll's outcome stays in members until FillOutcome copies it into the upgrade request.
 * For the results, StepLines turns the steps held by the shared request object into text.
 */
#include "screens/armory/GameUI_Scene_AddLvl_Armor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "net/wire/ApiNames.h"
#include "screens/armory/AddLvlDialogKit.h"
#include "screens/armory/CGameUI_ArmorAddLvl_Resource.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

namespace Upgrade = ApiNames::Upgrade;

// BuildPanel gives this colour to the change, chance and experience labels, and UpdatePreview
// passes the same value when it starts and stops their pulse.
const cocos2d::ccColor3B kAddLvlArmorGreen = {0, 255, 0};

}  // namespace

cocos2d::CCScene* GameUI_Scene_AddLvl_Armor::scene(int32_t armorId, int fromStorage) {
  return SceneFor(create(), kNodeTag, armorId >= 1 ? armorId : GLI_GetDefaultAddLvlArmor(), fromStorage != 0);
}

// The new object is deleted directly when init fails because it is not in the autorelease pool
// yet. After autorelease the pool owns that reference, so the caller must add the dialog to a
// parent or retain it before the pool is drained.
GameUI_Scene_AddLvl_Armor* GameUI_Scene_AddLvl_Armor::create() {
  auto* dialog = new GameUI_Scene_AddLvl_Armor();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

GameUI_Scene_AddLvl_Armor::GameUI_Scene_AddLvl_Armor() : CAddLvlDialog(kReplyEvent, kScreenStoreArmor, kErrorBoxTag) {}

// The static_cast is unchecked and holds because BuildMaterials puts only armour cells into
// m_apCells. Null comes back for a slot out of range and for one whose cell could not be created.
CGameUI_ArmorAddLvl_Resource* GameUI_Scene_AddLvl_Armor::GetCell(int slot) {
  return InRange(slot) ? static_cast<CGameUI_ArmorAddLvl_Resource*>(m_apCells[slot]) : nullptr;
}

// Ties the base class, which knows pieces by their common part, to the player's armour list. The
// result can be null, as RefreshObject and StepLines allow for with the same lookup.
const SWebSaveEquipBaseInfo* GameUI_Scene_AddLvl_Armor::FindPiece(int32_t userPropId) const {
  return GLI_FindPlayerArmor(userPropId);
}

void GameUI_Scene_AddLvl_Armor::BuildContent(CCNode* root, float s) {
  BuildMaterials(root, s);
  BuildPanel(root, s);
}

void GameUI_Scene_AddLvl_Armor::BuildMaterials(CCNode* root, float s) {
  const CCSize area = root->getContentSize();
  const CCSize cell(180 * 0.95f * s, 80 * 0.95f * s);
  const float x = 20 * s;
  float y = area.height - 14 * s;
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(addlvl_kit::kKeyUp, root, CCPoint(x, y), CCPoint(0, 0.5f), CCSize(24 * s, 24 * s), 0,
                              GetUITextByKey("GAME_UI_GAMEPAD_LAB_CHOOSE_MATERIAL").c_str());
  }
  y -= 28 * s;
  addlvl_kit::AddLabel(root, GetUITextByKey("GAME_UI_ADDLVL_WEAPON_MATERIAL"), CCPoint(x, y), CCPoint(0, 0.5f));
  // After this step y is the top edge of the first cell, and the gap is shared out from there.
  // With s at 1, five cells of 76 and an area 500 high, y is 442 and the gap is (442 - 380) / 4 =
  // 15.5. At 600 high the sum gives 40.5 and is cut to 20. The lower bound of 0 keeps cells from
  // overlapping in a short column.
  y -= 16 * s;
  // 20 units between cells where the column fits, less where it does not.
  const float gap = std::clamp((y - kMaterialCount * cell.height) / (kMaterialCount - 1), 0.0f, 20 * s);
  for (int i = 0; i < kMaterialCount; ++i) {
    m_apCells[i] = CGameUI_ArmorAddLvl_Resource::create(cell, this, i);
    // A failed cell leaves its slot null and takes no room, because y is not moved: the next cell
    // goes in its place.
    if (m_apCells[i] == nullptr) continue;
    m_apCells[i]->setPosition(CCPoint(x, y - cell.height));
    root->addChild(m_apCells[i], 3);
    y -= cell.height + gap;
  }
}

// Places everything from the top down in the panel's own coordinates. The panel starts 230 units
// from the left, clear of the material cells, which end at 20 + 171 = 191. The sample numbers are
// never seen, since the panel stays hidden until RefreshObject has a target to show.
void GameUI_Scene_AddLvl_Armor::BuildPanel(CCNode* root, float s) {
  const CCSize area = root->getContentSize();
  const float left = 230 * s;
  const CCSize picture(240 * s, 180 * s);
  m_pPanel = CCNode::create();
  m_pPanel->setContentSize(CCSize(std::max(area.width - left, 0.0f), area.height));
  m_pPanel->setPosition(CCPoint(left, 0));
  root->addChild(m_pPanel, 4);
  const float top = area.height - 14 * s;
  const CCPoint leftMiddle(0, 0.5f);
  addlvl_kit::AddLabel(m_pPanel, GetUITextByKey("GAME_UI_ADDLVL_WEAPON_OBJECT"), CCPoint(0, top), leftMiddle);
  m_pLevel = addlvl_kit::AddLabel(m_pPanel, "11111111", CCPoint(picture.width, top), CCPoint(1, 0.5f));
  const CCPoint pictureAt(picture.width / 2, top - 20 * s - picture.height / 2);
  m_pPicture = CreateUIPicture("icon", "GameUI_icon_equip_1.png");
  if (m_pPicture != nullptr) {
    // The picture keeps its proportions of the wide screens.
    const cocos2d::CCSize window = GetLandscapeWinSize();
    // The picture size already contains s, so dividing by s here leaves 240 by 180 times the
    // wide-screen scale. With s at 0.5 and a wide scale of 0.6 the factor is 1.2, and a width of
    // 120 becomes 144. The lower limit of 0.001 avoids a division by zero.
    const float wide = UIScaleWideOf(window.width, window.height) / std::max(s, 0.001f);
    ScaleNodeToSize(m_pPicture, CCSize(picture.width * wide, picture.height * wide));
    m_pPicture->setPosition(pictureAt);
    m_pPanel->addChild(m_pPicture, 2);
  }
  m_pName =
      addlvl_kit::AddLabel(m_pPanel, "Weapon Name", CCPoint(0, pictureAt.y - picture.height / 2 - 14 * s), leftMiddle);
  const float right = picture.width + 20 * s;
  // Anchored by its top-left corner, so further lines of effects grow downward beside the picture.
  m_pSkills = addlvl_kit::AddLabel(m_pPanel, "", CCPoint(right, top - 20 * s), CCPoint(0, 1));
  float y = pictureAt.y - picture.height / 2 - 44 * s;
  const float value = 200 * s;
  const float change = 300 * s;
  // Captures y by reference: each call writes its two labels through the pointers and moves y down
  // for the next row, so the order of the calls is the order on screen.
  auto row = [&](const char* key, CCLabelTTF** now, CCLabelTTF** delta) {
    addlvl_kit::AddLabel(m_pPanel, GetUITextByKey(key), CCPoint(0, y), leftMiddle);
    *now = addlvl_kit::AddLabel(m_pPanel, "1000", CCPoint(value, y), leftMiddle);
    *delta = addlvl_kit::AddLabel(m_pPanel, "+1000", CCPoint(change, y), leftMiddle);
    y -= 26 * s;
  };
  row("GAME_UI_ARMORY_PROP_LAB_DEF", &m_pDefence, &m_pDefenceChange);
  row("GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED", &m_pSpeed, &m_pSpeedChange);
  m_pUpgradeLevel =
      addlvl_kit::AddLabel(m_pPanel, FormatUIText("GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC", 100), CCPoint(0, y), leftMiddle);
  y -= 26 * s;
  m_pChance =
      addlvl_kit::AddLabel(m_pPanel, FormatUIText("GAME_UI_ADDLVL_AFTER_UPGARDE_DESC", 100), CCPoint(0, y), leftMiddle);
  y -= 26 * s;
  addlvl_kit::AddLabel(m_pPanel, GetUITextByKey("GAME_UI_ADDLVL_GET_EXP_DESC"), CCPoint(0, y), leftMiddle);
  // Anchored on its right edge, so a longer number grows to the left.
  m_pExperience = addlvl_kit::AddLabel(m_pPanel, "123456", CCPoint(change + 60 * s, y), CCPoint(1, 0.5f));
  for (CCLabelTTF* label : {m_pDefenceChange, m_pSpeedChange, m_pChance, m_pExperience}) {
    if (label != nullptr) label->setColor(kAddLvlArmorGreen);
  }
  m_pPanel->setVisible(false);

  // Outside the panel: a way to another target even while there is none.
  BuildChooseButton(root, CCPoint(left + pictureAt.x, pictureAt.y), picture, 3, s);
}

void GameUI_Scene_AddLvl_Armor::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  if (IGameReporting* reporting = g_GameNeighbours.reporting)
    reporting->LogAnalyticsEvent("ui_store_addlevel", nullptr);
  // Shared with the gun level-up: the hint shows once for both.
  int32_t& shown = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreUpgrade];
  // shown refers to the stored option itself, so it has to be set before SaveOptionFile for the
  // hint to stay away on later visits.
  if (shown == 0) CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_StoreUpgrade", this);
  shown = 1;
  g_GameOption.SaveOptionFile();
}

// Looks the piece up by id on every call instead of keeping a pointer, so a target that has left
// the record ends in the empty state with the choose hint.
void GameUI_Scene_AddLvl_Armor::RefreshObject() {
  const SWebSaveArmorInfo* target = GLI_FindPlayerArmor(m_nObject);
  if (target == nullptr) {
    if (m_pPanel != nullptr) m_pPanel->setVisible(false);
    if (m_pChooseHint != nullptr) m_pChooseHint->setVisible(true);
    RefreshResourceFocus();
    return;
  }
  if (m_pPanel != nullptr) m_pPanel->setVisible(true);
  if (m_pChooseHint != nullptr) m_pChooseHint->setVisible(false);
  SMerchandiseDesc row;
  if (target->m_nMerchandiseId >= 1 &&
      FillMerchandiseDesc(RecordTables(), target->m_nMerchandiseId, &row) == kTableOk) {
    char icon[128];
    if (m_pPicture != nullptr && row.m_nIconId >= 1 &&
        MakeIconFilename(RecordTables(), icon, sizeof icon, row.m_nIconId) == kTableOk) {
      SwapUIPicture(m_pPicture, "icon", icon);
    }
    SetItemNameLabel(m_pName, row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string(),
                     std::clamp(target->GetSkillCount(), 0, 5), true);
  }
  addlvl_kit::SetText(m_pLevel, FormatUIText("GAME_UI_ADDLVL_WEAPON_LVL", target->GetLevel()));
  if (target->GetSkillCount() > 0) addlvl_kit::SetText(m_pSkills, addlvl_kit::EffectsText(*target));
  // Has the last word on the panel: it hides it again when the piece has no readable armour row.
  UpdatePreview(target);
  RefreshResourceFocus();
}

// Every call starts from zero and rolls again, so the outcome that is sent belongs to the latest
// refresh. A target passed in must be the piece m_nObject names, because the chances are looked up
// by that id while the values come from the pointer.
void GameUI_Scene_AddLvl_Armor::UpdatePreview(const SWebSaveArmorInfo* target) {
  if (m_pPanel != nullptr) m_pPanel->setVisible(false);
  CCLabelTTF* const changes[] = {m_pDefenceChange, m_pSpeedChange, m_pChance, m_pExperience};
  for (CCLabelTTF* label : changes) StopValuePulse(label, kAddLvlArmorGreen);
  m_nDefenceChance = 0;
  m_nDefenceOutcome = 0;
  m_nSpeedChance = 0;
  m_nSpeedOutcome = 0;
  ClearCommonPreview();
  SArmorDesc desc;
  // Leaving here keeps the panel hidden, the pulses stopped and both outcomes at 0, which
  // FillOutcome takes as no extra step.
  if (target == nullptr || FillArmorDesc(RecordTables(), target->GetItemID(), &desc) != kTableOk) return;
  if (m_pPanel != nullptr) m_pPanel->setVisible(true);
  for (CCLabelTTF* label : changes) StartValuePulse(label, kAddLvlArmorGreen);
  SArmorAttribute now;
  SArmorAttribute next;
  BuildArmorAttribute(&now, target, target->GetLevel());
  BuildArmorAttribute(&next, target, target->GetLevel() + 1);
  const int kind = desc.m_eType;
  // The type indexes m_anDefence, so a value outside 0 to 2 must not reach it; such a piece shows
  // zeros instead.
  const bool known = kind >= 0 && kind <= 2;
  const int32_t defenceNow = known ? now.m_anDefence[kind] : 0;
  const int32_t defenceNext = known ? next.m_anDefence[kind] : 0;
  const int32_t speedNow = known ? now.m_nMobility : 0;
  const int32_t speedNext = known ? next.m_nMobility : 0;
  // Without a material no level is gained, so the changes show 0. With one or more, a defence of
  // 40 that would be 43 a level higher shows a change of 3.
  const bool materials = addlvl_kit::CountMaterials(Slots()) >= 1;
  addlvl_kit::SetText(m_pDefence, std::to_string(defenceNow));
  addlvl_kit::SetText(m_pDefenceChange, addlvl_kit::Signed(materials ? defenceNext - defenceNow : 0));
  addlvl_kit::SetText(m_pSpeed, std::to_string(speedNow));
  addlvl_kit::SetText(m_pSpeedChange, addlvl_kit::Signed(materials ? speedNext - speedNow : 0));

  GLI_GetArmorAddLevelGains(m_nObject, SlotList(), &m_nDefenceChance, &m_nSpeedChance);
  // Type 2 takes the move-speed step, types 0 and 1 the defence step, so at most one of the two
  // outcomes is set. A roll must be below the chance: against 30, a 29 passes and a 30 does not.
  if (kind == 0 || kind == 1 || kind == 2) {
    const bool boots = kind == 2;
    const int32_t chance = boots ? m_nSpeedChance : m_nDefenceChance;
    addlvl_kit::SetText(m_pUpgradeLevel,
                    FormatUIText(boots ? "GAME_UI_GLOBAL_MOVE_LEVEL_DESC" : "GAME_UI_GLOBAL_DEFENCE_LEVEL_DESC",
                                 boots ? target->m_nMoveSpeedUpgrades : target->m_nDefenceUpgrades));
    addlvl_kit::SetText(m_pChance, FormatUIText("GAME_UI_ADDLVL_AFTER_UPGARDE_DESC", chance));
    // The server draws the step that counts.
    if (addlvl_kit::RollPercent(RandomSource()) < chance) {
      if (boots) {
        m_nSpeedOutcome = RollSpeedUpgrade(target->GetMoveSpeed(), RandomSource());
      } else {
        m_nDefenceOutcome = RollDefenceUpgrade(target->GetDefence(), RandomSource());
      }
    }
  }

  // Must come before the experience is read, since ClearCommonPreview has wiped the shared figures
  // earlier in this call.
  ComputeCommonPreview(*target);
  addlvl_kit::SetText(m_pExperience, std::to_string(GetExperience()));
}

// An outcome of 0 means the trial roll missed, and that step is left out of the request. Armour
// has nothing to pay back here, so the refund is set to zero explicitly.
void GameUI_Scene_AddLvl_Armor::FillOutcome(CGameHttp_prop_addlvl* request) {
  if (m_nDefenceOutcome >= 1) request->SetUpgrade(Upgrade::kTypeDefence, m_nDefenceOutcome, 0);
  if (m_nSpeedOutcome >= 1) request->SetUpgrade(Upgrade::kTypeMoveSpeed, m_nSpeedOutcome, 0);
  request->SetRefund(0, 0);
}

// The drawn steps decide which lines appear, while the counts in them are read from the record at
// the time of the call. The list has defence before move speed and is empty when the piece is gone
// or no step was drawn.
std::vector<std::string> GameUI_Scene_AddLvl_Armor::StepLines(const SWebSaveEquipBaseInfo& object) const {
  const auto& drawn = CGameHttp_prop_addlvl::GetSharedInstance()->GetDrawnSteps();
  const SWebSaveArmorInfo* target = GLI_FindPlayerArmor(object.m_nUserItemId);
  std::vector<std::string> steps;
  if (target == nullptr) return steps;
  if (drawn.count(Upgrade::kTypeDefence) != 0) {
    steps.push_back(FormatUIText("GAME_UI_ADDLVL_RESULT_DEFENCE_UPGRADE", target->m_nDefenceUpgrades));
  }
  if (drawn.count(Upgrade::kTypeMoveSpeed) != 0) {
    steps.push_back(FormatUIText("GAME_UI_ADDLVL_RESULT_MOVE_UPGRADE", target->m_nMoveSpeedUpgrades));
  }
  return steps;
}
