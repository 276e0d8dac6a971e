// The editors' table writer.

#include <filesystem>
#include <fstream>

#include "boot/sdk/GMEvent.h"
#include "engine/platform/Application.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConfigManager.h"

namespace Config {

void ConfigManager::Save(const TableType& type, const LoadedRows& rows, const std::string& dirPath) {
  if (!type.AssetName) {
    Qz::Logger::LogError(Qz::Format("{0}没有找到AssetName属性", type.name));
    return;
  }
  // The file name comes from the folder and the class's own asset name only.
  std::filesystem::path file = dirPath.empty()
                                   ? std::filesystem::path(engine::Application::dataPath()) / "Res/configs"
                                   : std::filesystem::path(dirPath);
  file /= *type.AssetName + ".json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << type.Write(rows);
    if (!out) {
      Qz::Logger::LogError(Qz::Format("{0}写入失败", file.string()));
      return;
    }
  }
  ShellCommand::ProcessCommand("jsonformat", file.string());
}

}  // namespace Config
