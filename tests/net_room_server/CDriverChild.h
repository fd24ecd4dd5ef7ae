#pragma once
// One headless driver program as a child process: its arguments, its stdin
// to write commands to, its stdout read line by line, its stderr (the game's
// log) into a file of its own. The destructor closes stdin (the drivers end
// on it) and waits a while, then stops a stuck child.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class CDriverChild {
 public:
  // `program` run in `folder` with ZORVO_GAME_SERVER_URL set to `serverUrl`;
  // stderr goes to `errorFile` (empty: inherited).
  CDriverChild(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
               const std::string& serverUrl, const std::string& errorFile = "");
  ~CDriverChild();
  CDriverChild(const CDriverChild&) = delete;
  CDriverChild& operator=(const CDriverChild&) = delete;

  bool Started() const { return m_Pid > 0 && m_In >= 0 && m_Out >= 0; }
  void Command(const std::string& line);
  // Waits for a line starting with `prefix` (any line so far counts); the
  // line, or empty when the program ended or the patience ran out.
  std::string WaitFor(const std::string& prefix, std::chrono::milliseconds patience = std::chrono::seconds(20));
  // Reads what has come so far without waiting.
  void Poll();
  int Count(const std::string& prefix) const;
  bool Heard(const std::string& prefix) const;
  // The last line starting with `prefix`, empty without one.
  std::string Last(const std::string& prefix) const;
  const std::vector<std::string>& Lines() const { return m_Lines; }
  // The index of the first line starting with `prefix`, -1 without one.
  int IndexOf(const std::string& prefix) const;
  std::string Transcript() const;
  // SIGKILL now, and reaped.
  void Kill();
  // Waits up to `patience` for the child to end; its wait status, or -1 when
  // it still runs.
  int WaitExit(std::chrono::milliseconds patience);
  pid_t Pid() const { return m_Pid; }

 private:
  bool ReadMore(int milliseconds);

  pid_t m_Pid = -1;
  int m_In = -1;
  int m_Out = -1;
  bool m_bReaped = false;
  int m_nStatus = 0;
  std::string m_Pending;
  std::vector<std::string> m_Lines;
};
