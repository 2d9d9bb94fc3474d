// Test helper: runs a program in a child process with a time limit, its output sent where asked.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace notefall::testing {

enum class StandardOutput {
  File,        // a scratch file, read back into `out`
  DevFull,     // /dev/full: every write fails with "No space left on device"
  ClosedPipe,  // a pipe whose reading end is already closed
};

struct ProgramResult {
  int status = -1;  // the exit status, or -1 when a signal ended the program
  int signal = 0;   // the signal that ended it, if any
  std::string out, err;
};

inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A program that has not ended after `seconds` is killed by SIGALRM, so a test never hangs on a
// blocking open or an endless write.
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& scratch, StandardOutput output = StandardOutput::File,
                                bool ignoreSigpipe = false, unsigned seconds = 10) {
  const std::filesystem::path outPath = scratch / "stdout";
  const std::filesystem::path errPath = scratch / "stderr";
  int pipeEnds[2] = {-1, -1};
  if (output == StandardOutput::ClosedPipe && ::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    int outFd = -1;
    switch (output) {
      case StandardOutput::File:
        outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
      case StandardOutput::DevFull:
        outFd = ::open("/dev/full", O_WRONLY);
        break;
      case StandardOutput::ClosedPipe:
        ::close(pipeEnds[0]);
        outFd = pipeEnds[1];
        break;
    }
    const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int inFd = ::open("/dev/null", O_RDONLY);
    if (outFd < 0 || errFd < 0 || inFd < 0) ::_exit(127);
    ::dup2(inFd, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    ::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);  // kept across exec
    ::alarm(seconds);                                      // so is a pending alarm
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  if (output == StandardOutput::ClosedPipe) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
  }
  int wait = 0;
  ::waitpid(child, &wait, 0);
  ProgramResult result;
  if (WIFEXITED(wait)) result.status = WEXITSTATUS(wait);
  if (WIFSIGNALED(wait)) result.signal = WTERMSIG(wait);
  if (output == StandardOutput::File) result.out = ReadFileText(outPath);
  result.err = ReadFileText(errPath);
  return result;
}

}  // namespace notefall::testing
