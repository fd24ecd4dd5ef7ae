/*
 * Drives a level-up from the chosen object and material slots to the results. ComputeCommonPreview
 * works out the experience, skills and cost, OnLevelUp checks them and fills the shared request,
 * and RememberSent copies what the reply handler will need. The reply comes back as a
 * notification: OnAddLvlReply shows an error or the results, logs the level-up, empties the slots
 * and refreshes. The dialog listens only between onEnter and onExit, and m_bAwaiting marks a reply
 * that is its own.
 */
#include "screens/armory/CAddLvlDialog.h"

#include <algorithm>

#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveEquipBaseInfo.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "screens/armory/AddLvlDialogKit.h"
#include "screens/armory/CAddLvlMaterialCell.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr const char* kAddLvlDialogClick = "ui_click.ogg";
constexpr int32_t kAddLvlDialogCoinsPay = 1;
const cocos2d::ccColor3B kAddLvlDialogCoins = {95, 200, 0};

// One source for all these dialogs, null until set. It is not owned, so a source set here must
// outlive its use or be replaced by null.
Engine::IRandomSource* g_pAddLvlDialogRandom = nullptr;

}  // namespace

void CAddLvlDialog::SetRandomSource(Engine::IRandomSource* source) { g_pAddLvlDialogRandom = source; }

Engine::IRandomSource* CAddLvlDialog::RandomSource() { return g_pAddLvlDialogRandom; }

cocos2d::CCScene* CAddLvlDialog::SceneFor(CAddLvlDialog* dialog, int tag, int32_t object, bool returnToCaller) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  // Without a dialog the caller still gets a scene, only an empty one.
  if (scene == nullptr || dialog == nullptr) return scene;
  // Both are set before the dialog joins the scene, since onEnter's RefreshObject works on the
  // object.
  dialog->m_nObject = object;
  dialog->m_bReturnToCaller = returnToCaller;
  scene->addChild(dialog, 0, tag);
  return scene;
}

bool CAddLvlDialog::init() {
  // The base goes first because the content layer used below is its work.
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  cocos2d::CCNode* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  addlvl_kit::SetText(m_pTitleLabel, GetUITextByKey(TitleKey()));
  BuildContent(root, s);
  BuildLevelUpButton(root, s);
  return true;
}

// Catches a dialog destroyed while still registered; the notification centre keeps a bare pointer
// to it and would call into freed memory.
CAddLvlDialog::~CAddLvlDialog() {
  if (m_bObserving)
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_szReplyEvent);
}

void CAddLvlDialog::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  // Runs on each entry, not just the first, so the pieces are read again after another screen was
  // on top.
  RefreshObject();
  // The flag pairs each addObserver with one removeObserver, here, in onExit or in the destructor.
  if (!m_bObserving) {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CAddLvlDialog::OnAddLvlReply), m_szReplyEvent, nullptr);
    m_bObserving = true;
  }
}

void CAddLvlDialog::onExit() {
  if (m_bObserving) {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_szReplyEvent);
    m_bObserving = false;
  }
  CGameUI_Dialog_normalDialog::onExit();
}

void CAddLvlDialog::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  m_Results.Tick(dt, this);
}

bool CAddLvlDialog::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case addlvl_kit::kKeyUp:
    case addlvl_kit::kKeyDown:
      PlayUISound(kAddLvlDialogClick);
      // Wraps at both ends. With five slots, up from 0 gives (0 + 4) % 5 = 4 and down from 4 gives
      // 5 % 5 = 0; adding the count before taking 1 keeps the value from going negative.
      m_nFocus = code == addlvl_kit::kKeyUp ? (m_nFocus + kMaterialCount - 1) % kMaterialCount
                                            : (m_nFocus + 1) % kMaterialCount;
      RefreshResourceFocus();
      return true;
    case addlvl_kit::kKeyA:
      PlayUISound(kAddLvlDialogClick);
      // The key obeys the button's state: when the button cannot be used, the press is still
      // consumed but does nothing.
      if (IsControlUsable(m_pLevelUpButton)) OnLevelUp();
      return true;
    case addlvl_kit::kKeyX:
      PlayUISound(kAddLvlDialogClick);
      // Acts as a click on the focused cell, so pad and touch share one path.
      OnSelectFocusedResource();
      return true;
    case addlvl_kit::kKeyY:
      PlayUISound(kAddLvlDialogClick);
      if (IsControlUsable(m_pChooseButton)) OnChooseObject();
      return true;
    default:
      return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  }
}

void CAddLvlDialog::OnSelectFocusedResource() {
  if (InRange(m_nFocus) && m_apCells[m_nFocus] != nullptr) m_apCells[m_nFocus]->OnClick();
}

void CAddLvlDialog::RefreshResourceFocus() {
  // Every cell is refreshed, so the one that loses the focus is redrawn as well.
  for (int i = 0; i < kMaterialCount; ++i) {
    if (m_apCells[i] != nullptr) m_apCells[i]->Refresh(i == m_nFocus);
  }
}

void CAddLvlDialog::OnChooseObject(cocos2d::CCObject*, unsigned int) {
  // Opened from a screen that wants the player back, the dialog just closes; otherwise the store
  // screen takes its place.
  if (m_bReturnToCaller) {
    OnCloseButton();
    return;
  }
  SScreenArgs args;
  args.values[0] = 0;
  args.values[1] = -1;
  args.values[2] = 0;
  ReplaceScreen(m_szStoreScreen, args, addlvl_kit::kFade);
}

void CAddLvlDialog::BuildChooseButton(cocos2d::CCNode* root, const CCPoint& at, const CCSize& size, int z, float s) {
  m_pChooseButton = GameUI_imgBtn::create("GameUI_components_primaryBtn_2.png", "GameUI_components_primaryBtn_1.png",
                                          this, cccontrol_selector(CAddLvlDialog::OnChooseObject), size);
  if (m_pChooseButton == nullptr) return;
  m_pChooseButton->setPosition(at);
  root->addChild(m_pChooseButton, z);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(addlvl_kit::kKeyY, m_pChooseButton, CCPoint(0, size.height), CCPoint(0, 1),
                              CCSize(24 * s, 24 * s), 0, nullptr);
  }
  m_pChooseHint = addlvl_kit::AddLabel(m_pChooseButton, GetUITextByKey("GAME_UI_ADDLVL_TOUCH_ME_SELECT_EQUIPMENT"),
                                       CCPoint(size.width / 2, size.height / 2), CCPoint(0.5f, 0.5f), 25);
}

void CAddLvlDialog::BuildLevelUpButton(cocos2d::CCNode* root, float s) {
  const CCSize area = root->getContentSize();
  const CCSize button(180 * s, 70 * s);
  m_pLevelUpButton =
      GameUI_customBtn::create("", "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png", this,
                               cccontrol_selector(CAddLvlDialog::OnLevelUp), button);
  if (m_pLevelUpButton == nullptr) return;
  // The button's centre, measured from the lower right corner: at scale 1 it lies 20 + 90 = 110
  // from the right edge and 10 + 35 = 45 from the bottom.
  const CCPoint at(area.width - 20 * s - button.width / 2, 10 * s + button.height / 2);
  m_pLevelUpButton->setPosition(at);
  root->addChild(m_pLevelUpButton, 3);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(addlvl_kit::kKeyA, m_pLevelUpButton, CCPoint(0, button.height / 2), CCPoint(1, 0.5f),
                              CCSize(24 * s, 24 * s), 0, nullptr);
  }
  PlaceUIPicture(m_pLevelUpButton, "icon", "GameUI_icon_coin.png", CCSize(26 * s, 26 * s), CCPoint(0, 0.5f),
                 CCPoint(14 * s, button.height / 2), 5);
  // Anchored at its right edge, so a longer cost grows to the left and stays inside the button.
  m_pCostLabel = addlvl_kit::AddLabel(m_pLevelUpButton, "0", CCPoint(button.width - 14 * s, button.height / 2),
                                      CCPoint(1, 0.5f), 5);
  if (m_pCostLabel != nullptr) m_pCostLabel->setColor(kAddLvlDialogCoins);
  addlvl_kit::AddLabel(root, GetUITextByKey("GAME_UI_ADDLVL_WEAPON_LVLUP"),
                       CCPoint(at.x - button.width / 2 - 34 * s, at.y), CCPoint(1, 0.5f));
}

// Resets the numbers only; the text of the cost label is not touched here.
void CAddLvlDialog::ClearCommonPreview() {
  m_nExperience = 0;
  m_Skills.clear();
  m_nCost = 0;
  m_nLevelReached = 0;
}

void CAddLvlDialog::ComputeCommonPreview(const SWebSaveEquipBaseInfo& object) {
  std::vector<int32_t> levels;
  for (int32_t id : m_anSlots) {
    // Empty slots and pieces no longer in the record give no level and so no experience.
    if (const SWebSaveEquipBaseInfo* material = FindPiece(id)) levels.push_back(material->GetLevel());
  }
  m_nExperience = GLI_GetAddLevelExp(levels);
  GLI_GetInheritableSkills(m_nObject, SlotList(), &m_Skills);
  // A slot whose piece is gone still counts for the cost.
  m_nCost = GLI_GetAddLevelPrice(m_nObject, addlvl_kit::CountMaterials(m_anSlots));
  addlvl_kit::SetText(m_pCostLabel, std::to_string(m_nCost));
  // One request raises the object by one level, however many materials go in.
  m_nLevelReached = object.GetLevel() + 1;
}

// Refuses at the first failed check, in the order materials, object, level, coins, and sends only
// what the preview computed. Nothing in the record changes here; that waits for the reply.
void CAddLvlDialog::OnLevelUp(cocos2d::CCObject*, unsigned int) {
  if (addlvl_kit::CountMaterials(m_anSlots) < 1) {
    addlvl_kit::ShowRefusal(this, this, "GAME_UI_ADDLVL_WEAPON_NOT_CHOOSE_MATERIAL");
    return;
  }
  if (m_nObject < 1) {
    addlvl_kit::ShowRefusal(this, this, "GAME_UI_ADDLVL_WEAPON_NOT_CHOOSE_OBJECT");
    return;
  }
  const SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  const SWebSaveEquipBaseInfo* object = FindPiece(m_nObject);
  // The object may reach the player's level but not pass it: for a level 10 player a level 9 piece
  // goes on and a level 10 piece is refused. The check is skipped when either record is not found.
  if (role != nullptr && object != nullptr && object->GetLevel() >= role->GetLevel()) {
    addlvl_kit::ShowRefusal(this, this, "GAME_UI_ADDLVL_LVL_GREAT_RANK");
    return;
  }
  // Short of coins: the buyer's box, nothing sent.
  if (CBuyer::CheckCanAfford(kAddLvlDialogCoinsPay, 1, m_nCost, 0, 0, this, 1) != CBuyer::kCanAfford) return;
  CGameHttp_prop_addlvl* request = CGameHttp_prop_addlvl::GetSharedInstance();
  // The instance is shared and AddMaterial is called once per slot, so it is reset before it is
  // filled.
  request->Reset();
  request->SetObject(m_nObject);
  for (int32_t id : m_anSlots) {
    if (id >= 1) request->AddMaterial(id);
  }
  for (const auto& skill : m_Skills) request->SetSkill(skill.first, skill.second.m_nValue, skill.second.m_nValue2);
  request->SetExp(m_nExperience);
  request->SetCost(m_nCost);
  FillOutcome(request);
  // Taken before sending, while the materials can still be found in the record.
  RememberSent(object);
  // Follows Request's result: if it returns false, OnAddLvlReply ignores any notification that
  // comes.
  m_bAwaiting = request->Request();
}

// Copies everything the results and the log need, because by the time of the reply the record and
// the preview may have changed. A missing object leaves an empty skill set and merchandise 0.
void CAddLvlDialog::RememberSent(const SWebSaveEquipBaseInfo* object) {
  m_SentOwnSkills.clear();
  for (int i = 0; object != nullptr && i < object->GetSkillCount(); ++i) {
    if (const SEquipSkill* skill = object->GetSkillAt(i)) m_SentOwnSkills.insert(skill->m_nType);
  }
  for (int i = 0; i < kMaterialCount; ++i) {
    const SWebSaveEquipBaseInfo* material = FindPiece(m_anSlots[i]);
    // An empty slot or a missing piece is stored as 0, which keeps all positions filled for the
    // log line.
    m_anSentMerchandise[i] = material != nullptr ? material->m_nMerchandiseId : 0;
  }
  m_nSentObjectMerchandise = object != nullptr ? object->m_nMerchandiseId : 0;
  m_nSentCost = m_nCost;
  m_SentSkills = m_Skills;
}

void CAddLvlDialog::OnAddLvlReply(cocos2d::CCObject*) {
  if (!m_bAwaiting) return;
  m_bAwaiting = false;
  const CGameHttp_prop_addlvl* request = CGameHttp_prop_addlvl::GetSharedInstance();
  const int32_t code = request->GetCode();
  // Codes of 1 and up are refusals. The slots are kept in that case, so the player can try again
  // with the same choice.
  if (code >= 1) {
    addlvl_kit::ShowReplyError(this, m_nErrorBoxTag, this, code);
    return;
  }
  // Looked up anew rather than kept from OnLevelUp, as the record may have been rewritten by the
  // reply.
  const SWebSaveEquipBaseInfo* object = FindPiece(m_nObject);
  ShowResults(object);
  // Mixes both sides on purpose: merchandise ids and cost as sent, but the level from the record
  // and the experience from the reply. The previewed level stands in when the object is gone.
  addlvl_kit::LogLevelUp(m_nSentObjectMerchandise, object != nullptr ? object->GetLevel() : m_nLevelReached,
                         m_nSentCost, request->GetGotExp(), m_anSentMerchandise);
  // Emptied only after the results and the log, so that RefreshObject starts from a clear choice.
  std::fill(std::begin(m_anSlots), std::end(m_anSlots), 0);
  RefreshObject();
}

void CAddLvlDialog::ShowResults(const SWebSaveEquipBaseInfo* object) {
  // The record already follows the server's reply: the object's level and
  // steps, the experience granted.
  const CGameHttp_prop_addlvl* request = CGameHttp_prop_addlvl::GetSharedInstance();
  const std::vector<std::string> steps = object != nullptr ? StepLines(*object) : std::vector<std::string>();
  // Without the object the box falls back to the previewed level and shows no steps and no
  // inherited skills.
  m_Results.Fill(object != nullptr ? object->GetLevel() : m_nLevelReached, request->GetGotExp(), steps,
                 object != nullptr ? m_SentSkills : std::map<int32_t, SInheritableSkill>(), m_SentOwnSkills);
  // Passes the member's address, and UpdateFrame keeps ticking that same member, so it has to stay
  // in the dialog and not become a local.
  AddResults(&m_Results);
}
