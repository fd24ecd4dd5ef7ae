#include "VoEngine/src/core/VoXmlNesting.h"

#include <cstring>

namespace Engine {

namespace {

// Past the first `end` at or after `at`, or at the terminator.
const char* SkipPast(const char* at, const char* end) {
  const char* found = std::strstr(at, end);
  return found != nullptr ? found + std::strlen(end) : at + std::strlen(at);
}

// Past the tag's '>' outside quotes; *selfClosing when it ends "/>".
const char* SkipTag(const char* at, bool* selfClosing) {
  char quote = 0;
  char previous = 0;
  for (; *at != '\0'; ++at) {
    const char c = *at;
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      *selfClosing = previous == '/';
      return at + 1;
    }
    previous = c;
  }
  *selfClosing = false;
  return at;
}

}  // namespace

int XmlNestingDepth(const char* text) {
  if (text == nullptr) return 0;
  int depth = 0;
  int deepest = 0;
  const char* at = text;
  while (*at != '\0') {
    if (*at != '<') {
      ++at;
      continue;
    }
    if (std::strncmp(at, "<!--", 4) == 0) {
      at = SkipPast(at + 4, "-->");
    } else if (std::strncmp(at, "<![CDATA[", 9) == 0) {
      at = SkipPast(at + 9, "]]>");
    } else if (at[1] == '?' || at[1] == '!') {
      at = SkipPast(at + 2, ">");
    } else if (at[1] == '/') {
      if (depth > 0) --depth;
      at = SkipPast(at + 2, ">");
    } else {
      bool selfClosing = false;
      at = SkipTag(at + 1, &selfClosing);
      if (!selfClosing && ++depth > deepest) deepest = depth;
      // A self-closing tag still nests one level while it is read.
      if (selfClosing && depth + 1 > deepest) deepest = depth + 1;
    }
  }
  return deepest;
}

}  // namespace Engine
