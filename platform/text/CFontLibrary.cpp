/*
 * Finds an open FreeType face for a requested font name and remembers the answer, failures
 * included. FaceForName hands a new name to Resolve, which tries it as a file, then as a family
 * through fontconfig, then at two fixed paths. These routes meet in Open, the one place that
 * creates faces and records which file each came from. No method here locks the mutex, so the
 * caller holds it during the call and for as long as it uses the returned face.
 */
#include "platform/text/CFontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cctype>

#include "platform/app/CPlatformLog.h"

namespace platform {

namespace {

// The length test comes first, so the pointer to the tail cannot fall before the start of a short
// text.
bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// Only `text` is lowered, so `word` must be given in lower case. The cast keeps bytes above 0x7F
// from reaching tolower as negative values.
bool ContainsNoCase(const std::string& text, const char* word) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

// Each extension accepted here has four characters; Resolve relies on that when it cuts the
// extension off.
bool IsFontFileName(const std::string& name) {
  return EndsWithNoCase(name, ".ttf") || EndsWithNoCase(name, ".ttc") ||
         EndsWithNoCase(name, ".otf");
}

}  // namespace

CFontLibrary& CFontLibrary::Shared() {
  static CFontLibrary library;
  return library;
}

CFontLibrary::CFontLibrary() {
  if (FT_Init_FreeType(&m_library) != 0) {
    CPlatformLog::Error("fonts: FreeType cannot start");
    m_library = nullptr;
  }
  // Going on without fontconfig is possible: OpenFamily then returns null and its callers turn to
  // the fixed paths.
  m_fontconfigReady = FcInit() == FcTrue;
  if (!m_fontconfigReady) CPlatformLog::Warning("fonts: fontconfig cannot start; using fixed paths");
}

CFontLibrary::~CFontLibrary() {
  // Done_FreeType closes every face opened with the library.
  if (m_library != nullptr) FT_Done_FreeType(m_library);
  // Returns fontconfig's configuration, which leak checkers otherwise report.
  if (m_fontconfigReady) FcFini();
}

FT_Face CFontLibrary::Open(const std::string& path, int index) {
  if (m_library == nullptr || path.empty()) return nullptr;
  const auto key = std::make_pair(path, index);
  auto found = m_byFile.find(key);
  // A stored null counts as found, so a file that failed once is not tried again.
  if (found != m_byFile.end()) return found->second;
  FT_Face face = nullptr;
  if (FT_New_Face(m_library, path.c_str(), index, &face) != 0) face = nullptr;
  // Only outline fonts can be drawn at any size.
  if (face != nullptr && !FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    face = nullptr;
  }
  if (face != nullptr) {
    // Text is looked up by Unicode code point, so the face needs its Unicode table selected.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    m_files[face] = path;
  }
  m_byFile[key] = face;
  return face;
}

FT_Face CFontLibrary::OpenFamily(const std::string& family, bool bold, bool italic,
                                 bool exactFamily) {
  if (!m_fontconfigReady) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch, which expects a pattern completed by the
  // configured rules and the defaults.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;

  // Starts true when a substitute will do, which skips the loop. Otherwise the names the match
  // carries are compared in turn, as one font may list several.
  bool familyMatches = !exactFamily;
  FcChar8* matchedFamily = nullptr;
  for (int i = 0; !familyMatches && FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) ==
                                        FcResultMatch;
       ++i) {
    familyMatches = strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0;
  }
  FcChar8* file = nullptr;
  int index = 0;
  FT_Face face = nullptr;
  if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // `file` points into `match`, so it has to be used before the pattern is destroyed.
    face = Open(reinterpret_cast<const char*>(file), index);
  }
  FcPatternDestroy(match);
  return face;
}

// If "fonts/Arial-BoldItalic.ttf" does not open, the folder and extension go, and
// "Arial-BoldItalic" splits into family "Arial" with both bold and italic set.
FT_Face CFontLibrary::Resolve(const std::string& name) {
  std::string family = name;
  if (IsFontFileName(name)) {
    if (FT_Face face = Open(name, 0)) return face;
    // A font file the game ships but we do not have: ask for its family.
    const size_t slash = family.find_last_of('/');
    if (slash != std::string::npos) family.erase(0, slash + 1);
    family.erase(family.size() - 4);
  }
  bool bold = false;
  bool italic = false;
  const size_t dash = family.find('-');
  // A dash in first place stays in the name, since cutting there would leave no family.
  if (dash != std::string::npos && dash > 0) {
    const std::string style = family.substr(dash + 1);
    bold = ContainsNoCase(style, "bold") || ContainsNoCase(style, "heavy") ||
           ContainsNoCase(style, "black");
    italic = ContainsNoCase(style, "italic") || ContainsNoCase(style, "oblique");
    family.erase(dash);
  }
  if (family.empty()) family = "sans-serif";
  if (FT_Face face = OpenFamily(family, bold, italic, false)) return face;
  if (FT_Face face = Open(kDejaVuSansPath, 0)) return face;
  return Open(kWenQuanYiPath, 0);
}

FT_Face CFontLibrary::FaceForName(const std::string& name) {
  auto found = m_byName.find(name);
  if (found != m_byName.end()) return found->second;
  FT_Face face = Resolve(name);
  if (face == nullptr) CPlatformLog::Error("fonts: no font can be opened for \"%s\"", name.c_str());
  // Null is stored too, so the error is logged once per name.
  m_byName[name] = face;
  return face;
}

const std::vector<FT_Face>& CFontLibrary::FallbackFaces() {
  if (!m_fallbacksLoaded) {
    // Set before the search, so a missing font is looked for and warned about once. The list does
    // not change afterwards.
    m_fallbacksLoaded = true;
    // The exact family is required because fontconfig would otherwise offer a substitute that may
    // lack the characters wanted here.
    FT_Face latin = OpenFamily("DejaVu Sans", false, false, true);
    if (latin == nullptr) latin = Open(kDejaVuSansPath, 0);
    FT_Face chinese = OpenFamily("WenQuanYi Micro Hei", false, false, true);
    if (chinese == nullptr) chinese = Open(kWenQuanYiPath, 0);
    if (latin != nullptr) m_fallbacks.push_back(latin);
    if (chinese != nullptr) m_fallbacks.push_back(chinese);
    if (chinese == nullptr) CPlatformLog::Warning("fonts: WenQuanYi Micro Hei is missing");
  }
  return m_fallbacks;
}

std::string CFontLibrary::FileOf(FT_Face face) const {
  auto found = m_files.find(face);
  return found != m_files.end() ? found->second : std::string();
}

}  // namespace platform
