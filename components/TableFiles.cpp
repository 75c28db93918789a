/*
 * Reads the folder's entries one by one, comparing names in capitals, and stops at the first
 * regular file that matches.
 */
#include "components/TableFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "components/UpperCase.h"

bool TableFilesExist(const std::string& folder, const std::string& name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return false;
  const std::string wanted = UpperCase(name);
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string file = entry->d_name;
    if (file.size() < wanted.size()) continue;
    // For the name "a1", "A1" and "a1.dat" pass, while "a10.dat" has '0' where the dot must be.
    if (file.size() > wanted.size() && file[wanted.size()] != '.') continue;
    if (UpperCase(file.substr(0, wanted.size())) != wanted) continue;
    struct stat st {};
    if (::stat((folder + "/" + file).c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
  }
  return false;
}
