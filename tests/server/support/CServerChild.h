#pragma once
// zorvo-server as a child process: started with its command line, its
// ready line read from standard output, its standard error kept in a file.
#include <sys/types.h>

#include <string>
#include <vector>

class CServerChild {
 public:
  CServerChild() = default;
  ~CServerChild();
  CServerChild(const CServerChild&) = delete;
  CServerChild& operator=(const CServerChild&) = delete;

  // Starts `program` with `args`; waits up to `timeoutMs` for the first line
  // of its standard output (empty when it ended or said nothing).
  std::string Start(const std::string& program, const std::vector<std::string>& args, const std::string& errorFile,
                    int timeoutMs = 10000);
  // The port of a ready line, -1 when there is none.
  static int PortOf(const std::string& readyLine);
  void Signal(int signal);
  // The exit status (-1 when killed by a signal or waiting failed).
  int Wait();
  pid_t Pid() const { return m_nPid; }

 private:
  pid_t m_nPid = -1;
  int m_nOut = -1;
};
