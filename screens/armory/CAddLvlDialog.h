#pragma once
// The base of the gun and armour level-up dialogs: one object raised by a
// level with up to five material pieces of the same kind. It keeps the five
// slots the material pickers write into, the game-controller focus over the
// cells, the common part of the preview (experience, skills passed on,
// cost), the checks before "prop/upgrade_ex" is sent, what the result
// texts need of pieces the reply takes away, the reply's handling (an error
// box for any code of 1 or more; results, the analytics line and empty
// slots for code 0), the result toasts one per second and the way back to
// the store. The object is fixed for the dialog's life. Main thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameSystem/src/records/functions/SInheritableSkill.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "screens/armory/CAddLvlResults.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
namespace Engine {
class IRandomSource;
}
class CAddLvlMaterialCell;
class CGameHttp_prop_addlvl;
class GameUI_customBtn;
class GameUI_imgBtn;
struct SWebSaveEquipBaseInfo;

class CAddLvlDialog : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kMaterialCount = 5;

  // Where the previews' rolls draw from (not owned); null: the engine's.
  static void SetRandomSource(Engine::IRandomSource* source);

  ~CAddLvlDialog() override;
  // The base's, the title, the kind's content, the level-up button.
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // The refusals (no material, no object, the object at my level), the
  // coins checked, then the request filled from the preview and sent.
  void OnLevelUp(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  // Back to the store that opened the dialog, else the store in its place.
  void OnChooseObject(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnSelectFocusedResource();
  void RefreshResourceFocus();
  void OnAddLvlReply(cocos2d::CCObject* sender);
  // Draws the object, its preview and the cells again.
  virtual void RefreshObject() = 0;

  int32_t GetObjectId() const { return m_nObject; }
  bool IsReturnToCaller() const { return m_bReturnToCaller; }
  int32_t GetMaterial(int slot) const { return InRange(slot) ? m_anSlots[slot] : 0; }
  // The slot the picker writes into; null out of range.
  int32_t* GetSlot(int slot) { return InRange(slot) ? &m_anSlots[slot] : nullptr; }
  int GetFocus() const { return m_nFocus; }
  int32_t GetExperience() const { return m_nExperience; }
  int32_t GetCost() const { return m_nCost; }
  int32_t GetLevelReached() const { return m_nLevelReached; }
  const std::map<int32_t, SInheritableSkill>& GetSkills() const { return m_Skills; }
  const std::string& GetResultText(int index) const { return m_Results.Get(index); }
  cocos2d::CCLabelTTF* GetCostLabel() { return m_pCostLabel; }
  cocos2d::CCLabelTTF* GetChooseHintLabel() { return m_pChooseHint; }
  GameUI_imgBtn* GetChooseButton() { return m_pChooseButton; }
  GameUI_customBtn* GetLevelUpButton() { return m_pLevelUpButton; }

 protected:
  // The reply event observed, the store the choose button leads to and the
  // tag of the reply's error box.
  CAddLvlDialog(const char* replyEvent, const char* storeScreen, int errorBoxTag)
      : m_szReplyEvent(replyEvent), m_szStoreScreen(storeScreen), m_nErrorBoxTag(errorBoxTag) {}
  static bool InRange(int slot) { return slot >= 0 && slot < kMaterialCount; }
  static Engine::IRandomSource* RandomSource();
  // A scene holding the dialog on the object under the tag; the scene
  // alone without a dialog, null when no scene can be made.
  static cocos2d::CCScene* SceneFor(CAddLvlDialog* dialog, int tag, int32_t object, bool returnToCaller);

  virtual const char* TitleKey() const = 0;
  // The cells, the object's view and the choose button, in the root.
  virtual void BuildContent(cocos2d::CCNode* root, float s) = 0;

  // My piece of the dialog's kind with the id, or null.
  virtual const SWebSaveEquipBaseInfo* FindPiece(int32_t userPropId) const = 0;
  // The rolled steps and the refund of the preview into the request.
  virtual void FillOutcome(CGameHttp_prop_addlvl* request) = 0;
  // The result lines of the steps the server drew for the object (after
  // the reply), and anything the kind adds to the results.
  virtual std::vector<std::string> StepLines(const SWebSaveEquipBaseInfo& object) const = 0;
  virtual void AddResults(CAddLvlResults* results) const { (void)results; }

  // The button behind the object's picture, the choose hint on it.
  void BuildChooseButton(cocos2d::CCNode* root, const cocos2d::CCPoint& at, const cocos2d::CCSize& size, int z,
                         float s);
  // The preview's figures of both kinds cleared; what the object and the
  // materials give: experience, skills, cost and the level reached.
  void ClearCommonPreview();
  void ComputeCommonPreview(const SWebSaveEquipBaseInfo& object);
  const int32_t* Slots() const { return m_anSlots; }
  std::vector<int32_t> SlotList() const { return std::vector<int32_t>(m_anSlots, m_anSlots + kMaterialCount); }

  int32_t m_nObject = 0;
  bool m_bReturnToCaller = false;
  CAddLvlMaterialCell* m_apCells[kMaterialCount] = {};
  cocos2d::CCLabelTTF* m_pCostLabel = nullptr;
  cocos2d::CCLabelTTF* m_pChooseHint = nullptr;
  GameUI_imgBtn* m_pChooseButton = nullptr;
  GameUI_customBtn* m_pLevelUpButton = nullptr;

 private:
  void BuildLevelUpButton(cocos2d::CCNode* root, float s);
  void RememberSent(const SWebSaveEquipBaseInfo* object);
  void ShowResults(const SWebSaveEquipBaseInfo* object);

  const char* m_szReplyEvent;
  const char* m_szStoreScreen;
  int m_nErrorBoxTag;
  int32_t m_anSlots[kMaterialCount] = {0, 0, 0, 0, 0};
  int m_nFocus = 0;
  int32_t m_nExperience = 0;
  std::map<int32_t, SInheritableSkill> m_Skills;
  int32_t m_nCost = 0;
  int32_t m_nLevelReached = 0;
  CAddLvlResults m_Results;
  bool m_bObserving = false;
  // A level-up of this dialog is on its way, with what was known before
  // sending: the object's skill types and merchandise, the materials'
  // merchandise ids, the skills and cost asked for.
  bool m_bAwaiting = false;
  std::set<int32_t> m_SentOwnSkills;
  std::map<int32_t, SInheritableSkill> m_SentSkills;
  int32_t m_anSentMerchandise[kMaterialCount] = {0, 0, 0, 0, 0};
  int32_t m_nSentObjectMerchandise = 0;
  int32_t m_nSentCost = 0;
};
