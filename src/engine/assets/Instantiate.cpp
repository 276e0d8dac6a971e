/*
 * Turns template nodes into live objects in two passes over one TreeBuilder. Build creates objects
 * and components below an inactive root and queues the components that have fields; ApplyFields
 * then works through the queue, with TreeReferences turning paths into the new objects. The entry
 * points activate the root last, and only if its node is active. Since activation runs component
 * code that may destroy the root, they hold it through a Ref from then on. The template tree must
 * outlive the builder, which points into it.
 */
#include "engine/assets/Instantiate.h"

#include <optional>
#include <string_view>

#include "engine/assets/SerializedFields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr const char* kRectTransform = "RectTransform";

// Paths are resolved from the new roots: for a template the one root ("" is
// the root itself), for a scene the first segment names a root.
class TreeReferences : public FieldReadContext {
 public:
  // Needs a real bool. The other constructor needs a std::string: a const char* would convert to
  // bool and silently choose this one.
  TreeReferences(const std::vector<SceneObject*>& roots, bool scene) : roots_(roots), scene_(scene) {}
  // A copy of one child of a template's root: the template's paths start at
  // that root, so the child's own name (and its slash) is taken off them;
  // a path outside the child finds nothing.
  TreeReferences(const std::vector<SceneObject*>& roots, std::string childPrefix)
      : roots_(roots), scene_(false), childPrefix_(std::move(childPrefix)) {}

  // Gives the object itself, or one of its components when the reference names one; null with a
  // reason otherwise. `reference` must be an object that has "$ref", since the const operator[]
  // does not check for the key.
  Object* Resolve(const nlohmann::json& reference, std::string* error) const override {
    const auto& path_value = reference["$ref"];
    if (!path_value.is_string()) return Fail(error, "has a reference whose \"$ref\" is not a string");
    const std::string path = path_value.get<std::string>();
    SceneObject* target = nullptr;
    // With the prefix "Panel", "Panel" is the root and "Panel/Icon" looks up "Icon" below it. The
    // test for the slash keeps "Panel2/Icon" out. The prefix is compared instead of the root's
    // name because the copy is called "Panel(Clone)".
    if (childPrefix_) {
      SceneObject* root = roots_.empty() ? nullptr : roots_.front();
      if (root && path == *childPrefix_)
        target = root;
      else if (root && path.size() > childPrefix_->size() && path.compare(0, childPrefix_->size(), *childPrefix_) == 0 &&
               path[childPrefix_->size()] == '/')
        target = root->Find(std::string_view(path).substr(childPrefix_->size() + 1));
    } else if (!scene_) {
      target = roots_.empty() ? nullptr : roots_.front()->Find(path);
    } else {
      // "Canvas/Title/Icon" picks a root named "Canvas" and finds "Title/Icon" below it. Without a
      // slash, substr takes the whole path as the root's name.
      const size_t slash = path.find('/');
      const std::string_view first = std::string_view(path).substr(0, slash);
      for (SceneObject* root : roots_) {
        if (root && root->name() == first) {
          target = slash == std::string::npos ? root : root->Find(std::string_view(path).substr(slash + 1));
          // Roots may share a name, so the search goes on until one of them holds the rest of the
          // path.
          if (target) break;
        }
      }
    }
    if (!target) return Fail(error, "refers to \"" + path + "\", which the tree does not hold");
    auto component = reference.find("component");
    if (component == reference.end()) return target;
    if (!component->is_string()) return Fail(error, "has a reference whose \"component\" is not a string");
    Component* found = target->GetComponent(component->get<std::string>());
    if (!found)
      return Fail(error, "refers to \"" + path + "\", which has no " + component->get<std::string>() + " component");
    return found;
  }

 private:
  static Object* Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
  }
  // A reference: the caller's vector must outlive this object, which is therefore made as a
  // temporary for a single ApplyFields call.
  const std::vector<SceneObject*>& roots_;
  bool scene_;
  std::optional<std::string> childPrefix_;
};

// Serves one build, of one root or several. Build every root before calling ApplyFields, or
// references to the later roots find nothing.
class TreeBuilder {
 public:
  TreeBuilder(const TemplateTree& tree, std::string where) : where_(std::move(where)) {
    // Only a size estimate: a node may queue several components or none.
    pending_.reserve(tree.nodeCount);
  }

  // Builds one node and its subtree below `parent`; the root of a build is
  // made inactive before anything is added to it.
  SceneObject* Build(const TemplateNode& node, SceneObject* parent, std::string name, bool root) {
    SceneObject* object = SceneObject::Create(std::move(name), parent);
    // The root's own flag is left to the entry points. A child can take its flag at once, since
    // the inactive root above keeps it from waking.
    if (root)
      object->SetActive(false);
    else if (!node.active)
      object->SetActive(false);
    object->SetLayer(node.layer);
    object->SetLocalPosition(node.localPosition);
    object->SetLocalRotation(node.localRotation);
    object->SetLocalScale(node.localScale);
    // Has to run before the component loop, so that a "RectTransform" listed among the components
    // finds this one and no second is added.
    if (node.rectTransform) ApplyRect(*object, *node.rectTransform);
    for (const TemplateComponent& spec : node.components) {
      // Explicit RectTransform fields go to the one made from the node's data.
      Component* component = spec.type == kRectTransform ? object->GetComponent(spec.type) : nullptr;
      // Also reached by a listed "RectTransform" on a node without rect data.
      if (!component) component = object->AddComponent(spec.type);
      if (!component) continue;  // logged by AddComponent
      if (!spec.enabled) component->SetEnabled(false);
      // Fields wait because they may refer to objects that are not built yet. Components without
      // fields need no second visit.
      if (!spec.fields.empty()) pending_.push_back({&spec, Ref<Component>(component)});
    }
    // Depth first, after the node's own components, so the queue holds a parent's components ahead
    // of its children's.
    for (const TemplateNode& child : node.children) Build(child, object, child.name, false);
    return object;
  }

  void ApplyFields(const FieldReadContext& references) {
    for (const auto& [spec, ref] : pending_) {
      Component* component = ref.get();
      // A component that is gone by now is passed over.
      if (!component) continue;
      SerializedFields::Apply(*component, spec->fields, references,
                              where_ + ": " + spec->type + " on '" + component->gameObject()->GetPath() + "'");
    }
  }

 private:
  // Writes the five values directly into the registered component's memory, found by field name. A
  // missing field costs a warning and the others are still set.
  void ApplyRect(SceneObject& object, const RectTransformData& data) {
    Component* rect = object.AddComponent(kRectTransform);
    if (!rect) return;  // not registered: logged by AddComponent
    const ComponentType& type = rect->type();
    auto set = [&](const char* name, Vector2 value) {
      const ComponentField* field = type.FindField(name);
      // The type must match exactly, because the cast below would otherwise write two floats over
      // something else.
      if (field && field->type == std::type_index(typeid(Vector2)))
        *static_cast<Vector2*>(field->address(*rect)) = value;
      else
        Log::Warning(where_ + ": RectTransform has no Vector2 field '" + name + "'");
    };
    set("anchorMin", data.anchorMin);
    set("anchorMax", data.anchorMax);
    set("anchoredPosition", data.anchoredPosition);
    set("sizeDelta", data.sizeDelta);
    set("pivot", data.pivot);
  }

  // `spec` points into the template's tree, not to a copy.
  struct Pending {
    const TemplateComponent* spec;
    Ref<Component> component;
  };
  std::string where_;
  std::vector<Pending> pending_;
};

}  // namespace

SceneObject* Instantiate(const SceneObjectTemplate& original, SceneObject* parent, bool worldPositionStays) {
  const std::string where = "Template '" + original.name() + "'";
  // A tree without roots leaves here too, before root() is used.
  if (original.IsDestroyed() || original.tree().roots.empty()) {
    Log::Error(where + " was destroyed: nothing to instantiate");
    return nullptr;
  }
  const TemplateNode& node = original.root();
  TreeBuilder builder(original.tree(), where);
  SceneObject* root = builder.Build(node, parent, node.name + "(Clone)", true);
  // Without a parent, local and world are the same and nothing needs correcting. This comes before
  // the fields and the activation, so components wake at the final place.
  if (worldPositionStays && parent) {
    root->SetPosition(node.localPosition);
    root->SetRotation(node.localRotation);
    const Vector3 lossy = parent->lossyScale();
    // Undoes the parent's scale on each axis: a template scale of 1 below a parent of 2 becomes
    // 0.5. On an axis where the parent's scale is 0 the template's value is kept, as no division
    // could restore it.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    root->SetLocalScale({divide(node.localScale.x, lossy.x), divide(node.localScale.y, lossy.y),
                         divide(node.localScale.z, lossy.z)});
  }
  std::vector<SceneObject*> roots{root};
  // Null once the root is destroyed, which Awake or OnEnable may do during SetActive; the caller
  // then gets null instead of a dangling pointer.
  Ref<SceneObject> keep(root);
  builder.ApplyFields(TreeReferences(roots, false));
  if (node.active && keep) keep->SetActive(true);
  return keep.get();
}

SceneObject* InstantiateChild(const SceneObjectTemplate& original, size_t childIndex, SceneObject* parent) {
  const std::string where = "Template '" + original.name() + "'";
  if (original.IsDestroyed() || original.tree().roots.empty()) {
    Log::Error(where + " was destroyed: nothing to instantiate");
    return nullptr;
  }
  const auto& children = original.root().children;
  // Valid indexes run from 0 to size - 1; a root without children refuses every index.
  if (childIndex >= children.size()) {
    Log::Error(where + " has no child " + std::to_string(childIndex));
    return nullptr;
  }
  const TemplateNode& node = children[childIndex];
  TreeBuilder builder(original.tree(), where);
  SceneObject* root = builder.Build(node, parent, node.name + "(Clone)", true);
  std::vector<SceneObject*> roots{root};
  Ref<SceneObject> keep(root);
  // Passes the name from the template, without "(Clone)", since that is how the stored paths
  // begin.
  builder.ApplyFields(TreeReferences(roots, node.name));
  if (node.active && keep) keep->SetActive(true);
  return keep.get();
}

SceneObject* Instantiate(const std::shared_ptr<SceneObjectTemplate>& original, SceneObject* parent,
                         bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the template is none");
    return nullptr;
  }
  return Instantiate(*original, parent, worldPositionStays);
}

namespace detail {

// One builder serves all roots, and no root is activated until every field is set, so references
// may cross from one root to another in either direction.
std::vector<SceneObject*> InstantiateRoots(const TemplateTree& tree, const std::string& where) {
  TreeBuilder builder(tree, where);
  std::vector<SceneObject*> roots;
  roots.reserve(tree.roots.size());
  for (const TemplateNode& node : tree.roots) roots.push_back(builder.Build(node, nullptr, node.name, true));
  // Waking one root may destroy another, so the raw pointers are not relied on once activation
  // starts.
  std::vector<Ref<SceneObject>> refs(roots.begin(), roots.end());
  builder.ApplyFields(TreeReferences(roots, true));
  std::vector<SceneObject*> out;
  for (size_t i = 0; i < refs.size(); ++i) {
    // refs[i] was built from tree.roots[i]; the index ties each object to its flag. The second
    // test is needed because the root's own Awake may just have destroyed it.
    if (tree.roots[i].active && refs[i]) refs[i]->SetActive(true);
    if (refs[i]) out.push_back(refs[i].get());
  }
  return out;
}

}  // namespace detail
}  // namespace engine
