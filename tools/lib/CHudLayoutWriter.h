#pragma once
// Builds a battle-HUD layout file (the XML of "UIScene", "UIControl",
// "UIControlStatus" and "UIControlElement") from a compact text source, one
// statement per line ("#" starts a comment):
//
//   scene MoveControlUI position="10 -20" screen_align=6 width=200 height=120
//   control move_btn layer=1 position="0 0" active_area="0 0 200 120"
//   status normal
//   element bg sprite=hud_move animation=idle sprite_scale_x=1
//   element label text="Go\nnow" text_area="0 0 90 20" text_color="1 1 1 1"
//
// A statement names its item and gives attributes as name=value, the value a
// word or a quoted text (\" \\ and \n inside). Controls belong to the last
// scene, statuses to the last control, elements to the last status. Only
// the attributes the reader knows are taken; an unknown one, a number list
// of the wrong length or with a part that is not a number, or an item
// outside its parent is refused with the source's name and line.
//
// The XML is written with its texts escaped; files scrambled as the engine's
// resources are (or plain), or as one entry of a package.
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace tools {

class CHudLayoutWriter {
 public:
  // Appends the source's scenes; false with GetError "<source>:<line>: ...".
  bool Read(std::istream& in, const std::string& sourceName);
  bool ReadText(const std::string& text, const std::string& sourceName = "layout");

  std::string MakeXml() const;
  std::vector<uint8_t> GetBytes() const;
  // Scrambled unless plain.
  bool WriteFile(const std::string& path, bool plain = false);
  // A package of the one entry.
  bool WritePackage(const std::string& path, const std::string& entryName);

  const std::string& GetError() const { return m_sError; }

 private:
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  struct SItem {
    int m_nDepth;  // 0 scene, 1 control, 2 status, 3 element
    std::string m_sName;
    Attributes m_Attributes;
  };

  std::vector<SItem> m_Items;
  std::string m_sError;
};

}  // namespace tools
