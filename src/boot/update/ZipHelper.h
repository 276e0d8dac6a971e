#pragma once
// ZipHelper: the archive operations of the updater on engine::ZipReader and
// engine::ZipWriter. Extraction refuses entries whose names are absolute or
// climb out with "..", and entries stored as links; nothing is written for
// them. Errors throw (engine::ZipError, std::runtime_error).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ZipWriter;
}

class ZipHelper {
 public:
  // An empty `strDirectory` is the current working folder. Existing files
  // are replaced only with `overWrite`.
  static void UnZip(const std::string& zipedFile, const std::string& strDirectory, const std::string& password,
                    bool overWrite);
  static void UnZipBytes(std::vector<uint8_t> zipedContent, const std::string& strDirectory,
                         const std::string& password, bool overWrite);

  // One entry `filePathInZip` holding the file; a missing source throws
  // "file not exist: " + path.
  static void ZipFile(const std::string& fileToZip, const std::string& filePathInZip, const std::string& zipedFile,
                      int compressionLevel);
  // One entry named after the file (the text after the last "/"), level 5.
  static void ZipFile(const std::string& fileToZip, const std::string& zipedFile);
  // The whole tree below `strDirectory`.
  static void ZipFileDirectory(const std::string& strDirectory, const std::string& zipedFile);
  // Adds the files of `strDirectory` as parentPath + name, recursing into
  // sub-folders with parentPath + folder + "/".
  static void ZipSetp(const std::string& strDirectory, engine::ZipWriter& s, const std::string& parentPath);
};
