#pragma once
// Every path the server answers, with its handler and what the pipeline
// checks before it. A handler returns the reply code: 0 commits what it
// wrote, any other code rolls it back.
#include <functional>
#include <map>
#include <string>

#include "server/handlers/SRequestContext.h"

class CHandlerTable {
 public:
  using Handler = std::function<int(SRequestContext&)>;

  struct SEntry {
    Handler handler;
    // "uid" and "login_token" must name an account and its current token.
    bool needsAccount = true;
    // Runs inside a write transaction.
    bool usesStore = true;
  };

  void Add(const std::string& path, SEntry entry) { m_Entries[path] = std::move(entry); }
  const SEntry* Find(const std::string& path) const;

 private:
  std::map<std::string, SEntry> m_Entries;
};
