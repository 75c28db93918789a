/*
 * Runs command-line tools and returns what they print, with pdftotext and pdfinfo on top of that.
 * A failed start or a non-zero exit gives an empty string, which PdfPages turns into -1.
 */
#include "tests/support/PdfTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace testsupport {

std::string RunTool(const std::string& program, const std::vector<std::string>& args) {
  int pipeEnds[2];
  // Close-on-exec keeps both pipe ends out of the child; the copy made on its standard output
  // stays open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int started = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, the read loop would never see the end of output.
  close(pipeEnds[1]);
  std::string output;
  if (started == 0) {
    char chunk[4096];
    for (;;) {
      // Output is drained before waitpid, since a child blocked on a full pipe would never exit.
      const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
      if (got > 0) {
        output.append(chunk, static_cast<size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
  }
  close(pipeEnds[0]);
  if (started != 0) return {};
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

std::string PdfText(const std::string& file, int page) {
  std::vector<std::string> args;
  // Page 0 or below leaves the range out and takes the whole document.
  if (page > 0) args = {"-f", std::to_string(page), "-l", std::to_string(page)};
  args.insert(args.end(), {"-layout", file, "-"});
  return RunTool("pdftotext", args);
}

int PdfPages(const std::string& file) {
  const std::string info = RunTool("pdfinfo", {file});
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  try {
    return std::stoi(info.substr(at + 6));
  } catch (...) {
    return -1;
  }
}

}  // namespace testsupport
