/*
 * Holds one process-wide scratch folder in a static string; Make has to run before Path, which
 * would otherwise return a path at the filesystem root.
 */
#include "tests/fuzz/FuzzFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzzfolder {

namespace {
std::string folder;
}

void Make(const char* tag) {
  if (!folder.empty()) return;
  for (const char* root : {"/dev/shm", "/tmp"}) {
    std::string pattern = std::string(root) + "/netr-" + tag + "-fuzz-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern is the real folder name only after success; on
    // failure the next root is tried.
    if (mkdtemp(pattern.data())) {
      folder = pattern;
      break;
    }
  }
  if (folder.empty()) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

const std::string& Folder() { return folder; }

std::string Path(const std::string& name) { return folder + "/" + name; }

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzzfolder
