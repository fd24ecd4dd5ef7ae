#pragma once
// Addresses the screens hand to the system's browser: language texts and
// build settings, opened only as plain http or https addresses. Main thread
// only.
#include <string>

// Opens the address through the platform; otherwise logs "Warning: <who>:
// <what> is not plain http or https; not opened" and opens nothing. False
// when it was refused or there is no platform.
bool OpenWebAddress(const std::string& address, const char* who, const std::string& what);
