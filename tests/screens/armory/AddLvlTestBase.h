#pragma once
// What the gun and armour level-up tests share: the dialog's draws held at
// one number, its picker's registry name taken by the test's builder, the
// guide and the first hint passed, the formula constants put back, the body
// the request would send, and the dialog opened by its registry name with
// its slots filled, its toasts and boxes read back.
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "net/wire/CWireWriter.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/stores/StoreScreens.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace addlvl_test {

// The dialog's draws: always the same number.
class CFixedDraws : public Engine::IRandomSource {
 public:
  int32_t Next() override { return value; }
  int32_t value = 0;
};

// The body the request would send now.
class CRequestBody : public CGameHttp_prop_addlvl {
 public:
  static std::string Of(CGameHttp_prop_addlvl* request) {
    CWireWriter fields;
    (request->*(&CRequestBody::FillFields))(fields);
    return fields.ToJson();
  }
};

template <class Dialog>
class AddLvlTestBase : public armory_test::ArmoryServerTest {
 protected:
  using Texts = std::vector<std::pair<const char*, const char*>>;

  // The frame of the cells in its colour, the picker's name to `picker`,
  // the result texts both dialogs show and the test's own texts.
  void SetUpDialog(const char* pickerName, ScreenBuilder picker, const unsigned char* frame, const Texts& texts) {
    m_szPicker = pickerName;
    WriteSolid("GameUI_frame_armory.png", frame);
    m_KeptConstants = g_FormulaConstants;
    CLobbyMenuNeighbours::Install();
    RegisterArmoryScreens();
    RegisterStoreScreens();
    RegisterScreenBuilder(pickerName, picker);
    Dialog::SetRandomSource(&m_Draws);
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(GameUI_freshGuide::kLastStep);
    m_nKeptHint = g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreUpgrade];
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreUpgrade] = 1;
    const Texts shared = {{"GAME_UI_ADDLVL_RESULT_TO_LVL", "Level %d"},
                          {"GAME_UI_ADDLVL_RESULT_GAIN_EXP", "Exp %d"},
                          {"GAME_UI_ADDLVL_RESULT_SKILL_ENHANCE", "Stronger"},
                          {"GAME_UI_ADDLVL_RESULT_GAIN_SKIL", "New skill"},
                          {"GAME_UI_ADDLVL_AFTER_UPGARDE_DESC", "Chance %d"}};
    for (const Texts* list : {&shared, &texts}) {
      for (const auto& [key, text] : *list) m_kit->texts[key] = text;
    }
  }
  void TearDown() override {
    Dialog::SetRandomSource(nullptr);
    if (m_szPicker != nullptr) RegisterScreenBuilder(m_szPicker, nullptr);
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_StoreUpgrade] = m_nKeptHint;
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
    ArmoryServerTest::TearDown();
    SetMenuNeighbours(nullptr);
    g_FormulaConstants = m_KeptConstants;
  }

  // The dialog pushed by its registry name and entered.
  Dialog* Open(const char* name, int32_t object, int fromStore) {
    SScreenArgs args;
    args.values[0] = object;
    args.values[1] = fromStore;
    cocos2d::CCScene* scene = BuildScreen(name, args);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    Run(0.1);
    return RunningLayer<Dialog>();
  }
  // The slots as the picker leaves them, the preview drawn again.
  static void Choose(Dialog* dialog, const std::vector<int32_t>& ids) {
    for (int i = 0; i < Dialog::kMaterialCount; ++i) {
      *dialog->GetSlot(i) = i < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(i)] : 0;
    }
    dialog->RefreshObject();
  }
  static std::string Text(cocos2d::CCLabelTTF* label) { return label != nullptr ? label->getString() : "<none>"; }
  // The toasts on the dialog, oldest first: text and colour.
  static std::vector<std::pair<std::string, cocos2d::ccColor3B>> Toasts(Dialog* dialog) {
    std::vector<CGameUI_popMessage*> found;
    shell_test::CollectOfKind(dialog, &found);
    std::vector<std::pair<std::string, cocos2d::ccColor3B>> toasts;
    for (CGameUI_popMessage* toast : found) {
      toasts.emplace_back(Text(toast->GetTextLabel()), toast->GetTextLabel()->getColor());
    }
    return toasts;
  }
  static CGameUI_messagebox* Box(Dialog* dialog) {
    std::vector<CGameUI_messagebox*> boxes;
    shell_test::CollectOfKind(dialog, &boxes);
    return boxes.empty() ? nullptr : boxes.back();
  }

  CFixedDraws m_Draws;
  SFormulaConstants m_KeptConstants;
  int32_t m_nKeptHint = 0;
  const char* m_szPicker = nullptr;
};

}  // namespace addlvl_test
