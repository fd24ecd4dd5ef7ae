#pragma once
// The headless drivers' conversation with the test that runs them: one line
// an event on stdout, commands read from stdin a line at a time.
#include <string>

// A line on stdout, flushed at once.
void SayLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line from stdin without waiting: false when none is complete yet;
// *closed once stdin has ended. `pending` keeps what came after the line.
bool ReadCommandLine(std::string* pending, std::string* line, bool* closed);
