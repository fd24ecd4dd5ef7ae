#pragma once
// The texts of the room records: UTF-8 in fixed fields, each with a wide
// copy for display. Texts come from the user, the game server and the room
// server; one longer than its field is cut, and a character left incomplete
// at the end (cut there, or sent so) is dropped, so that a field and its
// wide copy always hold whole characters.
#include <cstddef>

// The text, at most capacity - 1 bytes of it, into the field; terminated.
void CopyRoomText(char* field, size_t capacity, const char* text);
// Ends the terminated text before a last character its bytes do not
// complete.
void DropIncompleteCharacter(char* text);
// The field as 32-bit characters into wide[capacity]; terminated.
void MakeWideRoomText(const char* field, char32_t* wide, size_t capacity);
