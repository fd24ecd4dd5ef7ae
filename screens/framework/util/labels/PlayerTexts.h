#pragma once
// Texts other players wrote (names, subjects, bodies, chat lines) as the
// screens show them: every byte sequence that is not UTF-8 becomes U+FFFD,
// a zero byte ends the text, and a text past its byte bound is cut on a
// character boundary. Shown as label texts, never used as formats.
#include <cstddef>
#include <string>

std::string CleanPlayerText(const std::string& text, size_t maxBytes);
// The length of the UTF-8 character starting at text[at], 1 for a byte
// that starts none, 0 when the character would run past the end.
size_t Utf8CharLength(const std::string& text, size_t at);
