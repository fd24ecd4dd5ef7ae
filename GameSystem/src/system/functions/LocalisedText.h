#pragma once
// Texts of the current language (the active game system's option record
// and tables) as UTF-8, for the game logic's hints and notices. Formats from
// the label table carry other players' names: they go through the checked
// formatter, and a text that does not match its values is shown as written.
#include <cstddef>
#include <initializer_list>
#include <string>

#include "GameSystem/src/text/CheckedFormat.h"

// The string table's text of the id (flag as the language tables take it),
// cut to at most maxBytes bytes of whole characters; false (out emptied)
// when the language has no such text or it is empty.
bool GetStringText(int id, int flag, std::string* out, size_t maxBytes);
// The label row's text of the key; empty when there is none.
std::string GetLabelText(const char* key);
// The label text formatted with the values, at most maxOutput bytes.
std::string FormatLabelText(const char* key, std::initializer_list<CFormatArg> values,
                            size_t maxOutput = kMaxCheckedFormatOutput);

// The language tables' texts as the screens' logic reads them, never null
// (they stay valid while the tables are loaded). The text of the id: empty
// for id -1 or without a string table; an id without a row reads the
// table's first text row.
const char32_t* GLI_GetLanguageText(int id, int variant);
// The same text as terminated UTF-8 into out, of size bytes (at most 1024
// are used), cut at a character boundary.
void GLI_GetLanguageTextUtf8(char* out, size_t size, int id, int variant);
// The label row's text of the key, and the server code's text of the
// language's "_Http.txt"; empty when there is none.
const char32_t* GLI_GetLabelWText(const char* key);
const char32_t* GLI_GetHttpText(int code);
