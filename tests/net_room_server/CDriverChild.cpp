/*
 * Forks a program with its stdin and stdout on pipes and gathers its output as whole lines that
 * tests look up by prefix. WaitFor, Poll and WaitExit pull output in through ReadMore; the lookups
 * search what is already gathered, so a caller polls or waits first. Once the child is reaped,
 * m_bReaped keeps its pid from being signalled or waited for again.
 */
#include "net_room_server/CDriverChild.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

using DriverClock = std::chrono::steady_clock;

CDriverChild::CDriverChild(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder, const std::string& serverUrl, const std::string& errorFile) {
  // The environment the shell reads its server address from.
  std::vector<std::string> environment = {"ZORVO_GAME_SERVER_URL=" + serverUrl};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // An inherited value is left out, since with two entries of one name it would be open which
    // one the child reads; 22 is the length of the name with its equals sign.
    if (std::strncmp(*entry, "ZORVO_GAME_SERVER_URL=", 22) != 0) environment.push_back(*entry);
  }
  std::vector<char*> envp;
  // The pointers lead into the strings, so they are taken once the vector is complete: growing it
  // later could move the strings and leave the pointers dangling.
  for (std::string& entry : environment) envp.push_back(&entry[0]);
  envp.push_back(nullptr);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int in[2];
  int out[2];
  // A failed pipe leaves m_Pid at -1, which Started() reports as false.
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  m_Pid = fork();
  if (m_Pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // The originals go once they are duplicated. A copy of in[1] left open here would keep the
    // child's own stdin from ever ending.
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    // _exit skips the exit handlers and stdio buffers copied from the test process, which would
    // otherwise run or be flushed twice.
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (!errorFile.empty()) {
      const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (error >= 0) {
        dup2(error, STDERR_FILENO);
        close(error);
      }
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // With out[1] still open here, reading the child's output would not report an end after the
  // child is gone.
  close(in[0]);
  close(out[1]);
  m_In = in[1];
  m_Out = out[0];
}

CDriverChild::~CDriverChild() {
  if (m_In >= 0) close(m_In);
  if (m_Pid > 0 && !m_bReaped) {
    // It ends on its stdin's end; a stuck one is stopped.
    if (WaitExit(std::chrono::seconds(10)) == -1) Kill();
  }
  // Closed last, because WaitExit still drains this pipe.
  if (m_Out >= 0) close(m_Out);
}

void CDriverChild::Command(const std::string& line) {
  const std::string text = line + "\n";
  EXPECT_EQ(write(m_In, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

std::string CDriverChild::WaitFor(const std::string& prefix, std::chrono::milliseconds patience) {
  const DriverClock::time_point end = DriverClock::now() + patience;
  for (;;) {
    // The gathered lines are searched before the clock is checked, so a line already there is
    // found even with no patience left.
    for (const std::string& line : m_Lines) {
      if (line.rfind(prefix, 0) == 0) return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - DriverClock::now()).count();
    if (left <= 0 || !ReadMore(static_cast<int>(left))) return "";
  }
}

void CDriverChild::Poll() {
  while (ReadMore(0)) {
  }
}

int CDriverChild::Count(const std::string& prefix) const {
  int count = 0;
  for (const std::string& line : m_Lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

bool CDriverChild::Heard(const std::string& prefix) const { return IndexOf(prefix) >= 0; }

int CDriverChild::IndexOf(const std::string& prefix) const {
  for (size_t i = 0; i < m_Lines.size(); ++i) {
    if (m_Lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

std::string CDriverChild::Last(const std::string& prefix) const {
  for (auto it = m_Lines.rbegin(); it != m_Lines.rend(); ++it) {
    if (it->rfind(prefix, 0) == 0) return *it;
  }
  return "";
}

std::string CDriverChild::Transcript() const {
  std::string all;
  for (const std::string& line : m_Lines) all += "  " + line + "\n";
  return all;
}

void CDriverChild::Kill() {
  if (m_Pid <= 0 || m_bReaped) return;
  kill(m_Pid, SIGKILL);
  waitpid(m_Pid, &m_nStatus, 0);
  m_bReaped = true;
}

int CDriverChild::WaitExit(std::chrono::milliseconds patience) {
  if (m_bReaped) return m_nStatus;
  if (m_Pid <= 0) return -1;
  const DriverClock::time_point end = DriverClock::now() + patience;
  for (;;) {
    if (waitpid(m_Pid, &m_nStatus, WNOHANG) == m_Pid) {
      m_bReaped = true;
      return m_nStatus;
    }
    if (DriverClock::now() > end) return -1;
    // Its output keeps flowing so that it never blocks on a full pipe.
    ReadMore(10);
  }
}

// False covers a timeout, the end of the output and an error alike.
bool CDriverChild::ReadMore(int milliseconds) {
  pollfd out{m_Out, POLLIN, 0};
  if (m_Out < 0 || poll(&out, 1, milliseconds) <= 0) return false;
  char buffer[4096];
  const ssize_t got = read(m_Out, buffer, sizeof buffer);
  if (got <= 0) return false;
  // A read may stop in the middle of a line: "rea" stays pending, and a following "dy\nx" yields
  // the line "ready" and leaves "x". Text without a closing newline does not reach m_Lines.
  m_Pending.append(buffer, static_cast<size_t>(got));
  for (size_t end = m_Pending.find('\n'); end != std::string::npos; end = m_Pending.find('\n')) {
    m_Lines.push_back(m_Pending.substr(0, end));
    m_Pending.erase(0, end + 1);
  }
  return true;
}
