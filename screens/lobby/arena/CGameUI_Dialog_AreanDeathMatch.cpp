/*
 * Lets the player pick an arena versus level, then prepares the global room record and pushes the
 * protector choice. The list of level ids is filled once, after the first enter transition, with
 * the any-level entry at index 0. Picker callbacks and the step keys both end in ShowLevel, which
 * sets the current level id and refreshes the panel. StartMatch reads that id, so whatever the
 * panel was last asked to show is what gets played. The level queries and the random draw are
 * process-wide and can be replaced.
 */
#include "screens/lobby/arena/CGameUI_Dialog_AreanDeathMatch.h"

#include <algorithm>
#include <random>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/queries/CGameLevelQueryHost.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/arena/GameUI_Dialog_SelectProtector.h"

using namespace cocos2d;

namespace {

const char* const kAnyLevelPicture = "GameUI_icon_level_any.png";
const char* const kDeathMatchClick = "ui_click.ogg";
// The confirm and start keys do the same thing: both start the match.
constexpr int kDeathMatchConfirmKey = 9010;
constexpr int kDeathMatchStartKey = 9060;
// Level names and descriptions are kept to this many bytes of whole characters.
constexpr size_t kLevelTextBytes = 259;

CGameLevelQueryHost s_DeathMatchGameQueries;
// Never null, because SetLevelQueries puts the default back for a null argument; FillLevelList
// dereferences it without a check. The host is borrowed and must outlive its use here.
const ILevelQueryHost* s_pDeathMatchQueries = &s_DeathMatchGameQueries;

// The distribution includes both ends, hence bound - 1: a bound of 3 yields 0, 1 or 2. The bound
// must be at least 1, which StartMatch ensures by drawing only when a real level is listed.
int DefaultDeathMatchDraw(int bound) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, bound - 1)(engine);
}

// A function-local static is built on first use, so it is ready whatever the order of static
// initialisation. It is returned by reference so that SetRandomSource can replace it.
CGameUI_Dialog_AreanDeathMatch::RandomSource& DeathMatchDraw() {
  static CGameUI_Dialog_AreanDeathMatch::RandomSource source(&DefaultDeathMatchDraw);
  return source;
}

// The level's name or description; the any-level entry's own texts. Empty without the level's row.
std::string DeathMatchLevelText(int32_t levelId, bool name) {
  // The any-level id is not a table level, so its texts come from UI keys before a row lookup is
  // tried.
  if (levelId == CGameUI_Dialog_AreanDeathMatch::kAnyLevel) {
    return GetUITextByKey(name ? "GAME_UI_GLOBAL_LAB_ANY_LEVEL" : "GAME_UI_GLOBAL_LAB_ANY_LEVEL_DESC");
  }
  SLevelInfoDesc level;
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return std::string();
  std::string text;
  GetStringText(name ? level.m_nNameTextId : level.m_nDescTextId, 0, &text, kLevelTextBytes);
  return text;
}

}  // namespace

CCScene* CGameUI_Dialog_AreanDeathMatch::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_AreanDeathMatch* dialog = create()) scene->addChild(dialog);
  return scene;
}

CGameUI_Dialog_AreanDeathMatch* CGameUI_Dialog_AreanDeathMatch::create() {
  auto* dialog = new CGameUI_Dialog_AreanDeathMatch();
  // The dialog is autoreleased only after init succeeds. Until then it belongs to this function
  // alone, so a failed one is deleted directly; deleting it after autorelease would free it twice.
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void CGameUI_Dialog_AreanDeathMatch::SetLevelQueries(const ILevelQueryHost* queries) {
  s_pDeathMatchQueries = queries != nullptr ? queries : &s_DeathMatchGameQueries;
}

void CGameUI_Dialog_AreanDeathMatch::SetRandomSource(RandomSource source) {
  // An empty function would throw when StartMatch calls it, so it is swapped for the default draw.
  DeathMatchDraw() = source ? std::move(source) : RandomSource(&DefaultDeathMatchDraw);
}

std::string CGameUI_Dialog_AreanDeathMatch::MakeLevelIconFilename(int32_t levelId) {
  if (levelId == kAnyLevel) return kAnyLevelPicture;
  // One byte more than the text limit, for the terminator. A negative result means no file name
  // was made.
  char name[kLevelTextBytes + 1] = {};
  if (MakeIconFilename(RecordTables(), name, sizeof name, GetLevelIconID(RecordTables(), levelId)) < 0) {
    return std::string();
  }
  return name;
}

CGameUI_Dialog_AreanDeathMatch::CGameUI_Dialog_AreanDeathMatch() { setTag(kNodeTag); }

// The picker's callbacks point at this dialog. As a child node the picker is released later, in
// the base destructor, so the link is cut while the dialog is still whole.
CGameUI_Dialog_AreanDeathMatch::~CGameUI_Dialog_AreanDeathMatch() {
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
}

bool CGameUI_Dialog_AreanDeathMatch::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  const float s = GetUIScale();
  if (m_pTitleLabel != nullptr) {
    m_pTitleLabel->setString(GetUITextByKey("GAME_UI_LOBBY_ARENA_LAB_AUTOMATCH_VS").c_str());
  }
  CCLayer* content = GetContentLayer();
  // A dialog without a content layer still counts as built. The members stay null, which is why
  // later code tests them, and BuildLevelPanel is skipped because it uses the layer unchecked.
  if (content == nullptr) return true;
  const CCSize area = content->getContentSize();
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Dialog_AreanDeathMatch::BuildCell);
  // Settling on a row and touching one are separate callbacks: the first only shows the level,
  // while the touch also scrolls the list to the row.
  callbacks.chosen = picker_index_selector(CGameUI_Dialog_AreanDeathMatch::ShowLevel);
  callbacks.touched = picker_index_selector(CGameUI_Dialog_AreanDeathMatch::OnCellTouched);
  // The picker takes the left 200 units at full height; BuildLevelPanel starts its column at 210,
  // so a change of this width must be made there too.
  m_pPicker = GameUI_picker::create(false, CCSize(200 * s, area.height), CCSize(180 * s, 80 * s), 1, 0, 0, 0, false,
                                    0, callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setAnchorPoint(CCPoint(0, 0));
    m_pPicker->setPosition(CCPoint(0, 0));
    content->addChild(m_pPicker, 1);
  }
  m_pNextButton = GameUI_customBtn::create(
      GetUITextByKey("GAME_UI_GLOBAL_LAB_NEXT").c_str(), "GameUI_components_normalBtn_0.png",
      "GameUI_components_normalBtn_1.png", this, cccontrol_selector(CGameUI_Dialog_AreanDeathMatch::OnNextButton),
      CCSize(180 * s, 50 * s));
  IUIKit* kit = GetUIKit();
  if (m_pNextButton != nullptr) {
    m_pNextButton->setAnchorPoint(CCPoint(1, 0));
    m_pNextButton->setPosition(CCPoint(area.width - 10 * s, 0));
    content->addChild(m_pNextButton, 2);
    if (kit != nullptr) {
      kit->CreateGamepadKeyIcon(kDeathMatchConfirmKey, m_pNextButton, CCPoint(90 * s, 60 * s), CCPoint(0.5f, 1),
                                CCSize(32 * s, 32 * s), 0, nullptr);
    }
  }
  if (kit != nullptr && m_pTopBar != nullptr) {
    const CCSize bar = m_pTopBar->getContentSize();
    kit->CreateGamepadKeyIcon(9002, m_pTopBar, CCPoint(bar.width / 2, bar.height / 2), CCPoint(0.5f, 0.5f),
                              CCSize(25.6f * s, 25.6f * s), 0, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_MAP");
  }
  BuildLevelPanel(s);
  return true;
}

// Lays out the right column from the top down: picture, name, description box. Needs a content
// layer. At scale 1 with an area of 600 by 400, the width is 380, the picture about 169 high, the
// name starts at about 225 and the box is about 125 high.
void CGameUI_Dialog_AreanDeathMatch::BuildLevelPanel(float s) {
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  const float left = 210 * s;
  // The lower bound keeps the width positive in a narrow area, where the subtraction could go
  // below zero.
  const float width = std::max(area.width - left - 10 * s, 10 * s);
  // Height follows the 180 by 80 shape of the list rows, but is capped at 45 percent of the area
  // so that the texts keep their room.
  const CCSize picture(width, std::min(area.height * 0.45f, width * 80 / 180));
  m_pLevelIcon = PlaceUIPicture(content, "icon", kAnyLevelPicture, picture, CCPoint(0, 1), CCPoint(left, area.height),
                                3);
  const float nameTop = area.height - picture.height - 6 * s;
  m_pLevelNameLabel = CreateUILabel("Level Name", 3, GetUIFontSize(3));
  if (m_pLevelNameLabel != nullptr) {
    m_pLevelNameLabel->setAnchorPoint(CCPoint(0, 1));
    m_pLevelNameLabel->setPosition(CCPoint(left, nameTop));
    content->addChild(m_pLevelNameLabel, 3);
  }
  // The description box sits between the name and the Next button.
  const float boxBottom = 60 * s;
  const float boxHeight = std::max(nameTop - 40 * s - boxBottom, 10 * s);
  if (CCLayerColor* box = CCLayerColor::create(ccc4(0, 0, 0, 100), width, boxHeight)) {
    box->setPosition(CCPoint(left, boxBottom));
    content->addChild(box, 2);
  }
  // The placeholder text stays until ShowLevel finds a description that is not empty.
  m_pLevelDescLabel = CCLabelTTF::create("Level Desc", CCSize(width - 8 * s, boxHeight), kCCTextAlignmentLeft,
                                         kCCVerticalTextAlignmentCenter, GetUIFontName(0), GetUIFontSize(0));
  if (m_pLevelDescLabel != nullptr) {
    m_pLevelDescLabel->setAnchorPoint(CCPoint(0, 0));
    m_pLevelDescLabel->setPosition(CCPoint(left + 4 * s, boxBottom));
    content->addChild(m_pLevelDescLabel, 3);
  }
}

void CGameUI_Dialog_AreanDeathMatch::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  // The protector choice returns here: the list and its shown level stay as they were.
  if (m_bListFilled) return;
  // Never reset, so the list is filled once in the dialog's life; the base class call above still
  // runs on every return.
  m_bListFilled = true;
  FillLevelList();
}

// Index 0 must be the any-level entry, since StartMatch draws from index 1 on. The ids are
// complete before the picker gets its cell count, because BuildCell looks them up by row. The
// closing ShowLevel call fills the panel even when there is no picker.
void CGameUI_Dialog_AreanDeathMatch::FillLevelList() {
  m_vecLevelIds.assign(1, kAnyLevel);
  GetOpenLevels(RecordTables(), *s_pDeathMatchQueries, &m_vecLevelIds, kLevelGroup);
  if (m_pPicker != nullptr) {
    m_pPicker->SetCellCount(static_cast<int>(m_vecLevelIds.size()));
    m_pPicker->ScrollToIndex(0, false);
  }
  ShowLevel(0);
}

void CGameUI_Dialog_AreanDeathMatch::BuildCell(GameUI_picker* picker, extension::CCTableViewCell* cell, int index) {
  if (cell == nullptr || index < 0 || index >= static_cast<int>(m_vecLevelIds.size())) return;
  // Table cells are reused while scrolling, so the previous row's picture and label must go first
  // or they would pile up.
  cell->removeAllChildrenWithCleanup(true);
  const int32_t levelId = m_vecLevelIds[static_cast<size_t>(index)];
  // Without a picker the cell's own size is used.
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  const std::string picture = MakeLevelIconFilename(levelId);
  PlaceUIPicture(cell, "icon", picture.c_str(), size, CCPoint(0.5f, 0.5f), CCPoint(size.width / 2, size.height / 2),
                 3);
  const std::string name = DeathMatchLevelText(levelId, true);
  if (CCLabelTTF* label = CreateUILabel(name.c_str(), 0, GetUIFontSize(0))) {
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(10, 6));
    cell->addChild(label, 5);
  }
}

void CGameUI_Dialog_AreanDeathMatch::OnCellTouched(int index) {
  // The panel is updated at once by the next call and does not wait for the animated scroll to
  // settle.
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, true);
  ShowLevel(index);
}

void CGameUI_Dialog_AreanDeathMatch::ShowLevel(int index) {
  if (index < 0 || index >= static_cast<int>(m_vecLevelIds.size())) return;
  // This id is what StartMatch will play, and it changes even when the level's texts turn out to
  // be empty.
  m_nLevelId = m_vecLevelIds[static_cast<size_t>(index)];
  const std::string name = DeathMatchLevelText(m_nLevelId, true);
  const std::string desc = DeathMatchLevelText(m_nLevelId, false);
  // A missing level row leaves the labels as they were.
  if (m_pLevelNameLabel != nullptr && !name.empty()) m_pLevelNameLabel->setString(name.c_str());
  if (m_pLevelDescLabel != nullptr && !desc.empty()) m_pLevelDescLabel->setString(desc.c_str());
  SwapUIPicture(m_pLevelIcon, "icon", MakeLevelIconFilename(m_nLevelId).c_str());
}

void CGameUI_Dialog_AreanDeathMatch::OnNextButton(CCObject*, unsigned int) { StartMatch(); }

void CGameUI_Dialog_AreanDeathMatch::StartMatch() {
  int32_t level = m_nLevelId;
  // Remembered before the draw overwrites the level, because the room flag further down depends on
  // the original choice.
  const bool anyLevel = level == kAnyLevel;
  const int count = static_cast<int>(m_vecLevelIds.size());
  // With the any-level entry and three levels, count is 4: the bound is 3, the draw is 0 to 2 and
  // the index 1 to 3. The clamp keeps a replaced random source inside the list. With a count below
  // 2 its limits would be reversed, so nothing is drawn.
  if (anyLevel && count >= 2) {
    // Among the listed levels only, never the any-level entry itself.
    const int drawn = std::clamp(DeathMatchDraw()(count - 1), 0, count - 2);
    level = m_vecLevelIds[static_cast<size_t>(1 + drawn)];
  }
  // The room carries the level that is played, the drawn one included.
  g_RoomInfo.Reset();
  g_RoomInfo.m_nOwner = static_cast<int32_t>(GetLocalPSID());
  g_RoomInfo.SetLevelAndPrepare(level);
  // The set and cleared masks share no bits. For example, flags 0x35 become 0x37 with the aim bit
  // and 0x12 after clearing 0x25. The cast is needed because the arithmetic is done in int.
  g_RoomInfo.m_uFlags = static_cast<uint16_t>((g_RoomInfo.m_uFlags | kAimAssistFlag) & ~kClearedFlags);
  g_RoomInfo.SetName(kRoomName);
  g_RoomInfo.SetPassword("");
  g_RoomInfo.m_eGameMode = kGameMode;
  g_RoomInfo.m_eCompetitionMode = kLevelGroup;
  // Records that the level was drawn and not picked, which the level number in the room alone
  // cannot tell.
  if (anyLevel) {
    g_RoomInfo.m_uFlags = static_cast<uint16_t>(g_RoomInfo.m_uFlags | kAnyLevelFlag);
  } else {
    g_RoomInfo.m_uFlags = static_cast<uint16_t>(g_RoomInfo.m_uFlags & ~kAnyLevelFlag);
  }
  // Nothing could be drawn, so there is no level to hand to the protector choice.
  if (level == kAnyLevel) {
    GameLog("Waring: no arena versus level is installed to draw from");
    return;
  }
  if (CCScene* protector = GameUI_Dialog_SelectProtector::scene(level, kGameMode, nullptr)) {
    CCDirector::sharedDirector()->pushScene(protector);
  }
}

// Stops at both ends of the list instead of wrapping: a step of -1 from index 0 stays at 0. Needs
// a picker and a list that is not empty, because an empty one would give the clamp reversed
// limits; OnKeyDown checks both beforehand.
void CGameUI_Dialog_AreanDeathMatch::StepLevel(int delta) {
  const int index = std::clamp(m_pPicker->GetChosenIndex() + delta, 0, static_cast<int>(m_vecLevelIds.size()) - 1);
  m_pPicker->ScrollToIndex(index, true);
  ShowLevel(index);
}

bool CGameUI_Dialog_AreanDeathMatch::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // With fewer than two entries there is nowhere to step, so the step keys go on to the base
  // dialog.
  const bool canStep = m_pPicker != nullptr && m_vecLevelIds.size() >= 2;
  if ((code == 9002 || code == 9006) && canStep) {
    PlayUISound(kDeathMatchClick);
    StepLevel(code == 9002 ? -1 : 1);
    return true;
  }
  if (code == kDeathMatchConfirmKey || code == kDeathMatchStartKey) {
    PlayUISound(kDeathMatchClick);
    StartMatch();
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
