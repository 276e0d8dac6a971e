#include "boot/update/ZipHelper.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/services/Zip.h"

namespace {

namespace fs = std::filesystem;

std::string Folder(const std::string& strDirectory) {
  std::string folder = strDirectory.empty() ? fs::current_path().string() : strDirectory;
  if (folder.back() != '/') folder += '/';
  return folder;
}

void RequireFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) throw std::runtime_error("file not exist: " + path);
}

}  // namespace

void ZipHelper::UnZip(const std::string& zipedFile, const std::string& strDirectory, const std::string& password,
                      bool overWrite) {
  engine::ZipReader::Open(zipedFile, password).ExtractTo(Folder(strDirectory), overWrite);
}

void ZipHelper::UnZipBytes(std::vector<uint8_t> zipedContent, const std::string& strDirectory,
                           const std::string& password, bool overWrite) {
  engine::ZipReader::OpenBytes(std::move(zipedContent), password).ExtractTo(Folder(strDirectory), overWrite);
}

void ZipHelper::ZipFile(const std::string& fileToZip, const std::string& filePathInZip, const std::string& zipedFile,
                        int compressionLevel) {
  RequireFile(fileToZip);
  engine::ZipWriter writer(zipedFile);
  writer.AddFile(filePathInZip, fileToZip, compressionLevel);
  writer.Close();
}

void ZipHelper::ZipFile(const std::string& fileToZip, const std::string& zipedFile) {
  RequireFile(fileToZip);
  size_t slash = fileToZip.find_last_of('/');
  ZipFile(fileToZip, slash == std::string::npos ? fileToZip : fileToZip.substr(slash + 1), zipedFile, 5);
}

void ZipHelper::ZipFileDirectory(const std::string& strDirectory, const std::string& zipedFile) {
  engine::ZipWriter writer(zipedFile);
  ZipSetp(strDirectory, writer, "");
  writer.Close();
}

void ZipHelper::ZipSetp(const std::string& strDirectory, engine::ZipWriter& s, const std::string& parentPath) {
  std::string folder = strDirectory;
  if (folder.empty() || folder.back() != '/') folder += '/';
  std::vector<fs::directory_entry> entries(fs::directory_iterator(folder), fs::directory_iterator{});
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
  for (const auto& entry : entries) {
    std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      ZipSetp(entry.path().string(), s, parentPath + name + "/");
    } else if (entry.is_regular_file()) {
      s.AddFile(parentPath + name, entry.path().string());
    }
  }
}
