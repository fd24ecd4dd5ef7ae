/*
 * Forks and executes a program with its standard output on a pipe, and returns the first line it
 * prints. PortOf then takes the port out of that line, and Signal and Wait end the run. The pid is
 * -1 whenever there is no child left to signal or reap, which Wait and the destructor rely on.
 */
#include "server/support/CServerChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

CServerChild::~CServerChild() {
  if (m_nPid > 0) {
    kill(m_nPid, SIGKILL);
    Wait();
  }
  if (m_nOut >= 0) close(m_nOut);
}

std::string CServerChild::Start(const std::string& program, const std::vector<std::string>& args,
                                const std::string& errorFile, int timeoutMs) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::string();
  m_nPid = fork();
  if (m_nPid == 0) {
    // The copy made by dup2 lacks O_CLOEXEC, so it outlives execv while both original pipe ends
    // close.
    dup2(out[1], 1);
    int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (error >= 0) dup2(error, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv failed; _exit skips the exit handlers copied from the parent.
    _exit(127);
  }
  // With this end left open, the read below would never see end of file when the child dies.
  close(out[1]);
  m_nOut = out[0];
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (line.find('\n') == std::string::npos) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    pollfd wait{m_nOut, POLLIN, 0};
    if (left <= 0 || poll(&wait, 1, left) <= 0) break;
    char c[256];
    ssize_t count = read(m_nOut, c, sizeof c);
    if (count <= 0) break;
    line.append(c, static_cast<size_t>(count));
  }
  size_t end = line.find('\n');
  // Bytes read past the newline are dropped.
  return end == std::string::npos ? std::string() : line.substr(0, end);
}

int CServerChild::PortOf(const std::string& readyLine) {
  const std::string key = "\"http_port\":";
  size_t at = readyLine.find(key);
  return at == std::string::npos ? -1 : atoi(readyLine.c_str() + at + key.size());
}

void CServerChild::Signal(int signal) {
  if (m_nPid > 0) kill(m_nPid, signal);
}

int CServerChild::Wait() {
  if (m_nPid <= 0) return -1;
  int status = 0;
  pid_t done = waitpid(m_nPid, &status, 0);
  // Forgetting the reaped pid keeps a later Signal or the destructor from hitting a process that
  // reuses it.
  m_nPid = -1;
  if (done < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
