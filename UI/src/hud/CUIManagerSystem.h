#pragma once
// The battle HUD's registry: owns the engine 2D layer every HUD element
// draws on, creates elements by name (one constructor slot per name of the
// element table, filled by whoever builds the class), keeps them by name and
// in creation order, applies the HUD-wide visibility rules each frame, steps
// and draws them, and holds the HUD mode (play or layout customisation).
//
// Each update the stance button follows its option switch, the sight shows
// with the iron-sight switch or while the local player holds a sniper or
// scoped gun, and a level's movement lock hides the move stick and the
// sprint button.
//
// Element names match without regard to ASCII case. A name whose slot is
// still empty creates nothing and is logged once. An element whose layout
// does not load stays in the list (stepped, drawn, without keys) but is not
// found by name.
//
// One instance at a time (CSingleton), living with its battle state. Main
// thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/functions/SBloodSoakRequest.h"

namespace Engine {
class CUIManager;
}
class CBaseUI;

class CUIManagerSystem : public CSingleton<CUIManagerSystem> {
 public:
  enum { kModeNormal = 0, kModeCustomise = 1 };
  static constexpr int kElementCount = 29;
  // The element names, in the order they are compared.
  static const char* const kElementNames[kElementCount];
  // The hash of "Global_UI_Manager": the id of the HUD's engine layer.
  static const uint32_t kUIManagerId;
  // The radar element's indicator key, which level scripts ask about.
  static constexpr const char* kRadarKeyName = "RadMapUI_Indicate_btn";

  using Constructor = CBaseUI* (*)();
  // The slot of the table's name (case as in the table); false for a name
  // outside the table. A null constructor empties the slot.
  static bool SetConstructor(const char* name, Constructor constructor);
  static Constructor GetConstructor(const char* name);

  // Creates the engine layer.
  CUIManagerSystem();
  // Destroys every element, then the engine layer.
  virtual ~CUIManagerSystem();
  CUIManagerSystem(const CUIManagerSystem&) = delete;
  CUIManagerSystem& operator=(const CUIManagerSystem&) = delete;

  // 1 when an element was made; 0 for null, a name registered already, a
  // name outside the table or an empty slot.
  virtual int CreateUI(const char* name);
  virtual void Update(float step);
  // Nothing while the HUD is hidden ("b_HideAllUI"); else the layer with
  // the pass group `renderId`, then "Font", then every visible element.
  virtual void Draw(uint32_t renderId, float time);
  virtual void TriggerAll();

  CBaseUI* FindUI(const char* name) const;
  int LoadAllLayouts(int left, int applyCustom);
  void StoreAllCustomPositions(int left);
  // SetDefaultFont on every registered element (nothing for no font).
  void ApplyHudFont(const char* fontName);
  void ShowUI(const char* name, int on);
  void SetUIScriptValue(const char* name, int32_t value, int32_t second);
  // The released flag of the radar's indicator key for "RadMapUI", else 0.
  int IsRadarKeyReleased(const char* name) const;
  Engine::CUIManager* GetUIManager() const;

  int GetMode() const { return m_nMode; }
  void SetMode(int mode) { m_nMode = mode; }
  int GetLeftHanded() const { return m_bLeftHanded; }

  // Called by a loaded element: its name joins the map unless taken.
  void Register(CBaseUI* element);
  const std::vector<std::unique_ptr<CBaseUI>>& GetElements() const { return m_Elements; }

  // Monsters' deaths for the screen effect element, which empties the list
  // each step. Without that element nobody empties it, so it is bounded:
  // requests beyond kMaxBloodSoakRequests are dropped.
  static constexpr size_t kMaxBloodSoakRequests = 64;
  void AddBloodSoakRequest(const SBloodSoakRequest& request);
  std::vector<SBloodSoakRequest>& GetBloodSoakRequests() { return m_BloodSoakRequests; }

 private:
  std::map<uint32_t, CBaseUI*> m_NameMap;
  std::vector<std::unique_ptr<CBaseUI>> m_Elements;
  int32_t m_nMode = kModeNormal;
  int32_t m_bLeftHanded = 0;
  std::vector<SBloodSoakRequest> m_BloodSoakRequests;
};
