/*
 * Loads one named scene of a UI layout from XML and keeps it as controls, each with statuses that
 * hold text and sprite elements. ReadScene turns the tags into AddControl, AddStatus and
 * AddElement calls, in that order, since each needs its parent; the fonts and sprites themselves
 * are entities of an engine layer found by id. PlaceByAlignment sets the current position, and
 * Update adds that to the control and element offsets and passes text, depth and animation to the
 * entities. ReleaseResources must destroy the entities before Reset forgets them.
 */
#include "UI/src/hud/CUserInterface.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/core/VoXmlText.h"
#include "VoEngine/src/ui/VoUIEntity.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"

namespace {

// Entity names never repeat within the process.
int g_nFontCounter = 0;
int g_nSpriteCounter = 0;

constexpr float kMinSpriteScale = 0.0001f;

// The attribute of the name, without regard to case; null when absent.
const char* Attribute(const TiXmlElement* element, const char* name) {
  for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
    if (Engine::StrCaseCmp(a->Name(), name) == 0) return a->Value();
  }
  return nullptr;
}

std::string Text(const TiXmlElement* element, const char* name) {
  const char* value = Attribute(element, name);
  return value != nullptr ? value : "";
}

uint32_t NameHash(const TiXmlElement* element, const char* name) {
  return Engine::HashName(Attribute(element, name));
}

// Layout numbers are points and flags: anything beyond this is clamped, so
// sums of positions and screen sizes stay far inside 32 bits.
constexpr long long kMaxLayoutNumber = 1 << 24;

// One integer from *cursor, clamped; 0 when none starts there.
int32_t NextInt(const char** cursor) {
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(*cursor, &end, 10);
  // *cursor stays where it is, so each later read of the list fails at the same place: "10 20 x
  // 30" gives 10, 20, 0, 0.
  if (end == *cursor) return 0;
  *cursor = end;
  if (value > kMaxLayoutNumber) return static_cast<int32_t>(kMaxLayoutNumber);
  if (value < -kMaxLayoutNumber) return static_cast<int32_t>(-kMaxLayoutNumber);
  return static_cast<int32_t>(value);
}

float NextFloat(const char** cursor) {
  char* end = nullptr;
  const float value = std::strtof(*cursor, &end);
  if (end == *cursor) return 0.0f;
  *cursor = end;
  // Text such as "inf" is read as a number and the cursor has moved past it, so only this entry
  // becomes 0: "1 inf 2" gives 1, 0, 2.
  return std::isfinite(value) ? value : 0.0f;
}

// `count` numbers of the list; the missing ones 0. Parsing stops at the
// first item that is not a number.
void IntList(const TiXmlElement* element, const char* name, int32_t* out, int count) {
  const char* cursor = Attribute(element, name);
  for (int i = 0; i < count; ++i) out[i] = cursor != nullptr ? NextInt(&cursor) : 0;
}

void FloatList(const TiXmlElement* element, const char* name, float* out, int count) {
  const char* cursor = Attribute(element, name);
  for (int i = 0; i < count; ++i) out[i] = cursor != nullptr ? NextFloat(&cursor) : 0.0f;
}

int32_t Int(const TiXmlElement* element, const char* name) {
  int32_t value = 0;
  IntList(element, name, &value, 1);
  return value;
}

float Float(const TiXmlElement* element, const char* name) {
  float value = 0.0f;
  FloatList(element, name, &value, 1);
  return value;
}

bool Named(const TiXmlElement* element, const char* name) { return Engine::StrCaseCmp(element->Value(), name) == 0; }

// To the nearest integer, halves away from zero: adding 0.5 and truncating
// would move every negative coordinate by one even at scale 1.
int32_t Scaled(int32_t value, float scale) {
  const double scaled = std::round(static_cast<double>(value) * scale);
  // The tests are negated so that a NaN, for which each comparison is false, also returns here and
  // never reaches the cast. A value of -3 at scale 0.5 gives -1.5 and so -2.
  if (!(scaled < static_cast<double>(INT32_MAX))) return INT32_MAX;
  if (!(scaled > static_cast<double>(INT32_MIN))) return INT32_MIN;
  return static_cast<int32_t>(scaled);
}

// An absent scale attribute reads as 0, which would shrink the sprite to nothing; anything below
// the minimum, negative values included, becomes 1.
float ClampSpriteScale(float scale) { return scale < kMinSpriteScale ? 1.0f : scale; }

}  // namespace

CUserInterface::CUserInterface() = default;

CUserInterface::~CUserInterface() { CUserInterface::ReleaseResources(); }

void CUserInterface::SetParent(int32_t uiManagerId) { m_nUIManagerId = uiManagerId; }

Engine::CUIManager* CUserInterface::Manager() const {
  Engine::CUISystem* ui = Engine::GetEngine()->GetUISystem();
  return ui != nullptr ? ui->GetUIManager(static_cast<uint32_t>(m_nUIManagerId)) : nullptr;
}

// Clears the scene but not m_Callbacks, the layer's id or the sprite suffix, which thus outlast a
// reload. It destroys no entity: called alone on a loaded scene it would lose the pointers to
// fonts and sprites, so ReleaseResources does its work first.
void CUserInterface::Reset() {
  m_nX = m_nY = m_nLeftX = m_nLeftY = m_nCurrentX = m_nCurrentY = 0;
  m_nWidth = m_nHeight = m_nAlign = m_nLeftAlign = m_bUseLeft = 0;
  m_pDefaultFont = nullptr;
  m_Controls.clear();
}

// Without a layer the pointers are simply dropped. Setting both to null keeps a second call from
// naming an entity that is already destroyed.
void CUserInterface::DestroyElement(SUIElement* element) {
  Engine::CUIManager* manager = Manager();
  if (manager != nullptr) {
    manager->DestroyUIEntity(element->m_pFont);
    manager->DestroyUIEntity(element->m_pSprite);
  }
  element->m_pFont = nullptr;
  element->m_pSprite = nullptr;
}

void CUserInterface::ReleaseResources() {
  for (auto& control : m_Controls) {
    for (auto& status : control.second->m_Statuses) {
      for (auto& element : status.second) DestroyElement(element.second.get());
    }
  }
  if (m_pDefaultFont != nullptr) {
    if (Engine::CUIManager* manager = Manager()) manager->DestroyUIEntity(m_pDefaultFont);
  }
  CUserInterface::Reset();
}

// A null path returns before anything is touched, so the old scene stays. After any other failure
// ReleaseResources leaves the object empty, never half loaded.
int CUserInterface::LoadFromFile(const char* path, const char* sceneName) {
  if (path == nullptr) return 0;
  Engine::LogMessage("Load from file: %s\n", path);
  Engine::CStream stream;
  const char* error = nullptr;
  int line = 0;
  if (!stream.LoadFromFile(path)) {
    error = "Load file fail.";
    line = __LINE__;
  } else if (!LoadFromStream(&stream, sceneName)) {
    error = "Load stream fail.";
    line = __LINE__;
  }
  if (error == nullptr) return 1;
  Engine::LogMessage("CUserInterface::LoadFromFile Error: %s %s %d\n", error, __FILE__, line);
  ReleaseResources();
  return 0;
}

// Works as LoadFromFile does, with the bytes taken from an entry of an open archive; a null
// package or entry name leaves the old scene in place.
int CUserInterface::LoadFromZip(ZZIP_DIR* package, const char* entryName, const char* sceneName) {
  if (package == nullptr || entryName == nullptr) return 0;
  Engine::LogMessage("Load from zip: <%s>\n", entryName);
  Engine::CStream stream;
  const char* error = nullptr;
  int line = 0;
  if (!stream.LoadFromZip(package, entryName)) {
    error = "Load zip fail.";
    line = __LINE__;
  } else if (!LoadFromStream(&stream, sceneName)) {
    error = "Load stream fail.";
    line = __LINE__;
  }
  if (error == nullptr) return 1;
  Engine::LogMessage("CUserInterface::LoadFromZip Error: %s %s %d\n", error, __FILE__, line);
  ReleaseResources();
  return 0;
}

int CUserInterface::LoadFromStream(Engine::CStream* stream, const char* sceneName) {
  // The old scene goes first, because AddControl refuses a name that exists and would otherwise
  // mix the two scenes.
  ReleaseResources();
  if (stream == nullptr || !stream->IsValid()) return 0;
  TiXmlDocument document;
  if (!Engine::ParseXmlText(&document, stream->GetCurrentPointer(), stream->GetSize() - stream->GetPosition())) {
    ReleaseResources();
    return 0;
  }
  const TiXmlElement* root = document.RootElement();
  // Counts as success with nothing loaded, just as a scene name that is not found does.
  if (root == nullptr || sceneName == nullptr) return 1;
  for (const TiXmlElement* scene = root->FirstChildElement(); scene != nullptr; scene = scene->NextSiblingElement()) {
    if (!Named(scene, "UIScene")) continue;
    const char* name = Attribute(scene, "name");
    // Tags match without regard to case, but the scene's name must match exactly. The first match
    // is read and the rest ignored.
    if (name == nullptr || std::strcmp(name, sceneName) != 0) continue;
    ReadScene(scene);
    break;
  }
  return 1;
}

void CUserInterface::ReadScene(const TiXmlElement* scene) {
  int32_t point[2];
  IntList(scene, "position", point, 2);
  // The left-handed placement starts as a copy of the normal one, so PlaceByAlignment gives the
  // same result for either hand unless the scene sets use_left.
  m_nX = m_nLeftX = m_nCurrentX = point[0];
  m_nY = m_nLeftY = m_nCurrentY = point[1];
  m_nAlign = m_nLeftAlign = Int(scene, "screen_align");
  m_bUseLeft = Int(scene, "use_left");
  if (m_bUseLeft != 0) {
    m_nLeftAlign = Int(scene, "screen_align_left");
    IntList(scene, "position_left", point, 2);
    m_nLeftX = point[0];
    m_nLeftY = point[1];
  }
  m_nWidth = Int(scene, "width");
  m_nHeight = Int(scene, "height");

  for (const TiXmlElement* control = scene->FirstChildElement(); control != nullptr;
       control = control->NextSiblingElement()) {
    if (!Named(control, "UIControl")) continue;
    const uint32_t controlHash = NameHash(control, "name");
    int32_t position[2];
    int32_t area[4];
    IntList(control, "position", position, 2);
    IntList(control, "active_area", area, 4);
    // The return value is not used: for a repeated name the first control keeps its position and
    // callbacks, and the statuses and elements below join it where their names are new.
    AddControl(controlHash, Float(control, "layer"), position[0], position[1], area, NameHash(control, "click_func"),
               NameHash(control, "dclick_func"), NameHash(control, "hold_func"));
    for (const TiXmlElement* status = control->FirstChildElement(); status != nullptr;
         status = status->NextSiblingElement()) {
      if (!Named(status, "UIControlStatus")) continue;
      const uint32_t statusHash = NameHash(status, "name");
      AddStatus(controlHash, statusHash);
      for (const TiXmlElement* item = status->FirstChildElement(); item != nullptr;
           item = item->NextSiblingElement()) {
        if (!Named(item, "UIControlElement")) continue;
        SElementDesc desc;
        desc.m_fLayer = Float(item, "layer");
        IntList(item, "position", position, 2);
        desc.m_nX = position[0];
        desc.m_nY = position[1];
        desc.m_sText = Text(item, "text");
        IntList(item, "text_area", desc.m_TextArea, 4);
        desc.m_nTextAlign = Int(item, "text_align");
        desc.m_sFont = Text(item, "font");
        desc.m_fTextScale = Float(item, "text_scale");
        FloatList(item, "text_color", desc.m_TextColour, 4);
        desc.m_sSprite = Text(item, "sprite");
        desc.m_sAnimation = Text(item, "animation");
        desc.m_fSpriteScaleX = Float(item, "sprite_scale_x");
        desc.m_fSpriteScaleY = Float(item, "sprite_scale_y");
        AddElement(controlHash, statusHash, NameHash(item, "name"), desc);
      }
    }
  }
}

CUserInterface::Callback CUserInterface::FindCallback(uint32_t nameHash) const {
  const auto found = m_Callbacks.find(nameHash);
  return found != m_Callbacks.end() ? found->second : nullptr;
}

int CUserInterface::AddControl(uint32_t controlHash, float layer, int32_t x, int32_t y, const int32_t* activeArea,
                               uint32_t clickHash, uint32_t doubleClickHash, uint32_t holdHash) {
  if (m_Controls.count(controlHash) != 0) return 0;
  auto control = std::make_unique<SUIControl>();
  control->m_fLayer = layer;
  control->m_nX = x;
  control->m_nY = y;
  for (int i = 0; i < 4; ++i) control->m_ActiveArea[i] = activeArea != nullptr ? activeArea[i] : 0;
  // The three callbacks are resolved as the control is added, so their names must be in
  // m_Callbacks before the scene is loaded; an unknown name leaves a null pointer.
  control->m_pClick = FindCallback(clickHash);
  control->m_pDoubleClick = FindCallback(doubleClickHash);
  control->m_pHold = FindCallback(holdHash);
  m_Controls[controlHash] = std::move(control);
  return 1;
}

int CUserInterface::AddStatus(uint32_t controlHash, uint32_t statusHash) {
  SUIControl* control = GetControl(controlHash);
  if (control == nullptr || control->m_Statuses.count(statusHash) != 0) return 0;
  control->m_Statuses[statusHash];
  return 1;
}

std::u32string CUserInterface::DecodeText(const std::string& utf8) {
  std::u32string text;
  DecodeText(utf8, &text);
  return text;
}

// Turns UTF-8 sequences of up to three bytes into code points, at most kMaxTextLength of them. E2
// 82 AC starts as 2, becomes 82 hex after the second byte and 20AC after the third. A bad, cut off
// or four-byte sequence does not stop the text: one byte becomes '?' and reading resumes at the
// next, so a four-byte character gives four question marks.
void CUserInterface::DecodeText(const std::string& utf8, std::u32string* out) {
  std::u32string& text = *out;
  text.clear();
  const size_t size = utf8.size();
  size_t i = 0;
  while (i < size && text.size() < kMaxTextLength) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : -1;
    char32_t code = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : (lead & 0x0F);
    // The last byte needed has the index i + extra, so this keeps the inner loop inside the
    // string.
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < size;
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      text.push_back(U'?');
      ++i;
      continue;
    }
    text.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
}

int CUserInterface::AddElement(uint32_t controlHash, uint32_t statusHash, uint32_t elementHash,
                               const SElementDesc& desc) {
  SUIControl* control = GetControl(controlHash);
  if (control == nullptr) return 0;
  const auto status = control->m_Statuses.find(statusHash);
  if (status == control->m_Statuses.end() || status->second.count(elementHash) != 0) return 0;

  auto element = std::make_unique<SUIElement>();
  element->m_fLayer = desc.m_fLayer;
  element->m_nX = desc.m_nX;
  element->m_nY = desc.m_nY;
  for (int i = 0; i < 4; ++i) element->m_TextArea[i] = desc.m_TextArea[i];
  element->m_nTextAlign = desc.m_nTextAlign;
  element->m_Text = DecodeText(desc.m_sText);
  element->m_fTextScale = desc.m_fTextScale;
  for (int i = 0; i < 4; ++i) element->m_TextColour[i] = desc.m_TextColour[i];
  element->m_uAnimation = Engine::HashName(desc.m_sAnimation.c_str());

  // Without a layer the element is still stored, only without font and sprite; its text can then
  // use the default font.
  Engine::CUIManager* manager = Manager();
  if (!desc.m_sFont.empty() && manager != nullptr) {
    const std::string name = "InterfaceFont" + std::to_string(g_nFontCounter++);
    element->m_pFont =
        dynamic_cast<Engine::CUIEntityFont*>(manager->CreateUIEntity(name.c_str(), Engine::CUIEntity::kTypeFont));
    if (element->m_pFont != nullptr) element->m_pFont->SetFont(desc.m_sFont.c_str());
  }
  if (!desc.m_sSprite.empty() && !desc.m_sAnimation.empty() && manager != nullptr) {
    const std::string name = "InterfaceSprite" + std::to_string(g_nSpriteCounter++);
    element->m_pSprite = dynamic_cast<Engine::CUIEntitySprite*>(
        manager->CreateUIEntity(name.c_str(), Engine::CUIEntity::kTypeSprite));
  }
  if (element->m_pSprite != nullptr) {
    element->m_bLoop = 1;
    element->m_fSpriteScaleX = ClampSpriteScale(desc.m_fSpriteScaleX);
    element->m_fSpriteScaleY = ClampSpriteScale(desc.m_fSpriteScaleY);
    element->m_pSprite->SetScale(element->m_fSpriteScaleX, element->m_fSpriteScaleY);
    // With a suffix of "_hd" the sprite "hud/fire" loads "hud/fire_hd.bsprite". The suffix is read
    // as the element is added, so it has to be set before the layout loads.
    const std::string file = desc.m_sSprite + m_sSpriteSuffix + ".bsprite";
    element->m_pSprite->SetSprite(file.c_str());
  }
  status->second[elementHash] = std::move(element);
  return 1;
}

CUserInterface::SUIControl* CUserInterface::GetControl(uint32_t controlHash) {
  const auto found = m_Controls.find(controlHash);
  return found != m_Controls.end() ? found->second.get() : nullptr;
}

const CUserInterface::SUIControl* CUserInterface::GetControl(uint32_t controlHash) const {
  const auto found = m_Controls.find(controlHash);
  return found != m_Controls.end() ? found->second.get() : nullptr;
}

CUserInterface::SUIElement* CUserInterface::GetElement(uint32_t controlHash, uint32_t statusHash,
                                                       uint32_t elementHash) {
  SUIControl* control = GetControl(controlHash);
  if (control == nullptr) return nullptr;
  const auto status = control->m_Statuses.find(statusHash);
  if (status == control->m_Statuses.end()) return nullptr;
  const auto element = status->second.find(elementHash);
  return element != status->second.end() ? element->second.get() : nullptr;
}

void CUserInterface::SetControlActive(uint32_t controlHash, int on) {
  if (SUIControl* control = GetControl(controlHash)) control->m_bActive = on;
}

// Set the status first, then call this: only the current status's entities are switched, and
// SetControlStatus moves the pointer without touching visibility. With no status yet, only the
// flag is kept.
void CUserInterface::SetControlShown(uint32_t controlHash, int on) {
  SUIControl* control = GetControl(controlHash);
  if (control == nullptr) return;
  control->m_bShown = on;
  if (control->m_pCurrentStatus == nullptr) return;
  for (auto& entry : *control->m_pCurrentStatus) {
    SUIElement* element = entry.second.get();
    if (element->m_pFont != nullptr) element->m_pFont->SetVisible(on);
    if (element->m_pSprite != nullptr) element->m_pSprite->SetVisible(on);
  }
}

void CUserInterface::SetControlStatus(uint32_t controlHash, uint32_t statusHash) {
  SUIControl* control = GetControl(controlHash);
  if (control == nullptr) return;
  const auto status = control->m_Statuses.find(statusHash);
  // The pointer leads into m_Statuses and is valid only as long as that entry. An unknown status
  // leaves the current one in place.
  if (status != control->m_Statuses.end()) control->m_pCurrentStatus = &status->second;
}

void CUserInterface::SetElementAnimation(uint32_t controlHash, uint32_t elementHash, uint32_t animationHash) {
  SUIControl* control = GetControl(controlHash);
  if (control == nullptr) return;
  // The element is changed in each status that has it, not just the current one, so a later status
  // change keeps the animation.
  for (auto& status : control->m_Statuses) {
    const auto found = status.second.find(elementHash);
    if (found == status.second.end()) continue;
    found->second->m_uAnimation = animationHash;
    // Update starts m_uAnimation only on a sprite that is not playing, so without the stop the old
    // animation would go on.
    if (found->second->m_pSprite != nullptr) found->second->m_pSprite->Stop();
  }
}

void CUserInterface::SetDefaultFont(const char* fontName) {
  Engine::CUIManager* manager = Manager();
  if (manager == nullptr) return;
  // The old font is destroyed before its pointer is replaced, and the new one takes the next
  // number for its name. Loading a scene drops the default font too, so it has to be set again
  // after each load.
  if (m_pDefaultFont != nullptr) manager->DestroyUIEntity(m_pDefaultFont);
  const std::string name = "InterfaceFont" + std::to_string(g_nFontCounter++);
  m_pDefaultFont =
      dynamic_cast<Engine::CUIEntityFont*>(manager->CreateUIEntity(name.c_str(), Engine::CUIEntity::kTypeFont));
  if (m_pDefaultFont != nullptr) m_pDefaultFont->SetFont(fontName);
}

void CUserInterface::Update(float) {
  // The default font collects the text of several elements, so it is cleared once per update,
  // before the loop; clearing it for each element would keep only the last text.
  if (m_pDefaultFont != nullptr) m_pDefaultFont->ClearText();
  for (auto& entry : m_Controls) {
    SUIControl* control = entry.second.get();
    if (!control->m_bActive || control->m_pCurrentStatus == nullptr) continue;
    for (auto& item : *control->m_pCurrentStatus) {
      SUIElement* element = item.second.get();
      // Element layers 0 to 9 stay within their control's layer: control layer 2 with element
      // layer 3 gives 3 + 20 - 100 = -77.
      const float depth = element->m_fLayer + control->m_fLayer * 10.0f - 100.0f;
      const int32_t x = m_nCurrentX + control->m_nX + element->m_nX;
      const int32_t y = m_nCurrentY + control->m_nY + element->m_nY;
      Engine::CUIEntityFont* font = element->m_pFont != nullptr ? element->m_pFont : m_pDefaultFont;
      if (font != nullptr && !element->m_Text.empty()) {
        font->SetDepth(depth);
        const int box[4] = {element->m_TextArea[0] + x, element->m_TextArea[1] + y, element->m_TextArea[2] + x,
                            element->m_TextArea[3] + y};
        if (element->m_pFont != nullptr) element->m_pFont->ClearText();
        font->AddText(element->m_Text.data(), static_cast<int>(element->m_Text.size()), box, box, 0, 0,
                      element->m_TextColour, element->m_fTextScale, element->m_nTextAlign);
      }
      if (Engine::CUIEntitySprite* sprite = element->m_pSprite) {
        sprite->SetDepth(depth);
        sprite->SetPosition(static_cast<float>(x), static_cast<float>(y));
        if (element->m_bLoop) {
          // Starts the animation the first time and again once the sprite no longer plays, as
          // after SetElementAnimation. Each update moves the sprite on by one step; the elapsed
          // time is not used.
          if (!sprite->IsPlaying()) sprite->Play(element->m_uAnimation, 1);
          sprite->Step();
        }
      }
    }
  }
}

void CUserInterface::Draw(uint32_t renderId, float) {
  Engine::CUIManager* manager = Manager();
  if (manager == nullptr) return;
  const uint32_t solution = Engine::HashName("Default");
  // Both calls go to the layer as a whole and name none of this object's controls: first the pass
  // the caller asked for, then the text.
  manager->Render(solution, renderId, 0, 255);
  manager->Render(solution, Engine::HashName("Font"), 0, 255);
}

// Scales the values in place, so calls add up: 0.5 twice leaves a quarter, with the roundings of
// both. PlaceByAlignment must run afterwards, as it uses the width, height and offsets changed
// here.
void CUserInterface::Scale(float positionScale, float spriteScale, float textScale) {
  const float s = positionScale;
  for (int32_t* value : {&m_nX, &m_nY, &m_nLeftX, &m_nLeftY, &m_nCurrentX, &m_nCurrentY, &m_nWidth, &m_nHeight}) {
    *value = Scaled(*value, s);
  }
  for (auto& entry : m_Controls) {
    SUIControl* control = entry.second.get();
    control->m_nX = Scaled(control->m_nX, s);
    control->m_nY = Scaled(control->m_nY, s);
    for (int32_t& value : control->m_ActiveArea) value = Scaled(value, s);
    for (auto& status : control->m_Statuses) {
      for (auto& item : status.second) {
        SUIElement* element = item.second.get();
        for (int32_t& value : element->m_TextArea) value = Scaled(value, s);
        element->m_fTextScale *= textScale;
        if (element->m_pSprite == nullptr) continue;
        element->m_nX = Scaled(element->m_nX, s);
        element->m_nY = Scaled(element->m_nY, s);
        element->m_fSpriteScaleX *= spriteScale;
        element->m_fSpriteScaleY *= spriteScale;
        element->m_pSprite->SetScale(element->m_fSpriteScaleX, element->m_fSpriteScaleY);
      }
    }
  }
}

// The alignment is a number from 0 to 8 in a grid of three by three, columns left to right and
// rows top to bottom. 5 gives column 2 and row 1: the right edge, centred vertically. On a screen
// 1024 wide, a width of 100 and an offset of -20 then give x = -20 + 924 = 904.
void CUserInterface::PlaceByAlignment(int left) {
  const bool useLeft = left != 0;
  const int32_t px = useLeft ? m_nLeftX : m_nX;
  const int32_t py = useLeft ? m_nLeftY : m_nY;
  const int32_t align = useLeft ? m_nLeftAlign : m_nAlign;
  const int32_t cx = static_cast<int32_t>((m_nScreenWidth - m_nWidth) * 0.5);
  const int32_t cy = static_cast<int32_t>((m_nScreenHeight - m_nHeight) * 0.5);
  const int32_t right = m_nScreenWidth - m_nWidth;
  const int32_t bottom = m_nScreenHeight - m_nHeight;
  // Any other number leaves the current position as it was.
  if (align < 0 || align > 8) return;
  const int32_t column = align % 3;
  const int32_t row = align / 3;
  m_nCurrentX = px + (column == 0 ? 0 : column == 1 ? cx : right);
  m_nCurrentY = py + (row == 0 ? 0 : row == 1 ? cy : bottom);
}
