#pragma once
// The base of every battle-HUD element: the layout object of the element's
// scene, virtual touch keys registered in CVirtualInput under the names of
// its layout controls, the two HUD modes (play and layout customisation),
// visibility, loading the scene from the running device's layout file, and
// the player's own positions per element name for either hand.
//
// A key's rectangle is its control's active area moved by the control's
// position and, unless absolute, by the element's current position. Keys
// are removed from the virtual input when the element goes; a reload keeps
// them (ClearKeys) and gives them their new rectangles.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "GameSystem/src/system/hooks/IHudElement.h"
#include "UI/src/hud/CUserInterface.h"

class CBaseUI : public CUserInterface, public IHudElement {
 public:
  struct SBaseUIKey {
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nRight = 0;
    int32_t m_nBottom = 0;
    uint32_t m_uNameHash = 0;
    int32_t m_bAbsolute = 0;
    std::string m_sName;
  };

  CBaseUI();
  // Removes the element's keys from the virtual input.
  ~CBaseUI() override;

  // Nothing while hidden; else the mode's update, then the layout's.
  void Step(float step) override;
  // The HUD layer is drawn by the registry; elements drawing more override.
  void Draw(uint32_t renderId, float time) override;
  // The element's fixed name: its scene, registry and key-owner name.
  virtual const char* GetName() const = 0;
  virtual void BuildKeys() {}
  virtual void UpdateNormal(float) {}
  virtual void UpdateCustomise(float) {}
  // While the key is held, the element follows the touch.
  virtual void DragByKey(uint32_t keyHash);
  virtual void OnTrigger() {}
  // Forgets the keys; they stay registered in the virtual input.
  virtual void ClearKeys();
  virtual void AddKey(const char* name, const char* statusName, int absolute);
  virtual void SetKeyEnabled(uint32_t keyHash, int on);
  virtual void SetVisible(int on);
  // 1 when the scene loaded from the device's layout file (from the game
  // system's open package, else its UI folder) and was placed; 0 without
  // device parameters, registry or layout.
  virtual int LoadLayout(int left, int applyCustom);
  // Where and how LoadLayout reads the scene.
  struct SLayoutSource {
    ZZIP_DIR* m_pPackage = nullptr;  // when open, the file is its entry
    std::string m_sFile;             // the device's "xmlFile" (with the folder when no package)
    float m_fSizeScale = 1.0f;
    float m_fSpriteScale = 1.0f;
    float m_fFontScale = 1.0f;
    int32_t m_nScreenWidth = 0;
    int32_t m_nScreenHeight = 0;
    std::string m_sFont;  // the language's HUD font, or empty
  };
  int LoadLayoutFrom(const SLayoutSource& source, int left, int applyCustom);
  virtual void StoreCustomPosition(int left);
  virtual void ApplyCustomPosition(int left);
  virtual void SetScriptValue(int32_t value) { m_nScriptValue = value; }
  // The user may move the element.
  virtual int IsCustomisable() const { return 0; }

  // IHudElement.
  void SetButtonsVisible(bool visible) override { SetVisible(visible ? 1 : 0); }
  void GetScreenPosition(float* x, float* y) override;
  // The layout's width and height of the element; false before a layout
  // gave it a size.
  bool GetScreenSize(float* width, float* height) override;
  void SetButtonsEnabled(bool on) override;

  int IsVisible() const { return m_bVisible; }
  int32_t GetScriptValue() const { return m_nScriptValue; }
  const std::map<uint32_t, SBaseUIKey>& GetKeys() const { return m_Keys; }

  int IsKeyPressed(uint32_t keyHash) const;
  int IsKeyHeld(uint32_t keyHash) const;
  int IsKeyDown(uint32_t keyHash) const;
  int IsKeyReleased(uint32_t keyHash) const;
  int IsKeyClicked(uint32_t keyHash) const;
  void GetKeyMove(uint32_t keyHash, int32_t* x, int32_t* y) const;
  void GetKeyDrag(uint32_t keyHash, int32_t* x, int32_t* y) const;
  void GetKeyTouchPosition(uint32_t keyHash, int32_t* x, int32_t* y) const;
  void ShowControlStatus(uint32_t controlHash, uint32_t statusHash, int on);
  // The control in the "left" status with the left-handed option, else
  // "right" (buttons whose picture follows the hand).
  void ShowHandedStatus(uint32_t controlHash, int on);
  void GetControlPosition(uint32_t controlHash, int32_t* x, int32_t* y) const;
  void GetControlRect(uint32_t controlHash, int32_t* rect) const;
  void RelocateKeys();

 private:
  // The key's rectangle from its control now.
  void KeyRect(const SBaseUIKey& key, int32_t* rect) const;

  std::map<uint32_t, SBaseUIKey> m_Keys;
  // Every key name this element registered, also those a reload forgot.
  std::set<std::string> m_RegisteredKeys;
  int32_t m_bVisible = 1;
  int32_t m_nScriptValue = 0;
};
