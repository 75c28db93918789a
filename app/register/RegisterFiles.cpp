/*
 * Turns the register's INI entries and folders into plain values. Notes and numbers come from an
 * IniFile the caller has opened, subfolder names from the disk. The functions share no state, and
 * a missing entry or folder shows up as a default or a shorter list.
 */
#include "app/register/RegisterFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/PluginNames.h"

namespace {
constexpr int kMaxNoteLines = 255;
}

std::vector<std::string> ReadRegisterNotes(const platform::IniFile& ini) {
  std::vector<std::string> notes;
  for (int i = 0; i < kMaxNoteLines; ++i) {
    std::string line = ini.ReadString("Notes", std::to_string(i), "");
    if (line.empty()) break;
    notes.push_back(std::move(line));
  }
  return notes;
}

uint32_t ReadUnsigned32(const platform::IniFile& ini, const std::string& section,
                        const std::string& key, uint32_t defaultValue) {
  return static_cast<uint32_t>(ini.ReadInt64(section, key, defaultValue));
}

std::vector<std::string> ListSubfolders(const std::string& folder, size_t limit) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  // On failure the iterator equals `end` and `ec` is set, so the loop is skipped.
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Kept apart from `ec`: an entry whose type can't be read is skipped without ending the
    // listing.
    std::error_code typeError;
    if (it->is_directory(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  // Cut after sorting, so the names kept don't depend on directory order.
  if (names.size() > limit) names.resize(limit);
  return names;
}

std::string DeviceFolderName(const std::string& baseFolder, uint32_t serial, uint32_t identity) {
  return platform::JoinPath(baseFolder, std::to_string(serial) + "&" + std::to_string(identity));
}
