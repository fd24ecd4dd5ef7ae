#pragma once
// A storage step that failed where it must not (disk, lock, constraint the
// handler did not expect): the request's transaction is rolled back and the
// client gets HTTP 500.
#include <stdexcept>
#include <string>

class CStoreError : public std::runtime_error {
 public:
  explicit CStoreError(const std::string& what) : std::runtime_error(what) {}
};
