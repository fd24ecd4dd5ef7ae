#pragma once
// The schema's steps, compiled in. Step N brings a database from version
// N - 1 to N (`PRAGMA user_version`). Later steps are appended; a step that
// has shipped is never edited.
#include <vector>

struct SMigration {
  int version;
  const char* sql;
};

class CMigrations {
 public:
  static const std::vector<SMigration>& All();
  static int Latest() { return All().back().version; }
};
