#pragma once
// The names of the files the server hands out by number: `head`, one or
// more digits and `tail` ("loadingshow3.jpg"), short enough to be ours;
// nothing that could name another file.
#include <string>

bool IsNumberedFileName(const std::string& name, const std::string& head, const std::string& tail);
