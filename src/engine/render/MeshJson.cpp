/*
 * Turns a JSON description into a Mesh, either from a built-in shape or from listed vertices and
 * triangles. The input is checked step by step, so the first fault found decides the reported
 * reason. Both routes end in Make.
 */
#include "engine/render/MeshJson.h"

#include <stdexcept>

namespace engine {

namespace {

// Returning the null pointer here lets callers report and leave in one statement; error may be
// null when no reason is wanted.
std::shared_ptr<Mesh> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return nullptr;
}

std::shared_ptr<Mesh> Make(std::string name, std::vector<Vector3> vertices, std::vector<int32_t> triangles) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  // Vertices must be set first, because SetTriangles refuses indices that name no stored vertex.
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> ReadMeshJson(const nlohmann::json& json, std::string* error) {
  if (!json.is_object()) return Fail(error, "a mesh is a JSON object");
  if (json.contains("primitive")) {
    if (json.size() != 1 || !json["primitive"].is_string()) return Fail(error, "\"primitive\" stands alone, as a name");
    const std::string name = json["primitive"].get<std::string>();
    // The first triangle has edges (0, 0, 10) and (10, 0, 10), whose cross product (0, 100, 0)
    // points up.
    if (name == "Plane")
      return Make("Plane", {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
    if (name == "Cube") {
      const float h = 0.5f;
      return Make("Cube",
                  {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}},
                  {4, 7, 6, 4, 6, 5, 0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 5, 1, 3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2});
    }
    return Fail(error, "unknown primitive \"" + name + "\"");
  }
  for (const auto& [key, value] : json.items())
    if (key != "vertices" && key != "triangles" && key != "name") return Fail(error, "unknown key \"" + key + "\"");
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;
  // A missing key reads as an empty array, so an empty object gives an empty mesh.
  const auto& v = json.value("vertices", nlohmann::json::array());
  const auto& t = json.value("triangles", nlohmann::json::array());
  if (!v.is_array() || !t.is_array()) return Fail(error, "\"vertices\" and \"triangles\" are arrays");
  for (const auto& p : v) {
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
      return Fail(error, "a vertex is three numbers");
    vertices.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  }
  if (t.size() % 3 != 0) return Fail(error, "triangles come in threes");
  for (const auto& i : t) {
    // The integer test comes first so that get is not called on other types. A number written as
    // 1.0 is a float and is refused.
    if (!i.is_number_integer() || i.get<int64_t>() < 0 || i.get<int64_t>() >= static_cast<int64_t>(vertices.size()))
      return Fail(error, "a triangle names a missing vertex");
    triangles.push_back(static_cast<int32_t>(i.get<int64_t>()));
  }
  if (vertices.size() > 65535) {
    // Keep the mesh's default 16-bit index format honest.
    return Fail(error, "more than 65535 vertices");
  }
  try {
    return Make(json.value("name", std::string()), std::move(vertices), std::move(triangles));
  } catch (const std::invalid_argument& e) {
    // A refusal by the mesh's own setters becomes an ordinary error message here.
    return Fail(error, e.what());
  }
}

}  // namespace engine
