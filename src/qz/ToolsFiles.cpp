// Tools members that touch files and binary records: the updater's folder
// copy and the mesh record reader.
#include <algorithm>
#include <stdexcept>

#include "engine/render/Mesh.h"
#include "engine/system/BinaryReader.h"
#include "qz/Logger.h"
#include "qz/Tools.h"

namespace fs = std::filesystem;

namespace Qz {
namespace {

std::vector<fs::directory_entry> Listing(const fs::path& folder) {
  std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  return entries;
}

int32_t ReadCount(engine::BinaryReader& reader, const char* what, size_t bytesPerItem) {
  int32_t count = reader.ReadInt32();
  if (count < 0) throw std::invalid_argument(std::string("mesh record: negative ") + what + " " + std::to_string(count));
  // A count larger than the bytes left can only be a cut-short record; fail
  // before allocating for it.
  reader.Require(static_cast<size_t>(count) * bytesPerItem);
  return count;
}

}  // namespace

void Tools::DirectoryCopy(const fs::path& source, const fs::path& destination) {
  if (!fs::is_directory(source)) return;
  if (!fs::is_directory(destination)) {
    if (fs::exists(fs::symlink_status(destination))) fs::remove(destination);
    fs::create_directories(destination);
  }
  std::vector<fs::path> folders;
  for (const auto& entry : Listing(source)) {
    if (entry.is_directory()) {
      folders.push_back(entry.path());
      continue;
    }
    fs::path target = destination / entry.path().filename();
    // The file takes the place of a folder of its name, with all it holds.
    if (fs::is_directory(fs::symlink_status(target))) fs::remove_all(target);
    fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
  }
  for (const auto& folder : folders) DirectoryCopy(folder, destination / folder.filename());
}

engine::Vector3 Tools::GetMeshFromBinaryReader(engine::BinaryReader& reader, std::shared_ptr<engine::Mesh>& mesh) {
  mesh = std::make_shared<engine::Mesh>();
  mesh->name = reader.ReadString();
  engine::Vector3 offset;
  offset.x = reader.ReadSingle();
  offset.y = reader.ReadSingle();
  offset.z = reader.ReadSingle();

  int32_t vertexCount = ReadCount(reader, "vertexCount", 12);
  std::vector<engine::Vector3> vertices(vertexCount);
  for (auto& v : vertices) {
    v.x = reader.ReadSingle();
    v.y = reader.ReadSingle();
    v.z = reader.ReadSingle();
  }
  int32_t indexCount = ReadCount(reader, "indexCount", 4);
  std::vector<int32_t> indices(indexCount);
  for (auto& i : indices) i = reader.ReadInt32();
  int32_t uvCount = ReadCount(reader, "uvCount", 8);
  std::vector<engine::Vector2> uvs(uvCount);
  for (auto& uv : uvs) {
    uv.x = reader.ReadSingle();
    uv.y = reader.ReadSingle();
  }

  // The switch keys on the number of indices, not on the vertices.
  if (indexCount > 65535) mesh->SetIndexFormat(engine::IndexFormat::UInt32);
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(indices));
  mesh->SetUVs(0, std::move(uvs));
  mesh->RecalculateNormals();
  return offset;
}

}  // namespace Qz
