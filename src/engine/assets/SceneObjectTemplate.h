#pragma once
// Scene-object templates and scenes as data: the parsed JSON object tree
// that instantiation turns into live scene objects.
//
// A template entry is one JSON object, the root node; a scene entry is
// {"roots": [node, ...]}. A node (every key optional):
//   {"name": "Login", "active": true, "layer": 5,
//    "localPosition": [x, y, z], "localScale": [x, y, z],
//    "localRotation": [x, y, z, w]  or  "localEulerAngles": [x, y, z],
//    "rectTransform": {"anchorMin": [x, y], "anchorMax": [x, y],
//                      "anchoredPosition": [x, y], "sizeDelta": [w, h],
//                      "pivot": [x, y]},
//    "components": [{"type": "Button", "enabled": true, "fields": {...}}],
//    "children": [node, ...]}
// Unknown keys and wrong types are errors, so a typo in hand-made content
// shows up when the bundle is packed.
//
// Component fields stay JSON: the component type's own field table reads
// them when the template is instantiated. Inside fields, an object
//   {"$ref": "Panel/Ok"}  or  {"$ref": "Panel/Ok", "component": "Button"}
// refers to another object of the same tree (or a component on it) by its
// path from the instantiated root: "" is the root itself, "Panel/Ok" its
// child "Panel" and that one's child "Ok". In a scene the path starts at a
// root object's name. References are collected when the template is parsed
// and resolved after the whole tree exists.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

struct RectTransformData {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};
};

struct TemplateComponent {
  std::string type;  // the registered class name
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();
};

struct TemplateNode {
  std::string name;
  bool active = true;
  int layer = 0;
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};
  std::optional<RectTransformData> rectTransform;
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
  size_t index = 0;  // pre-order position in the tree (roots in order)
};

// A field that refers to an object of the tree.
struct TemplateReference {
  size_t node = 0;       // pre-order index of the node holding the field
  size_t component = 0;  // index of the component on that node
  std::string field;     // JSON pointer into the component's fields ("/target")
  std::string path;      // path of the object referred to, from the root
  std::string componentType;  // empty: the object itself
};

// The parsed tree shared by templates and scenes.
struct TemplateTree {
  std::vector<TemplateNode> roots;
  std::vector<TemplateReference> references;
  size_t nodeCount = 0;

  static constexpr int kMaxDepth = 128;

  // Parses one node (a template) or {"roots": [...]} (a scene); nullopt with
  // a reason naming the place of the fault.
  static std::optional<TemplateTree> ParseTemplate(std::string_view json, std::string* error);
  static std::optional<TemplateTree> ParseScene(std::string_view json, std::string* error);
};

class SceneObjectTemplate : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::SceneObjectTemplate;

  SceneObjectTemplate(std::string name, TemplateTree tree) : Asset(kKind, std::move(name)), tree_(std::move(tree)) {}

  // The root node; an empty node once destroyed.
  const TemplateNode& root() const;
  const TemplateTree& tree() const { return tree_; }
  size_t nodeCount() const { return tree_.nodeCount; }

 protected:
  void ReleaseData() override { tree_ = {}; }

 private:
  TemplateTree tree_;
};

class SceneAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Scene;

  SceneAsset(std::string name, TemplateTree tree) : Asset(kKind, std::move(name)), tree_(std::move(tree)) {}

  const std::vector<TemplateNode>& roots() const { return tree_.roots; }
  const TemplateTree& tree() const { return tree_; }

 protected:
  void ReleaseData() override { tree_ = {}; }

 private:
  TemplateTree tree_;
};

}  // namespace engine
