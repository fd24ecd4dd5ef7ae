#pragma once
// What the news board decides from the server's words alone: which picture
// names it may load, what a link opens and how its button is named.
#include <cstdint>
#include <string>

// A link's screen: the registry name, whether it replaces the root scene
// (else it is pushed over it) and the key of its name on the button.
struct SBoardLink {
  const char* screen;  // null: the button does nothing
  bool replacesRoot;
  const char* nameKey;  // null: an empty name
};

// The board's link table (types 2 to 10); null for any other type.
const SBoardLink* FindBoardLink(int32_t linkType);
// The picture name when it is a plain file name (letters, digits, "_",
// "-", ".") ending ".png"; else empty: a name is never a path.
std::string PlainNewsPicture(const char* name);
