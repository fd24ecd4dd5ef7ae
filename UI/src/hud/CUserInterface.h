#pragma once
// The battle HUD's layout object: one scene of a UI layout file read into a
// tree of controls, each with named statuses, each status a set of drawable
// elements (a text run and/or an animated sprite) kept on one 2D layer of
// the engine (an Engine::CUIManager). HUD elements derive from it through
// CBaseUI.
//
// The layout file is XML: the root holds "UIScene" elements, a scene holds
// "UIControl"s, a control "UIControlStatus"es, a status "UIControlElement"s.
// Element and attribute names match without regard to ASCII case. A missing
// attribute reads as 0 or as the empty text (a missing name hashes to -1);
// lists are numbers separated by blanks (a point two integers, a rectangle
// four, a colour four floats), missing or malformed items read 0. Integers
// out of the 32-bit range are clamped, floats that are not finite read 0.
// Texts are cut to kMaxTextLength characters.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

typedef struct zzip_dir ZZIP_DIR;
class TiXmlElement;

namespace Engine {
class CStream;
class CUIEntityFont;
class CUIEntitySprite;
class CUIManager;
}  // namespace Engine

class CUserInterface {
 public:
  static constexpr size_t kMaxTextLength = 259;
  static constexpr int kDefaultScreenWidth = 800;
  static constexpr int kDefaultScreenHeight = 600;

  struct SUIElement {
    uint32_t m_uAnimation = 0;
    float m_fLayer = 0.0f;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_TextArea[4] = {};
    int32_t m_nTextAlign = 0;
    std::u32string m_Text;
    float m_fTextScale = 0.0f;
    float m_TextColour[4] = {};
    Engine::CUIEntityFont* m_pFont = nullptr;
    Engine::CUIEntitySprite* m_pSprite = nullptr;
    int32_t m_bLoop = 0;
    float m_fSpriteScaleX = 1.0f;
    float m_fSpriteScaleY = 1.0f;
  };
  using ElementMap = std::map<uint32_t, std::unique_ptr<SUIElement>>;

  // A callback of a control; nothing registers any, so a control's stay empty.
  using Callback = void (*)(CUserInterface* owner, uint32_t controlHash);

  struct SUIControl {
    int32_t m_bActive = 0;
    int32_t m_bShown = 0;
    float m_fLayer = 0.0f;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_ActiveArea[4] = {};
    std::map<uint32_t, ElementMap> m_Statuses;
    ElementMap* m_pCurrentStatus = nullptr;
    Callback m_pClick = nullptr;
    Callback m_pDoubleClick = nullptr;
    Callback m_pHold = nullptr;
  };

  // What AddElement takes; names and texts as the file gives them.
  struct SElementDesc {
    float m_fLayer = 0.0f;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_TextArea[4] = {};
    int32_t m_nTextAlign = 0;
    std::string m_sText;  // UTF-8
    std::string m_sFont;
    float m_fTextScale = 0.0f;
    float m_TextColour[4] = {};
    std::string m_sSprite;
    std::string m_sAnimation;
    float m_fSpriteScaleX = 0.0f;
    float m_fSpriteScaleY = 0.0f;
  };

  CUserInterface();
  virtual ~CUserInterface();
  CUserInterface(const CUserInterface&) = delete;
  CUserInterface& operator=(const CUserInterface&) = delete;

  virtual void SetParent(int32_t uiManagerId);
  // Positions cleared, default font dropped, controls forgotten.
  virtual void Reset();
  // Destroys every entity and record, then Reset.
  virtual void ReleaseResources();
  virtual void Update(float step);
  // Renders the layer with the pass group, then with "Font".
  virtual void Draw(uint32_t renderId, float time);

  // 1 on success (also when the file has no such scene), 0 otherwise (the
  // cause logged, the layout released).
  int LoadFromFile(const char* path, const char* sceneName);
  int LoadFromZip(ZZIP_DIR* package, const char* entryName, const char* sceneName);
  int LoadFromStream(Engine::CStream* stream, const char* sceneName);

  // Each 0 (nothing added) when the name is there already or its parent is
  // missing.
  int AddControl(uint32_t controlHash, float layer, int32_t x, int32_t y, const int32_t* activeArea,
                 uint32_t clickHash, uint32_t doubleClickHash, uint32_t holdHash);
  int AddStatus(uint32_t controlHash, uint32_t statusHash);
  int AddElement(uint32_t controlHash, uint32_t statusHash, uint32_t elementHash, const SElementDesc& desc);

  SUIControl* GetControl(uint32_t controlHash);
  const SUIControl* GetControl(uint32_t controlHash) const;
  SUIElement* GetElement(uint32_t controlHash, uint32_t statusHash, uint32_t elementHash);
  const std::map<uint32_t, std::unique_ptr<SUIControl>>& GetControls() const { return m_Controls; }

  void SetControlActive(uint32_t controlHash, int on);
  void SetControlShown(uint32_t controlHash, int on);
  void SetControlStatus(uint32_t controlHash, uint32_t statusHash);
  void SetElementAnimation(uint32_t controlHash, uint32_t elementHash, uint32_t animationHash);

  void SetPosition(int32_t x, int32_t y) {
    m_nCurrentX = x;
    m_nCurrentY = y;
  }
  void GetPosition(int32_t* x, int32_t* y) const {
    *x = m_nCurrentX;
    *y = m_nCurrentY;
  }
  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  int32_t UsesLeftLayout() const { return m_bUseLeft; }
  void SetScreenSize(int32_t width, int32_t height) {
    m_nScreenWidth = width;
    m_nScreenHeight = height;
  }
  void SetSpriteSuffix(const char* suffix) { m_sSpriteSuffix = suffix != nullptr ? suffix : ""; }
  void SetDefaultFont(const char* fontName);
  Engine::CUIEntityFont* GetDefaultFont() const { return m_pDefaultFont; }
  int32_t GetParent() const { return m_nUIManagerId; }

  void Scale(float positionScale, float spriteScale, float textScale);
  void PlaceByAlignment(int left);

  // The engine layer of the parent id, null when it has none.
  Engine::CUIManager* Manager() const;
  // UTF-8 (one- to three-byte sequences) to 32-bit characters, at most
  // kMaxTextLength; a byte that starts no valid sequence becomes '?'.
  static std::u32string DecodeText(const std::string& utf8);
  // The same into *text, which keeps its room.
  static void DecodeText(const std::string& utf8, std::u32string* text);

 protected:
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nLeftX = 0;
  int32_t m_nLeftY = 0;
  int32_t m_nCurrentX = 0;
  int32_t m_nCurrentY = 0;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nAlign = 0;
  int32_t m_nLeftAlign = 0;
  int32_t m_nScreenWidth = kDefaultScreenWidth;
  int32_t m_nScreenHeight = kDefaultScreenHeight;
  int32_t m_bUseLeft = 0;

 private:
  void ReadScene(const TiXmlElement* scene);
  void DestroyElement(SUIElement* element);
  Callback FindCallback(uint32_t nameHash) const;

  int32_t m_nUIManagerId = -1;
  std::map<uint32_t, std::unique_ptr<SUIControl>> m_Controls;
  std::map<uint32_t, Callback> m_Callbacks;
  Engine::CUIEntityFont* m_pDefaultFont = nullptr;
  std::string m_sSpriteSuffix;
};
