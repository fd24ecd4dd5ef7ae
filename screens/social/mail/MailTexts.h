#pragma once
// The mail boxes' two text functions: a send time as the rows and the date
// line show it, and a name or subject cut to fit a row.
#include <cstdint>
#include <string>

// The local time of the seconds since 1970 UTC as "Y-M-D h:m", every number
// without leading zeros (7 May 2013, 09:05 reads "2013-5-7 9:5").
std::string FormatMailTime(int64_t seconds);

// Keeps the first nine characters and appends "....."; steps by UTF-8
// characters and never ends inside one, even when the text does.
void ShortenLabelText(std::string* text);
