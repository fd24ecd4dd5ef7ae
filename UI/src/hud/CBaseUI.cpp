/*
 * Common base of the HUD elements: it loads an element's layout, places it on the screen and ties
 * its touch keys to the virtual input. The element's current position is shared by everything
 * here, since key rectangles are computed from it and copied into the virtual input. Whatever
 * moves the element must therefore call RelocateKeys afterwards. Loading runs in a fixed order,
 * from releasing the old layout through scaling and placing to building keys and registering with
 * the HUD registry. Without a virtual input the elements still work, but their keys read as
 * untouched.
 */
#include "UI/src/hud/CBaseUI.h"

#include <algorithm>
#include <cstring>

#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CVirtualInput.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"

namespace {

CVirtualInput* Input() { return CVirtualInput::GetSingleton(); }

}  // namespace

CBaseUI::CBaseUI() = default;

CBaseUI::~CBaseUI() {
  // A key left behind would keep taking touches for an element that is gone.
  if (CVirtualInput* input = Input()) {
    // m_RegisteredKeys is not emptied by ClearKeys, so keys of layouts loaded earlier are removed
    // as well.
    for (const std::string& name : m_RegisteredKeys) input->RemoveKey(name.c_str());
  }
  ClearKeys();
}

void CBaseUI::Step(float step) {
  if (!m_bVisible) return;
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  // Without a registry the element behaves as in normal play. In any other mode than these two
  // only the base interface is updated.
  const int mode = registry != nullptr ? registry->GetMode() : CUIManagerSystem::kModeNormal;
  if (mode == CUIManagerSystem::kModeNormal) {
    UpdateNormal(step);
  } else if (mode == CUIManagerSystem::kModeCustomise) {
    UpdateCustomise(step);
  }
  CUserInterface::Update(step);
}

void CBaseUI::Draw(uint32_t, float) {}

void CBaseUI::ClearKeys() { m_Keys.clear(); }

void CBaseUI::KeyRect(const SBaseUIKey& key, int32_t* rect) const {
  const SUIControl* control = GetControl(key.m_uNameHash);
  int32_t x = control != nullptr ? control->m_nX : 0;
  int32_t y = control != nullptr ? control->m_nY : 0;
  if (!key.m_bAbsolute) {
    x += m_nCurrentX;
    y += m_nCurrentY;
  }
  // Even entries are x edges and odd ones y edges. A control at (10, 20) in an element at (100,
  // 50) with the active area -5, -5, 5, 5 gives 105, 65, 115, 75. An unknown control gives an
  // empty rectangle.
  for (int i = 0; i < 4; ++i) rect[i] = (control != nullptr ? control->m_ActiveArea[i] : 0) + (i % 2 == 0 ? x : y);
}

void CBaseUI::AddKey(const char* name, const char* statusName, int absolute) {
  if (name == nullptr) return;
  const uint32_t hash = Engine::HashName(name);
  // A name added twice keeps its first key, which is why a reload has to clear the keys before
  // BuildKeys.
  if (m_Keys.count(hash) != 0) return;
  if (statusName != nullptr) SetControlStatus(hash, Engine::HashName(statusName));
  SetControlActive(hash, 1);
  SetControlShown(hash, 1);
  SBaseUIKey key;
  key.m_uNameHash = hash;
  key.m_bAbsolute = absolute;
  key.m_sName.assign(name, std::min(std::strlen(name), CVirtualInput::kMaxNameLength));
  int32_t rect[4];
  KeyRect(key, rect);
  key.m_nLeft = rect[0];
  key.m_nTop = rect[1];
  key.m_nRight = rect[2];
  key.m_nBottom = rect[3];
  if (CVirtualInput* input = Input()) input->AddKey(name, rect[0], rect[1], rect[2], rect[3]);
  m_RegisteredKeys.insert(key.m_sName);
  m_Keys[hash] = std::move(key);
}

void CBaseUI::RelocateKeys() {
  CVirtualInput* input = Input();
  for (auto& entry : m_Keys) {
    SBaseUIKey& key = entry.second;
    int32_t rect[4];
    KeyRect(key, rect);
    key.m_nLeft = rect[0];
    key.m_nTop = rect[1];
    key.m_nRight = rect[2];
    key.m_nBottom = rect[3];
    // The virtual input holds its own copy of the rectangle; without this, touches would still be
    // matched against the old place.
    if (input != nullptr) input->SetKeyRect(key.m_uNameHash, rect[0], rect[1], rect[2], rect[3]);
  }
}

void CBaseUI::SetKeyEnabled(uint32_t keyHash, int on) {
  if (CVirtualInput* input = Input()) input->SetKeyEnabled(keyHash, on);
  SetControlActive(keyHash, on);
  SetControlShown(keyHash, on);
}

void CBaseUI::SetVisible(int on) {
  // Goes over every control of the layout, not only the keys, so showing the element also switches
  // on controls that had been hidden one by one.
  for (const auto& entry : GetControls()) SetKeyEnabled(entry.first, on);
  m_bVisible = on;
  if (!on && GetDefaultFont() != nullptr) GetDefaultFont()->ClearText();
}

void CBaseUI::SetButtonsEnabled(bool on) {
  for (const auto& entry : m_Keys) {
    // Only touch handling changes; unlike SetKeyEnabled, the controls stay shown as they are.
    if (CVirtualInput* input = Input()) input->SetKeyEnabled(entry.first, on ? 1 : 0);
  }
}

void CBaseUI::GetScreenPosition(float* x, float* y) {
  *x = static_cast<float>(m_nCurrentX);
  *y = static_cast<float>(m_nCurrentY);
}

bool CBaseUI::GetScreenSize(float* width, float* height) {
  // Without a layout the element has no size to tell.
  if (GetWidth() <= 0 || GetHeight() <= 0) return false;
  *width = static_cast<float>(GetWidth());
  *height = static_cast<float>(GetHeight());
  return true;
}

// Moves the element by the touch's movement while the key is held: a move of (3, -2) shifts the
// current position by the same amount, and the keys follow.
void CBaseUI::DragByKey(uint32_t keyHash) {
  if (!IsKeyHeld(keyHash)) return;
  int32_t dx = 0;
  int32_t dy = 0;
  GetKeyMove(keyHash, &dx, &dy);
  m_nCurrentX += dx;
  m_nCurrentY += dy;
  RelocateKeys();
}

int CBaseUI::LoadLayout(int left, int applyCustom) {
  CGameSystem* system = ActiveGameSystem();
  const SDevParams* device = system != nullptr ? system->GetDevParams() : nullptr;
  if (device == nullptr) return 0;
  SLayoutSource source;
  source.m_pPackage = system->GetResourcePackage();
  // Inside a package the file name is used as it stands; on disk it is prefixed with the UI path.
  source.m_sFile = source.m_pPackage != nullptr ? device->xmlFile : std::string(system->GetUIPath()) + device->xmlFile;
  source.m_fSizeScale = device->sizeScale;
  source.m_fSpriteScale = device->spriteScale;
  source.m_fFontScale = device->fontScale;
  source.m_nScreenWidth = system->GetScreenWidth();
  source.m_nScreenHeight = system->GetScreenHeight();
  const char* font = system->GetSmallFontName(system->GetLanguageCode());
  source.m_sFont = font != nullptr ? font : "";
  return LoadLayoutFrom(source, left, applyCustom);
}

int CBaseUI::LoadLayoutFrom(const SLayoutSource& source, int left, int applyCustom) {
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  if (registry == nullptr) return 0;
  // The old layout is gone from here on, so a failed load leaves the element without one.
  ReleaseResources();
  ClearKeys();
  // The device records carry no sprite suffix: every device shares the
  // sprites.
  SetSpriteSuffix("");
  SetScreenSize(source.m_nScreenWidth, source.m_nScreenHeight);
  const int loaded = source.m_pPackage != nullptr
                         ? LoadFromZip(source.m_pPackage, source.m_sFile.c_str(), GetName())
                         : LoadFromFile(source.m_sFile.c_str(), GetName());
  if (!loaded) return 0;
  Scale(source.m_fSizeScale, source.m_fSpriteScale, source.m_fFontScale);
  // The stored offset has to be in place before PlaceByAlignment uses it, and the position has to
  // be final before BuildKeys, because AddKey computes its rectangles from it.
  if (applyCustom) ApplyCustomPosition(left);
  PlaceByAlignment(left);
  BuildKeys();
  registry->Register(this);
  if (!source.m_sFont.empty()) SetDefaultFont(source.m_sFont.c_str());
  return 1;
}

void CBaseUI::StoreCustomPosition(int left) {
  CSaveFileSystem* saves = CSaveFileSystem::GetSingleton();
  if (!IsCustomisable() || saves == nullptr) return;
  const int32_t px = m_nCurrentX;
  const int32_t py = m_nCurrentY;
  // Moves the element to where its present offset puts it, to measure how far it was dragged. With
  // an offset of 10, an aligned x of 110 and a dragged x of 140, the saved offset is 10 + 140 -
  // 110 = 40. The dragged position is put back afterwards.
  PlaceByAlignment(left);
  const int32_t baseX = left ? m_nLeftX : m_nX;
  const int32_t baseY = left ? m_nLeftY : m_nY;
  saves->SetUIPosition(GetName(), baseX + px - m_nCurrentX, baseY + py - m_nCurrentY, left);
  m_nCurrentX = px;
  m_nCurrentY = py;
}

void CBaseUI::ApplyCustomPosition(int left) {
  CSaveFileSystem* saves = CSaveFileSystem::GetSingleton();
  if (!IsCustomisable() || saves == nullptr) return;
  // Replaces only the offset for the given hand; the current position does not change until
  // PlaceByAlignment runs.
  if (const CSaveFileSystem::SUIPosition* stored = saves->GetUIPosition(GetName(), left)) {
    (left ? m_nLeftX : m_nX) = stored->m_nX;
    (left ? m_nLeftY : m_nY) = stored->m_nY;
  }
  RelocateKeys();
}

int CBaseUI::IsKeyPressed(uint32_t keyHash) const {
  const CVirtualInput* input = Input();
  return input != nullptr ? input->IsPressed(keyHash) : 0;
}

int CBaseUI::IsKeyHeld(uint32_t keyHash) const {
  const CVirtualInput* input = Input();
  return input != nullptr ? input->IsHeld(keyHash) : 0;
}

int CBaseUI::IsKeyDown(uint32_t keyHash) const { return IsKeyPressed(keyHash) || IsKeyHeld(keyHash) ? 1 : 0; }

int CBaseUI::IsKeyReleased(uint32_t keyHash) const {
  const CVirtualInput* input = Input();
  return input != nullptr ? input->IsReleased(keyHash) : 0;
}

int CBaseUI::IsKeyClicked(uint32_t keyHash) const {
  const CVirtualInput* input = Input();
  return input != nullptr ? input->IsClicked(keyHash) : 0;
}

// The outputs are zeroed first, so callers get no movement when there is no virtual input. The two
// getters below do the same.
void CBaseUI::GetKeyMove(uint32_t keyHash, int32_t* x, int32_t* y) const {
  *x = *y = 0;
  if (const CVirtualInput* input = Input()) input->GetTouchMove(keyHash, x, y);
}

void CBaseUI::GetKeyDrag(uint32_t keyHash, int32_t* x, int32_t* y) const {
  *x = *y = 0;
  if (const CVirtualInput* input = Input()) input->GetTouchDrag(keyHash, x, y);
}

void CBaseUI::GetKeyTouchPosition(uint32_t keyHash, int32_t* x, int32_t* y) const {
  *x = *y = 0;
  if (const CVirtualInput* input = Input()) input->GetTouchPosition(keyHash, x, y);
}

// Switches the control off under its old status before the new one is set. With `on` 0 it ends
// hidden but already carries the new status. The virtual input's key is not touched, unlike in
// SetKeyEnabled.
void CBaseUI::ShowControlStatus(uint32_t controlHash, uint32_t statusHash, int on) {
  SetControlActive(controlHash, 0);
  SetControlShown(controlHash, 0);
  SetControlStatus(controlHash, statusHash);
  SetControlActive(controlHash, on);
  SetControlShown(controlHash, on);
}

void CBaseUI::ShowHandedStatus(uint32_t controlHash, int on) {
  static const uint32_t kLeft = Engine::HashName("left");
  static const uint32_t kRight = Engine::HashName("right");
  // The hashes are computed once, but the option is read on each call, so a change of hand shows
  // at the next call.
  ShowControlStatus(controlHash, g_GameOption.IsLefty() ? kLeft : kRight, on);
}

// The position within the layout, without the element's current position; 0, 0 for an unknown
// control.
void CBaseUI::GetControlPosition(uint32_t controlHash, int32_t* x, int32_t* y) const {
  const SUIControl* control = GetControl(controlHash);
  *x = control != nullptr ? control->m_nX : 0;
  *y = control != nullptr ? control->m_nY : 0;
}

void CBaseUI::GetControlRect(uint32_t controlHash, int32_t* rect) const {
  // KeyRect reads only the hash and the absolute flag, so a temporary key is enough and the
  // control need not be a registered key.
  SBaseUIKey key;
  key.m_uNameHash = controlHash;
  KeyRect(key, rect);
}
