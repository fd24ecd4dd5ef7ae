#pragma once
// The text descriptions the content tools read: one statement per line, a
// keyword followed by its words, "#" starting a comment to the end of the line.
#include <functional>
#include <istream>
#include <string>

namespace tools {

class CStatementReader {
 public:
  enum EResult { kOk, kBad, kUnknown };
  // Reads the words of one statement. kBad may come with a message of its
  // own; without one the statement is reported as bad.
  using Handler = std::function<EResult(const std::string& keyword, std::istream& words, std::string* message)>;

  // Every statement through the handler; words left over make a statement
  // bad. False with "line N: ..." at the first failure.
  static bool Read(std::istream& in, const Handler& handler, std::string* error);
};

}  // namespace tools
