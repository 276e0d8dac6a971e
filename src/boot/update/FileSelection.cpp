/*
 * Cuts the server's file list down, in place, to the entries that must be fetched. Apply asks
 * Needed about each entry; Needed checks the paths, works out which local file the entry stands
 * for and compares it, then falls back on the staging copy. A file is hashed only when its length
 * already fits. The mapping and the shipped list are borrowed pointers and must stay alive during
 * the call.
 */
#include "boot/update/FileSelection.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "boot/update/FileTool.h"
#include "qz/Format.h"
#include "qz/Logger.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOnDemandSuffix = "__download";

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string RemoveAll(std::string text, std::string_view piece) {
  // The search resumes at the cut. `piece` must not be empty, or the loop would never end.
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
  return text;
}

// Keeps empty pieces: "a//b" gives "a", "", "b", and an empty text gives one empty piece, so the
// result has at least one element. InsideFolder needs the empty pieces to refuse doubled and
// trailing slashes.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

bool IsNativeLibrary(const std::string& path) { return EndsWith(path, ".so"); }
bool IsCodeLibrary(const std::string& path) { return EndsWith(path, ".dll"); }

// Whether the file holds exactly size + extra bytes whose first `size` have
// the MD5 `hash`.
bool FileMatches(const fs::path& file, int32_t size, int32_t extra, const std::string& hash) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  auto length = static_cast<int64_t>(fs::file_size(file, ec));
  // With size 1000 and extra 16 the file must hold 1016 bytes, of which the first 1000 are hashed;
  // another length is refused without reading the content.
  if (ec || length - extra != size) return false;
  return Shared::FileTool::GetMD5HashFromFilePrefix(file.string(), static_cast<uint64_t>(size)) == hash;
}

}  // namespace

bool FileSelection::InsideFolder(const std::string& root, const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find(':') != std::string::npos)
    return false;
  for (const std::string& step : Split(path, '/'))
    if (step.empty() || step == "." || step == "..") return false;
  std::error_code ec;
  // Resolves symbolic links in the part of the path that exists, so a link inside the root that
  // leads elsewhere is noticed, which the text checks above cannot do.
  fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return false;
  fs::path target = fs::weakly_canonical(fs::path(root) / path, ec);
  if (ec) return false;
  // Compared step by step, not as text: "/data/app2" is not inside "/data/app". The root itself is
  // refused too, as the target must have a step left over.
  auto [rootEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
  return rootEnd == base.end() && targetAt != target.end();
}

bool FileSelection::Needed(const ResInfo& entry) const {
    if (!InsideFolder(persistent, entry.path)) {
      Qz::Logger::LogWarning(Qz::Format("资源路径不在缓存目录内，已忽略: {0}", entry.path));
      return false;
    }
    const BundleLoader::BundleNameMap* record = nullptr;
    if (mapping) {
      auto it = mapping->find(entry.path);
      if (it != mapping->end()) record = &it->second;
    }
    // The mapped name is joined to the persistent and staging folders below, so it has to pass the
    // same check as the listed path.
    if (record && !InsideFolder(persistent, record->newName)) {
      Qz::Logger::LogWarning(Qz::Format("资源路径不在缓存目录内，已忽略: {0}", record->newName));
      return false;
    }
    const int32_t extra = record ? record->extLength : 0;
    const bool native = IsNativeLibrary(entry.path);
    const bool code = IsCodeLibrary(entry.path);
    fs::path local;
    if (native || code) {
      if (filesDir.empty()) return false;
      // For the ABI "arm64-v8a", "libpath/arm64-v8a_main.so" becomes "main.so" in the device files
      // folder; a .dll keeps its name after the prefix is removed.
      std::string name = RemoveAll(entry.path, "libpath/");
      if (native) {
        std::vector<std::string> pieces = Split(name, '_');
        if (pieces.size() < 2 || pieces[0] != abi) return false;
        name = pieces[1];
      }
      if (!InsideFolder(filesDir, name)) return false;
      local = fs::path(filesDir) / name;
    } else {
      local = fs::path(persistent) / (record ? record->newName : entry.path);
    }

    std::error_code ec;
    if (fs::exists(local, ec)) {
      // A copy that is present but differs goes straight to the staging check; the shipped list
      // excuses only a missing file.
      if (FileMatches(local, entry.size, extra, entry.hash)) return false;
    } else {
      if (native || code || EndsWith(entry.path, kOnDemandSuffix)) return false;
      // Guard: only the package's own list says a file ships with it; after
      // an update the cached copy is the server's list, which would call a
      // downloaded file that has gone missing current and never fetch it.
      if (shipped) {
        for (const ResInfo& file : shipped->files)
          if (file.path == entry.path && file.hash == entry.hash) return false;
      }
    }
    if (FileMatches(fs::path(staging) / (record ? record->newName : entry.path), entry.size, extra, entry.hash)) return false;
    Qz::Logger::LogFormat("====需要更新===={0}===========", entry.path);
    return true;
  }

void FileSelection::Apply(std::vector<ResInfo>& files) const {
  std::vector<ResInfo> kept;
  std::vector<bool> keep(files.size());
  // From the last entry to the first, as the log reads.
  for (size_t i = files.size(); i-- > 0;) {
    try {
      keep[i] = Needed(files[i]);
    } catch (const std::exception& e) {
      // A local copy that cannot be read is fetched again.
      Qz::Logger::LogError(e.what());
      keep[i] = true;
    }
  }
  // Moving starts only after every decision is made, and runs forwards, which restores the list
  // order after the backward pass.
  for (size_t i = 0; i < files.size(); ++i)
    if (keep[i]) kept.push_back(std::move(files[i]));
  files = std::move(kept);
}
