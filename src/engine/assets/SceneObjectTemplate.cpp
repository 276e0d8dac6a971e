#include "engine/assets/SceneObjectTemplate.h"

#include "engine/assets/JsonRead.h"

namespace engine {
namespace {

class TreeParser {
 public:
  explicit TreeParser(TemplateTree& tree) : tree_(tree) {}

  // Takes the component fields out of `json` rather than copying them.
  TemplateNode Node(nlohmann::json& json, const std::string& where, int depth) {
    if (depth > TemplateTree::kMaxDepth)
      throw JsonReadError(where + ": deeper than " + std::to_string(TemplateTree::kMaxDepth) + " levels");
    JsonReader reader(json, where);
    reader.AllowOnly({"name", "active", "layer", "localPosition", "localRotation", "localEulerAngles", "localScale",
                      "rectTransform", "components", "children"});
    TemplateNode node;
    node.index = tree_.nodeCount++;
    node.name = reader.String("name", "");
    const std::string here = where + (node.name.empty() ? "" : "(" + node.name + ")");
    JsonReader named(json, here);
    node.active = named.Bool("active", true);
    node.layer = named.Int("layer", 0, 0, 31);
    node.localPosition = named.Vector3Value("localPosition", {});
    node.localScale = named.Vector3Value("localScale", Vector3::one());
    if (named.Has("localRotation") && named.Has("localEulerAngles"))
      throw JsonReadError(here + ": give localRotation or localEulerAngles, not both");
    if (named.Has("localEulerAngles"))
      node.localRotation = Quaternion::Euler(named.Vector3Value("localEulerAngles", {}));
    else
      node.localRotation = named.QuaternionValue("localRotation", Quaternion::identity());

    if (const nlohmann::json* rect = named.Object("rectTransform")) {
      JsonReader r(*rect, here + ".rectTransform");
      r.AllowOnly({"anchorMin", "anchorMax", "anchoredPosition", "sizeDelta", "pivot"});
      RectTransformData data;
      data.anchorMin = r.Vector2Value("anchorMin", data.anchorMin);
      data.anchorMax = r.Vector2Value("anchorMax", data.anchorMax);
      data.anchoredPosition = r.Vector2Value("anchoredPosition", data.anchoredPosition);
      data.sizeDelta = r.Vector2Value("sizeDelta", data.sizeDelta);
      data.pivot = r.Vector2Value("pivot", data.pivot);
      node.rectTransform = data;
    }

    if (named.Array("components")) {
      nlohmann::json* components = &json["components"];
      for (size_t i = 0; i < components->size(); ++i) {
        const std::string cwhere = here + ".components[" + std::to_string(i) + "]";
        JsonReader c((*components)[i], cwhere);
        c.AllowOnly({"type", "enabled", "fields"});
        TemplateComponent component;
        component.type = c.String("type", "");
        if (component.type.empty()) throw JsonReadError(cwhere + ".type is missing");
        component.enabled = c.Bool("enabled", true);
        if (const nlohmann::json* fields = c.Object("fields")) {
          CollectReferences(*fields, node.index, i, "", cwhere + ".fields", 0);
          component.fields = std::move((*components)[i]["fields"]);
        }
        node.components.push_back(std::move(component));
      }
    }

    if (named.Array("children")) {
      nlohmann::json* children = &json["children"];
      node.children.reserve(children->size());
      for (size_t i = 0; i < children->size(); ++i)
        node.children.push_back(Node((*children)[i], here + "/" + std::to_string(i), depth + 1));
    }
    return node;
  }

 private:
  static std::string EscapePointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
      if (c == '~') out += "~0";
      else if (c == '/') out += "~1";
      else out += c;
    }
    return out;
  }

  void CollectReferences(const nlohmann::json& value, size_t node, size_t component, const std::string& pointer,
                         const std::string& where, int depth) {
    if (depth > TemplateTree::kMaxDepth) throw JsonReadError(where + ": fields nest too deep");
    if (value.is_object()) {
      if (value.contains("$ref")) {
        JsonReader ref(value, where);
        ref.AllowOnly({"$ref", "component"});
        TemplateReference reference;
        reference.node = node;
        reference.component = component;
        reference.field = pointer;
        reference.path = ref.String("$ref", "");
        reference.componentType = ref.String("component", "");
        if (!reference.path.empty() && (reference.path.front() == '/' || reference.path.back() == '/' ||
                                        reference.path.find("//") != std::string::npos))
          throw JsonReadError(where + ": bad reference path \"" + reference.path + "\"");
        tree_.references.push_back(std::move(reference));
        return;
      }
      for (const auto& item : value.items()) {
        if (!item.value().is_structured()) continue;  // only objects and arrays can hold references
        CollectReferences(item.value(), node, component, pointer + "/" + EscapePointerToken(item.key()),
                          where + "." + item.key(), depth + 1);
      }
    } else if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_structured()) continue;
        CollectReferences(value[i], node, component, pointer + "/" + std::to_string(i),
                          where + "[" + std::to_string(i) + "]", depth + 1);
      }
    }
  }

  TemplateTree& tree_;
};

std::optional<TemplateTree> Parse(std::string_view text, bool scene, std::string* error) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  TemplateTree tree;
  try {
    TreeParser parser(tree);
    if (scene) {
      JsonReader reader(json, "scene");
      reader.AllowOnly({"roots"});
      if (reader.Array("roots")) {
        nlohmann::json& roots = json["roots"];
        for (size_t i = 0; i < roots.size(); ++i)
          tree.roots.push_back(parser.Node(roots[i], "roots[" + std::to_string(i) + "]", 0));
      }
    } else {
      tree.roots.push_back(parser.Node(json, "root", 0));
    }
  } catch (const JsonReadError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return tree;
}

}  // namespace

std::optional<TemplateTree> TemplateTree::ParseTemplate(std::string_view json, std::string* error) {
  return Parse(json, false, error);
}

std::optional<TemplateTree> TemplateTree::ParseScene(std::string_view json, std::string* error) {
  return Parse(json, true, error);
}

const TemplateNode& SceneObjectTemplate::root() const {
  static const TemplateNode empty;
  return tree_.roots.empty() ? empty : tree_.roots.front();
}

}  // namespace engine
