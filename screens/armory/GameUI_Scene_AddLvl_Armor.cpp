#include "screens/armory/GameUI_Scene_AddLvl_Armor.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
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
#include "UI/src/input/CUIKeyEvent.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "net/wire/ApiNames.h"
#include "screens/armory/CGameUI_ArmorAddLvl_Resource.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/CUITexts.h"
#include "screens/framework/util/IUIKit.h"
#include "screens/framework/util/ItemEffectsText.h"
#include "screens/framework/util/ItemNameLabel.h"
#include "screens/framework/util/LabelPulse.h"
#include "screens/framework/util/UIScaleAndPictures.h"
#include "screens/framework/util/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

namespace Upgrade = ApiNames::Upgrade;

Engine::IRandomSource* g_pAddLvlArmorRandom = nullptr;

constexpr float kAddLvlArmorFade = 0.5f;
constexpr float kAddLvlToastSeconds = 4.0f;
constexpr const char* kAddLvlClick = "ui_click.ogg";
// 0xBBGGRR.
constexpr uint32_t kAddLvlGreenPulse = 0x00FF00;
const cocos2d::ccColor3B kAddLvlGreen = {0, 255, 0};
const cocos2d::ccColor3B kAddLvlRed = {255, 0, 0};
const cocos2d::ccColor3B kAddLvlCoins = {95, 200, 0};
// Skills whose effect line stays empty.
const std::vector<int32_t> kAddLvlSilentSkills = {6, 9, 12, 13, 15, 22, 24, 25, 26};
enum EAddLvlKey {
  kAddLvlKeyUp = 9002,
  kAddLvlKeyDown = 9006,
  kAddLvlKeyA = 9010,
  kAddLvlKeyX = 9020,
  kAddLvlKeyY = 9021
};

CCLabelTTF* AddLvlArmorLabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor,
                             int z = 3) {
  CCLabelTTF* label = AddLeftLabel(parent, text, at);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  parent->reorderChild(label, z);
  return label;
}

void AddLvlArmorText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

std::string AddLvlArmorSigned(int32_t change) {
  return change >= 1 ? "+" + std::to_string(change) : std::to_string(change);
}

// The effect line of one skill, or "" for a silent type.
std::string AddLvlArmorEffect(int32_t type, int32_t value) {
  std::string line = BuildItemEffectsText({{type, value}}, kAddLvlSilentSkills);
  // Led by its own line break, which the callers put in themselves.
  return line.compare(0, 2, "\r\n") == 0 ? line.substr(2) : line;
}

}  // namespace

cocos2d::CCScene* GameUI_Scene_AddLvl_Armor::scene(int32_t armorId, int fromStorage) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  if (scene == nullptr) return nullptr;
  GameUI_Scene_AddLvl_Armor* dialog = create();
  if (dialog == nullptr) return scene;
  dialog->m_nTarget = armorId >= 1 ? armorId : GLI_GetDefaultAddLvlArmor();
  dialog->m_bFromStorage = fromStorage != 0;
  scene->addChild(dialog, 0, kNodeTag);
  return scene;
}

GameUI_Scene_AddLvl_Armor* GameUI_Scene_AddLvl_Armor::create() {
  auto* dialog = new GameUI_Scene_AddLvl_Armor();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void GameUI_Scene_AddLvl_Armor::SetRandomSource(Engine::IRandomSource* source) { g_pAddLvlArmorRandom = source; }

GameUI_Scene_AddLvl_Armor::~GameUI_Scene_AddLvl_Armor() {
  if (m_bObserving)
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kReplyEvent);
}

bool GameUI_Scene_AddLvl_Armor::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  CCNode* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  AddLvlArmorText(m_pTitleLabel, GetUITextByKey("GAME_UI_GLOBAL_LAB_ARMOR_ADD_LVL"));
  BuildMaterials(root, s);
  BuildPanel(root, s);
  BuildButtons(root, s);
  return true;
}

void GameUI_Scene_AddLvl_Armor::BuildMaterials(CCNode* root, float s) {
  const CCSize area = root->getContentSize();
  const CCSize cell(180 * 0.95f * s, 80 * 0.95f * s);
  const float x = 20 * s;
  float y = area.height - 14 * s;
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kAddLvlKeyUp, root, CCPoint(x, y), CCPoint(0, 0.5f), CCSize(24 * s, 24 * s), 0,
                              GetUITextByKey("GAME_UI_GAMEPAD_LAB_CHOOSE_MATERIAL").c_str());
  }
  y -= 28 * s;
  AddLvlArmorLabel(root, GetUITextByKey("GAME_UI_ADDLVL_WEAPON_MATERIAL"), CCPoint(x, y), CCPoint(0, 0.5f));
  y -= 16 * s;
  // 20 units between cells where the column fits, less where it does not.
  const float gap = std::clamp((y - kMaterialCount * cell.height) / (kMaterialCount - 1), 0.0f, 20 * s);
  for (int i = 0; i < kMaterialCount; ++i) {
    m_apCells[i] = CGameUI_ArmorAddLvl_Resource::create(cell, this, i);
    if (m_apCells[i] == nullptr) continue;
    m_apCells[i]->setPosition(CCPoint(x, y - cell.height));
    root->addChild(m_apCells[i], 3);
    y -= cell.height + gap;
  }
}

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
  AddLvlArmorLabel(m_pPanel, GetUITextByKey("GAME_UI_ADDLVL_WEAPON_OBJECT"), CCPoint(0, top), leftMiddle);
  m_pLevel = AddLvlArmorLabel(m_pPanel, "11111111", CCPoint(picture.width, top), CCPoint(1, 0.5f));
  const CCPoint pictureAt(picture.width / 2, top - 20 * s - picture.height / 2);
  m_pPicture = CreateUIPicture("icon", "GameUI_icon_equip_1.png");
  if (m_pPicture != nullptr) {
    // The picture keeps its proportions of the wide screens.
    const cocos2d::CCSize window = GetLandscapeWinSize();
    const float wide = UIScaleWideOf(window.width, window.height) / std::max(s, 0.001f);
    ScaleNodeToSize(m_pPicture, CCSize(picture.width * wide, picture.height * wide));
    m_pPicture->setPosition(pictureAt);
    m_pPanel->addChild(m_pPicture, 2);
  }
  m_pName =
      AddLvlArmorLabel(m_pPanel, "Weapon Name", CCPoint(0, pictureAt.y - picture.height / 2 - 14 * s), leftMiddle);
  const float right = picture.width + 20 * s;
  m_pSkills = AddLvlArmorLabel(m_pPanel, "", CCPoint(right, top - 20 * s), CCPoint(0, 1));
  float y = pictureAt.y - picture.height / 2 - 44 * s;
  const float value = 200 * s;
  const float change = 300 * s;
  auto row = [&](const char* key, CCLabelTTF** now, CCLabelTTF** delta) {
    AddLvlArmorLabel(m_pPanel, GetUITextByKey(key), CCPoint(0, y), leftMiddle);
    *now = AddLvlArmorLabel(m_pPanel, "1000", CCPoint(value, y), leftMiddle);
    *delta = AddLvlArmorLabel(m_pPanel, "+1000", CCPoint(change, y), leftMiddle);
    y -= 26 * s;
  };
  row("GAME_UI_ARMORY_PROP_LAB_DEF", &m_pDefence, &m_pDefenceChange);
  row("GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED", &m_pSpeed, &m_pSpeedChange);
  m_pUpgradeLevel =
      AddLvlArmorLabel(m_pPanel, FormatUIText("GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC", 100), CCPoint(0, y), leftMiddle);
  y -= 26 * s;
  m_pChance =
      AddLvlArmorLabel(m_pPanel, FormatUIText("GAME_UI_ADDLVL_AFTER_UPGARDE_DESC", 100), CCPoint(0, y), leftMiddle);
  y -= 26 * s;
  AddLvlArmorLabel(m_pPanel, GetUITextByKey("GAME_UI_ADDLVL_GET_EXP_DESC"), CCPoint(0, y), leftMiddle);
  m_pExperience = AddLvlArmorLabel(m_pPanel, "123456", CCPoint(change + 60 * s, y), CCPoint(1, 0.5f));
  for (CCLabelTTF* label : {m_pDefenceChange, m_pSpeedChange, m_pChance, m_pExperience}) {
    if (label != nullptr) label->setColor(kAddLvlGreen);
  }
  m_pPanel->setVisible(false);

  // Outside the panel: a way to another target even while there is none.
  m_pChooseButton = GameUI_imgBtn::create("GameUI_components_primaryBtn_2.png", "GameUI_components_primaryBtn_1.png",
                                          this, cccontrol_selector(GameUI_Scene_AddLvl_Armor::OnChooseArmor), picture);
  if (m_pChooseButton != nullptr) {
    m_pChooseButton->setPosition(CCPoint(left + pictureAt.x, pictureAt.y));
    root->addChild(m_pChooseButton, 3);
    if (IUIKit* kit = GetUIKit()) {
      kit->CreateGamepadKeyIcon(kAddLvlKeyY, m_pChooseButton, CCPoint(0, picture.height), CCPoint(0, 1),
                                CCSize(24 * s, 24 * s), 0, nullptr);
    }
    m_pChooseHint = AddLvlArmorLabel(m_pChooseButton, GetUITextByKey("GAME_UI_ADDLVL_TOUCH_ME_SELECT_EQUIPMENT"),
                                     CCPoint(picture.width / 2, picture.height / 2), CCPoint(0.5f, 0.5f), 5);
  }
}

void GameUI_Scene_AddLvl_Armor::BuildButtons(CCNode* root, float s) {
  const CCSize area = root->getContentSize();
  const CCSize button(180 * s, 70 * s);
  m_pLevelUpButton =
      GameUI_customBtn::create("", "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
                               cccontrol_selector(GameUI_Scene_AddLvl_Armor::OnLevelUp), button);
  if (m_pLevelUpButton == nullptr) return;
  const CCPoint at(area.width - 20 * s - button.width / 2, 10 * s + button.height / 2);
  m_pLevelUpButton->setPosition(at);
  root->addChild(m_pLevelUpButton, 5);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kAddLvlKeyA, m_pLevelUpButton, CCPoint(0, button.height / 2), CCPoint(1, 0.5f),
                              CCSize(24 * s, 24 * s), 0, nullptr);
  }
  PlaceUIPicture(m_pLevelUpButton, "icon", "GameUI_icon_coin.png", CCSize(26 * s, 26 * s), CCPoint(0, 0.5f),
                 CCPoint(14 * s, button.height / 2), 5);
  m_pCostLabel =
      AddLvlArmorLabel(m_pLevelUpButton, "0", CCPoint(button.width - 14 * s, button.height / 2), CCPoint(1, 0.5f), 5);
  if (m_pCostLabel != nullptr) m_pCostLabel->setColor(kAddLvlCoins);
  AddLvlArmorLabel(root, GetUITextByKey("GAME_UI_ADDLVL_WEAPON_LVLUP"), CCPoint(at.x - button.width / 2 - 34 * s, at.y),
                   CCPoint(1, 0.5f));
}

const std::string& GameUI_Scene_AddLvl_Armor::GetResultText(int index) const {
  static const std::string kNone;
  return index >= 0 && index < kResultCount ? m_aResults[index] : kNone;
}

void GameUI_Scene_AddLvl_Armor::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  if (IGameReporting* reporting = g_GameNeighbours.reporting)
    reporting->LogAnalyticsEvent("ui_store_addlevel", nullptr);
  RefreshTarget();
  if (!m_bObserving) {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(GameUI_Scene_AddLvl_Armor::OnAddLvlReply), kReplyEvent, nullptr);
    m_bObserving = true;
  }
}

void GameUI_Scene_AddLvl_Armor::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // Shared with the gun level-up: the hint shows once for both.
  int32_t& shown = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreUpgrade];
  if (shown == 0) CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_StoreUpgrade", this);
  shown = 1;
  g_GameOption.SaveOptionFile();
}

void GameUI_Scene_AddLvl_Armor::onExit() {
  if (m_bObserving) {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kReplyEvent);
    m_bObserving = false;
  }
  CGameUI_Dialog_normalDialog::onExit();
}

bool GameUI_Scene_AddLvl_Armor::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case kAddLvlKeyUp:
    case kAddLvlKeyDown:
      PlayUISound(kAddLvlClick);
      m_nFocus = code == kAddLvlKeyUp ? (m_nFocus + kMaterialCount - 1) % kMaterialCount : (m_nFocus + 1) % kMaterialCount;
      RefreshCellFocus();
      return true;
    case kAddLvlKeyA:
      PlayUISound(kAddLvlClick);
      if (IsControlUsable(m_pLevelUpButton)) OnLevelUp();
      return true;
    case kAddLvlKeyX:
      PlayUISound(kAddLvlClick);
      ChooseFocusedMaterial();
      return true;
    case kAddLvlKeyY:
      PlayUISound(kAddLvlClick);
      if (IsControlUsable(m_pChooseButton)) OnChooseArmor();
      return true;
    default:
      return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
}

void GameUI_Scene_AddLvl_Armor::ChooseFocusedMaterial() {
  if (CGameUI_ArmorAddLvl_Resource* cell = GetCell(m_nFocus)) cell->OnClick();
}

void GameUI_Scene_AddLvl_Armor::OnChooseArmor(cocos2d::CCObject*, unsigned int) {
  if (m_bFromStorage) {
    OnCloseButton();
    return;
  }
  SScreenArgs args;
  args.values[0] = 0;
  args.values[1] = -1;
  args.values[2] = 0;
  ReplaceScreen(kScreenStoreArmor, args, kAddLvlArmorFade);
}

void GameUI_Scene_AddLvl_Armor::RefreshTarget() {
  const SWebSaveArmorInfo* target = GLI_FindPlayerArmor(m_nTarget);
  if (target == nullptr) {
    if (m_pPanel != nullptr) m_pPanel->setVisible(false);
    if (m_pChooseHint != nullptr) m_pChooseHint->setVisible(true);
    RefreshCellFocus();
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
  AddLvlArmorText(m_pLevel, FormatUIText("GAME_UI_ADDLVL_WEAPON_LVL", target->GetLevel()));
  if (target->GetSkillCount() > 0) {
    std::vector<std::pair<int32_t, int32_t>> skills;
    for (int i = 0; i < target->GetSkillCount(); ++i) {
      if (const SEquipSkill* skill = target->GetSkillAt(i)) skills.emplace_back(skill->m_nType, skill->m_nValue1);
    }
    AddLvlArmorText(m_pSkills, BuildItemEffectsText(skills, kAddLvlSilentSkills));
  }
  UpdatePreview(target);
  RefreshCellFocus();
}

void GameUI_Scene_AddLvl_Armor::RefreshCellFocus() {
  for (int i = 0; i < kMaterialCount; ++i) {
    if (m_apCells[i] != nullptr) m_apCells[i]->Refresh(i == m_nFocus);
  }
}

void GameUI_Scene_AddLvl_Armor::ClearPreview() {
  m_nDefenceChance = 0;
  m_nDefenceOutcome = 0;
  m_nSpeedChance = 0;
  m_nSpeedOutcome = 0;
  m_nExperience = 0;
  m_nCost = 0;
  m_nLevelReached = 0;
  m_Skills.clear();
}

bool GameUI_Scene_AddLvl_Armor::HasMaterial() const {
  return std::any_of(std::begin(m_anSlots), std::end(m_anSlots), [](int32_t id) { return id >= 1; });
}

void GameUI_Scene_AddLvl_Armor::UpdatePreview(const SWebSaveArmorInfo* target) {
  if (m_pPanel != nullptr) m_pPanel->setVisible(false);
  CCLabelTTF* const changes[] = {m_pDefenceChange, m_pSpeedChange, m_pChance, m_pExperience};
  for (CCLabelTTF* label : changes) StopLabelPulse(label, kAddLvlGreenPulse);
  ClearPreview();
  SArmorDesc desc;
  if (target == nullptr || FillArmorDesc(RecordTables(), target->GetItemID(), &desc) != kTableOk) return;
  if (m_pPanel != nullptr) m_pPanel->setVisible(true);
  for (CCLabelTTF* label : changes) PulseLabelWithColor(label, kAddLvlGreenPulse);
  SArmorAttribute now;
  SArmorAttribute next;
  BuildArmorAttribute(&now, target, target->GetLevel());
  BuildArmorAttribute(&next, target, target->GetLevel() + 1);
  const int kind = desc.m_eType;
  const bool known = kind >= 0 && kind <= 2;
  const int32_t defenceNow = known ? now.m_anDefence[kind] : 0;
  const int32_t defenceNext = known ? next.m_anDefence[kind] : 0;
  const int32_t speedNow = known ? now.m_nMobility : 0;
  const int32_t speedNext = known ? next.m_nMobility : 0;
  const bool materials = HasMaterial();
  AddLvlArmorText(m_pDefence, std::to_string(defenceNow));
  AddLvlArmorText(m_pDefenceChange, AddLvlArmorSigned(materials ? defenceNext - defenceNow : 0));
  AddLvlArmorText(m_pSpeed, std::to_string(speedNow));
  AddLvlArmorText(m_pSpeedChange, AddLvlArmorSigned(materials ? speedNext - speedNow : 0));

  const std::vector<int32_t> slots(std::begin(m_anSlots), std::end(m_anSlots));
  GLI_GetArmorAddLevelGains(m_nTarget, slots, &m_nDefenceChance, &m_nSpeedChance);
  if (kind == 0 || kind == 1 || kind == 2) {
    const bool boots = kind == 2;
    const int32_t chance = boots ? m_nSpeedChance : m_nDefenceChance;
    AddLvlArmorText(m_pUpgradeLevel,
                    FormatUIText(boots ? "GAME_UI_GLOBAL_MOVE_LEVEL_DESC" : "GAME_UI_GLOBAL_DEFENCE_LEVEL_DESC",
                                 boots ? target->m_nMoveSpeedUpgrades : target->m_nDefenceUpgrades));
    AddLvlArmorText(m_pChance, FormatUIText("GAME_UI_ADDLVL_AFTER_UPGARDE_DESC", chance));
    // 0 to 100; the server draws the step that counts.
    int32_t roll = static_cast<int32_t>(static_cast<double>(Engine::NextRandom(g_pAddLvlArmorRandom)) * 101.0 *
                                        4.656612875245797e-10);
    if (roll > 100) roll = 0;
    if (roll < chance) {
      if (boots) {
        m_nSpeedOutcome = RollSpeedUpgrade(target->GetMoveSpeed(), g_pAddLvlArmorRandom);
      } else {
        m_nDefenceOutcome = RollDefenceUpgrade(target->GetDefence(), g_pAddLvlArmorRandom);
      }
    }
  }

  std::vector<int32_t> levels;
  for (int32_t id : m_anSlots) {
    if (const SWebSaveArmorInfo* material = GLI_FindPlayerArmor(id)) levels.push_back(material->GetLevel());
  }
  m_nExperience = GLI_GetAddLevelExp(levels);
  AddLvlArmorText(m_pExperience, std::to_string(m_nExperience));
  GLI_GetInheritableSkills(m_nTarget, slots, &m_Skills);
  const int32_t count =
      static_cast<int32_t>(std::count_if(slots.begin(), slots.end(), [](int32_t id) { return id >= 1; }));
  m_nCost = GLI_GetAddLevelPrice(m_nTarget, count);
  AddLvlArmorText(m_pCostLabel, std::to_string(m_nCost));
  m_nLevelReached = target->GetLevel() + 1;
}

void GameUI_Scene_AddLvl_Armor::Toast(const char* key) {
  const float s = GetUIScale();
  CGameUI_popMessage* toast = CGameUI_popMessage::ShowPopMessage(
      GetUITextByKey(key).c_str(), this, 0, kAddLvlToastSeconds, CCSize(480 * s, 80 * s), nullptr, this, 0, 0, 0, 0);
  if (toast != nullptr) toast->SetTextColor(kAddLvlRed);
}

void GameUI_Scene_AddLvl_Armor::OnLevelUp(cocos2d::CCObject*, unsigned int) {
  if (!HasMaterial()) {
    Toast("GAME_UI_ADDLVL_WEAPON_NOT_CHOOSE_MATERIAL");
    return;
  }
  if (m_nTarget < 1) {
    Toast("GAME_UI_ADDLVL_WEAPON_NOT_CHOOSE_OBJECT");
    return;
  }
  const SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  const SWebSaveArmorInfo* target = GLI_FindPlayerArmor(m_nTarget);
  if (role != nullptr && target != nullptr && target->GetLevel() >= role->GetLevel()) {
    Toast("GAME_UI_ADDLVL_LVL_GREAT_RANK");
    return;
  }
  CGameHttp_prop_addlvl* request = CGameHttp_prop_addlvl::GetSharedInstance();
  request->Reset();
  request->SetObject(m_nTarget);
  for (int i = 0; i < kMaterialCount; ++i) {
    if (m_anSlots[i] >= 1) request->AddMaterial(m_anSlots[i]);
  }
  for (const auto& skill : m_Skills) request->SetSkill(skill.first, skill.second.m_nValue, skill.second.m_nValue2);
  if (m_nDefenceOutcome >= 1) request->SetUpgrade(Upgrade::kTypeDefence, m_nDefenceOutcome, 0);
  if (m_nSpeedOutcome >= 1) request->SetUpgrade(Upgrade::kTypeMoveSpeed, m_nSpeedOutcome, 0);
  request->SetExp(m_nExperience);
  request->SetRefund(0, 0);
  request->SetCost(m_nCost);
  // What the log and the result texts need of pieces the reply takes away.
  m_SentOwnSkills.clear();
  for (int i = 0; target != nullptr && i < target->GetSkillCount(); ++i) {
    if (const SEquipSkill* skill = target->GetSkillAt(i)) m_SentOwnSkills.insert(skill->m_nType);
  }
  for (int i = 0; i < kMaterialCount; ++i) {
    const SWebSaveArmorInfo* material = GLI_FindPlayerArmor(m_anSlots[i]);
    m_anSentMerchandise[i] = material != nullptr ? material->m_nMerchandiseId : 0;
  }
  m_nSentTargetMerchandise = target != nullptr ? target->m_nMerchandiseId : 0;
  m_nSentCost = m_nCost;
  m_bAwaiting = request->Request();
}

void GameUI_Scene_AddLvl_Armor::OnAddLvlReply(cocos2d::CCObject*) {
  if (!m_bAwaiting) return;
  m_bAwaiting = false;
  CGameHttp_prop_addlvl* request = CGameHttp_prop_addlvl::GetSharedInstance();
  const int32_t code = request->GetCode();
  if (code >= 1) {
    char text[CUITexts::kBufferSize];
    GetUITextById(text, sizeof text, code);
    CGameUI_messagebox::MessageBox(this, kErrorBoxTag, this,
                                   GetUITextByKey("GAMEUI_SHELL_ACTIVECODE_MSG_ERR_TITLE").c_str(), text, 0);
    return;
  }
  const SWebSaveArmorInfo* target = GLI_FindPlayerArmor(m_nTarget);
  ShowResults(target);
  LogLevelUp(target);
  std::fill(std::begin(m_anSlots), std::end(m_anSlots), 0);
  RefreshTarget();
}

void GameUI_Scene_AddLvl_Armor::ShowResults(const SWebSaveArmorInfo* target) {
  // The record already follows the server's reply: its level, its steps.
  const CGameHttp_prop_addlvl* request = CGameHttp_prop_addlvl::GetSharedInstance();
  m_fToastTimer = 0;
  for (std::string& text : m_aResults) text.clear();
  const int32_t level = target != nullptr ? target->GetLevel() : m_nLevelReached;
  m_aResults[0] = FormatUIText("GAME_UI_ADDLVL_RESULT_TO_LVL", level) + "\r\n" +
                  FormatUIText("GAME_UI_ADDLVL_RESULT_GAIN_EXP", request->GetGotExp());
  if (target != nullptr) {
    const auto& drawn = request->GetDrawnSteps();
    std::vector<std::string> lines;
    if (drawn.count(Upgrade::kTypeDefence) != 0) {
      lines.push_back(FormatUIText("GAME_UI_ADDLVL_RESULT_DEFENCE_UPGRADE", target->m_nDefenceUpgrades));
    }
    if (drawn.count(Upgrade::kTypeMoveSpeed) != 0) {
      lines.push_back(FormatUIText("GAME_UI_ADDLVL_RESULT_MOVE_UPGRADE", target->m_nMoveSpeedUpgrades));
    }
    for (size_t i = 0; i < lines.size(); ++i) m_aResults[1] += (i > 0 ? "\r\n" : "") + lines[i];
  }
  int index = 2;
  for (const auto& skill : m_Skills) {
    if (index >= kResultCount) break;
    const char* key = m_SentOwnSkills.count(skill.first) != 0 ? "GAME_UI_ADDLVL_RESULT_SKILL_ENHANCE"
                                                              : "GAME_UI_ADDLVL_RESULT_GAIN_SKIL";
    m_aResults[index++] = GetUITextByKey(key) + "\r\n" + AddLvlArmorEffect(skill.first, skill.second.m_nValue);
  }
}

void GameUI_Scene_AddLvl_Armor::LogLevelUp(const SWebSaveArmorInfo* target) {
  IGameReporting* reporting = g_GameNeighbours.reporting;
  if (reporting == nullptr) return;
  const int32_t level = target != nullptr ? target->GetLevel() : m_nLevelReached;
  const int32_t* used = m_anSentMerchandise;
  char label[256];
  std::snprintf(label, sizeof label, "To %d(lv=%d) cost=%d Coins, got Exp=%d, use(%d,%d,%d,%d,%d)",
                m_nSentTargetMerchandise, level, m_nSentCost, CGameHttp_prop_addlvl::GetSharedInstance()->GetGotExp(),
                used[0], used[1], used[2], used[3], used[4]);
  reporting->LogAnalyticsEvent("action_addlevel", label);
}

void GameUI_Scene_AddLvl_Armor::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  if (m_fToastTimer >= 0.001f) {
    m_fToastTimer -= dt;
    return;
  }
  m_fToastTimer = 1.0f;
  for (std::string& text : m_aResults) {
    if (text.empty()) continue;
    const std::string shown = text;
    text.clear();
    const float s = GetUIScale();
    CGameUI_popMessage* toast = CGameUI_popMessage::ShowPopMessage(
        shown.c_str(), this, 0, kAddLvlToastSeconds, CCSize(480 * s, 80 * s), nullptr, nullptr, 0, 0, 1, 0);
    if (toast != nullptr) toast->SetTextColor(kAddLvlGreen);
    return;
  }
}
