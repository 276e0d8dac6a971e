/*
 * Turns a recipe file into baked navigation mesh bytes: it reads the JSON settings, parses the
 * scene the recipe names, gathers that scene's geometry and links, and hands both to
 * NavMeshBuilder. Gathering takes two passes, because a link may end at an object that comes later
 * in the tree. The walk over the tree records world positions and unresolved links, and only
 * afterwards are link ends looked up by path. The first failure stops the bake and travels up as
 * one message, gaining the scene's path on the way.
 */
#include "engine/nav/NavMeshBake.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/MeshJson.h"

namespace engine {

namespace {

// Returns false so that a caller can report and leave in one statement. A null `error` drops the
// message.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// A link whose end is still a scene path, held until the walk has recorded every active object's
// position.
struct PendingLink {
  std::string name;
  Vector3 start;
  std::string endPath;
  bool oneWay = false;
  int tag = 0;
};

struct Walker {
  NavBuildInput input;
  std::map<std::string, Vector3> positions;  // object path -> world position
  std::vector<PendingLink> links;
  std::string error;

  // Depth first, parents before children, since each world matrix builds on its parent's. With no
  // rotation or scaling, a child at local x 2 under a parent at x 10 is recorded at x 12. False
  // means `error` is set and the walk must stop.
  bool Visit(const TemplateNode& node, const Matrix4x4& parent, const std::string& parentPath) {
    // Skips the whole subtree without failing. Its objects get no position, so a link that ends at
    // one of them is refused later.
    if (!node.active) return true;
    const std::string path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    const Matrix4x4 world = parent * Matrix4x4::TRS(node.localPosition, node.localRotation, node.localScale);
    // Objects that share a path share one entry, and the one visited last sets the position.
    positions[path] = world.GetPosition();
    const std::string where = "object '" + path + "'";

    // Tags are read in a loop of their own because the NavMeshTag may stand after the MeshFilter
    // it applies to. The last enabled one wins, and children start again from 0 instead of
    // inheriting it.
    int tag = 0;
    for (const TemplateComponent& c : node.components) {
      if (c.type != "NavMeshTag" || !c.enabled) continue;
      const auto& value = c.fields.value("tag", nlohmann::json(0));
      if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() > 15)
        return Fail(&error, where + ": NavMeshTag.tag must be 0..15");
      tag = value.get<int>();
    }
    for (const TemplateComponent& c : node.components) {
      if (c.type == "MeshFilter" && c.fields.contains("mesh")) {
        std::string why;
        auto mesh = ReadMeshJson(c.fields["mesh"], &why);
        if (!mesh) return Fail(&error, where + ": MeshFilter.mesh: " + why);
        input.AddMesh(mesh->vertices(), mesh->triangles(), world, tag);
      } else if (c.type == "NavMeshLink" && c.enabled) {
        // The link's tag comes from its own component, not from the object's NavMeshTag.
        PendingLink link{path, world.GetPosition(), "", false, 0};
        const auto& end = c.fields.value("end", nlohmann::json());
        if (!end.is_object() || !end.contains("$ref") || !end["$ref"].is_string())
          return Fail(&error, where + ": NavMeshLink.end must refer to an object");
        link.endPath = end["$ref"].get<std::string>();
        const auto& oneWay = c.fields.value("oneWay", nlohmann::json(false));
        const auto& linkTag = c.fields.value("tag", nlohmann::json(0));
        if (!oneWay.is_boolean() || !linkTag.is_number_integer() || linkTag.get<int>() < 0 || linkTag.get<int>() > 15)
          return Fail(&error, where + ": NavMeshLink.oneWay or tag has a bad value");
        link.oneWay = oneWay.get<bool>();
        link.tag = linkTag.get<int>();
        links.push_back(std::move(link));
      }
    }
    for (const TemplateNode& child : node.children)
      if (!Visit(child, world, path)) return false;
    return true;
  }
};

bool ReadText(const std::filesystem::path& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

std::optional<NavBuildInput> CollectNavBuildInput(const TemplateTree& scene, std::string* error) {
  Walker walker;
  for (const TemplateNode& root : scene.roots) {
    if (!walker.Visit(root, Matrix4x4::identity(), "")) {
      Fail(error, walker.error);
      return std::nullopt;
    }
  }
  // Paths must match exactly, names joined by "/" from the root, as in "Yard/Gate".
  for (const PendingLink& link : walker.links) {
    auto end = walker.positions.find(link.endPath);
    if (end == walker.positions.end()) {
      Fail(error, "link '" + link.name + "' ends at '" + link.endPath + "', which is not an active object");
      return std::nullopt;
    }
    walker.input.links.push_back({link.start, end->second, !link.oneWay, link.tag, link.name});
  }
  // The move is spelled out because a member of a local variable would otherwise be copied on
  // return.
  return std::move(walker.input);
}

// `bytes` is written only on success, so a failed bake leaves the caller's buffer as it was.
bool BakeNavMeshRecipe(const std::filesystem::path& recipe, std::vector<uint8_t>* bytes, std::string* error) {
  std::string text;
  if (!ReadText(recipe, &text)) return Fail(error, "cannot read the recipe");
  // With exceptions turned off, malformed text, an empty file included, yields a discarded value
  // that the next check refuses.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("scene") || !json["scene"].is_string())
    return Fail(error, "a recipe is {\"scene\": \"<scene file>\", \"settings\": {...}}");
  // Unknown keys are errors, so a misspelt one cannot quietly leave a default in force.
  for (const auto& [key, value] : json.items())
    if (key != "scene" && key != "settings") return Fail(error, "unknown key \"" + key + "\"");

  NavBuildSettings settings;
  if (json.contains("settings")) {
    const auto& s = json["settings"];
    if (!s.is_object()) return Fail(error, "\"settings\" is an object");
    // Maps each JSON key to the field it sets. Settings the recipe omits keep the defaults of
    // NavBuildSettings.
    const std::pair<const char*, float*> fields[] = {
        {"cellSize", &settings.cellSize},
        {"cellHeight", &settings.cellHeight},
        {"agentHeight", &settings.agentHeight},
        {"agentRadius", &settings.agentRadius},
        {"agentMaxClimb", &settings.agentMaxClimb},
        {"agentMaxSlope", &settings.agentMaxSlope},
        {"regionMinSize", &settings.regionMinSize},
        {"regionMergeSize", &settings.regionMergeSize},
        {"edgeMaxLength", &settings.edgeMaxLength},
        {"edgeMaxError", &settings.edgeMaxError},
        {"detailSampleDistance", &settings.detailSampleDistance},
        {"detailSampleMaxError", &settings.detailSampleMaxError},
    };
    for (const auto& [key, value] : s.items()) {
      bool known = false;
      for (const auto& [name, field] : fields) {
        if (key != name) continue;
        if (!value.is_number()) return Fail(error, "setting \"" + key + "\" is a number");
        *field = value.get<float>();
        known = true;
      }
      if (!known) return Fail(error, "unknown setting \"" + key + "\"");
    }
  }

  // The scene is found relative to the recipe's folder: "maps/a.json" naming "b.json" reads
  // "maps/b.json".
  const std::filesystem::path scenePath = recipe.parent_path() / json["scene"].get<std::string>();
  std::string sceneText;
  if (!ReadText(scenePath, &sceneText)) return Fail(error, "cannot read the scene " + scenePath.string());
  std::string why;
  auto tree = TemplateTree::ParseScene(sceneText, &why);
  if (!tree) return Fail(error, scenePath.string() + ": " + why);
  auto input = CollectNavBuildInput(*tree, &why);
  if (!input) return Fail(error, scenePath.string() + ": " + why);
  // Must come before Build, since the collected input does not carry the recipe's settings.
  input->settings = settings;
  auto baked = NavMeshBuilder::Build(*input, &why);
  if (!baked) return Fail(error, scenePath.string() + ": " + why);
  *bytes = std::move(*baked);
  return true;
}

}  // namespace engine
