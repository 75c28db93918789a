/*
 * Walks the base folder once, filters its entries and returns the surviving names sorted.
 */
#include "app/dialogs/GroupsFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::vector<std::string> ListGroupDeviceFolders(const std::string& base) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened, or an error part-way, ends the loop; names gathered so far are
  // still sorted and returned.
  for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    const fs::file_status status = it->symlink_status(error);
    if (error) break;
    if (status.type() != fs::file_type::directory) continue;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}
