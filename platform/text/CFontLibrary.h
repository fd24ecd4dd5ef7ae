#pragma once
// Installed fonts for text drawing: the font names the game asks for mapped to
// font files (through fontconfig, then the Debian paths), each file opened
// once with FreeType and kept for the life of the process. Faces are shared
// and FreeType faces are not thread-safe, so every call and every use of a
// face happens under Mutex().
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class CFontLibrary {
 public:
  static CFontLibrary& Shared();

  std::mutex& Mutex() { return m_mutex; }

  // The face for a font name. A name ending in ".ttf", ".ttc" or ".otf" is
  // opened as a file first; otherwise (or when that fails) the name, without
  // folder and extension, is a family with an optional style after a dash
  // ("Helvetica-Bold", "Arial-ItalicMT"), matched by fontconfig, which answers
  // its closest installed font for families it does not have. The last resort
  // is DejaVu Sans, then WenQuanYi Micro Hei. Null only when no font opens.
  FT_Face FaceForName(const std::string& name);

  // Faces tried, in order, for characters the chosen face lacks: DejaVu Sans,
  // then WenQuanYi Micro Hei (Chinese).
  const std::vector<FT_Face>& FallbackFaces();

  // The file a face was opened from; empty for an unknown face.
  std::string FileOf(FT_Face face) const;

  static constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kWenQuanYiPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  CFontLibrary(const CFontLibrary&) = delete;
  CFontLibrary& operator=(const CFontLibrary&) = delete;

 private:
  CFontLibrary();
  ~CFontLibrary();

  FT_Face Open(const std::string& path, int index);
  // With `exactFamily`, only a font of that very family is accepted.
  FT_Face OpenFamily(const std::string& family, bool bold, bool italic, bool exactFamily);
  FT_Face Resolve(const std::string& name);

  std::mutex m_mutex;
  FT_Library m_library = nullptr;
  bool m_fontconfigReady = false;
  std::map<std::string, FT_Face> m_byName;
  std::map<std::pair<std::string, int>, FT_Face> m_byFile;
  std::map<FT_Face, std::string> m_files;
  std::vector<FT_Face> m_fallbacks;
  bool m_fallbacksLoaded = false;
};

}  // namespace platform
