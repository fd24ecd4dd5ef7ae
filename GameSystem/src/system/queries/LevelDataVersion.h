#pragma once
// The installed level-data version: the first decimal integer of the
// resource root's "version" file.

// Reads the file through the engine stream (resource files are scrambled);
// 1 when it cannot be read or does not start with an integer.
int ReadVersionFileInt(const char* path);
// The "version" file of the resource root (a folder path ending in its
// separator); 1 without a root.
int ReadInstalledLevelDataVersion(const char* resourceRoot);
