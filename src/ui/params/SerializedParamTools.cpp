/*
 * Copies stored parameters into live objects by walking the target type's field table and looking
 * each field up in the bag. The entry points differ in where the table and the bag come from: a
 * component, a plain registered type, a timeline behaviour with its clip asset, or a component
 * served by a ParamComponent beside it. They all end in ResolveSerializedParamField, which picks
 * the container by the field type's kind and lets the registered writer store the value. Fields
 * are written one by one, with no undo if a later one throws.
 */
#include "ui/params/SerializedParamTools.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "qz/Logger.h"
#include "ui/params/ParamComponent.h"
#include "ui/params/ParamPlayableAsset.h"

namespace {

// Lives for the whole run, so the span that FormerNames makes from it stays valid.
const std::vector<std::string> kNoNames;

// The entry under the field's name, else under its former names in order.
template <class Container>
auto Lookup(const Container& container, const ParamFieldRef& field) -> decltype(container.GetField("")) {
  // The current name wins even if an entry under a former name is stored too. The result points
  // into the bag and is valid only while the bag is unchanged.
  if (auto* found = container.GetField(std::string(field.name))) return found;
  for (const auto& former : field.formerNames)
    if (auto* found = container.GetField(former)) return found;
  return nullptr;
}

// Writes `hidden` on every call; a field without marks counts as visible and has no former names.
std::span<const std::string> FormerNames(std::type_index owner, std::string_view field, bool* hidden) {
  const ParamFieldMarks* marks = ParamTypes::Marks(owner, field);
  *hidden = marks && marks->hidden;
  return marks ? std::span<const std::string>(marks->formerNames) : std::span<const std::string>(kNoNames);
}

}  // namespace

std::string_view SerializedParamTools::ShortName(std::string_view className) {
  // Registered names use "."; C++ names of unregistered types "::".
  auto cut = className.find_last_of(".:");
  // "engine::Text" is cut after its last colon and gives "Text"; a name without a separator comes
  // back whole. The result is a view into `className` and must not outlive its characters.
  return cut == std::string_view::npos ? className : className.substr(cut + 1);
}

void SerializedParamTools::ResolveSerializedParam(engine::Component& inst, const SerializedParam& serializedParam,
                                                  const ExposedReferenceResolver* resolver) {
  const engine::ComponentType& type = inst.type();
  // The false marks the target as no timeline behaviour, so its single object fields read
  // objectParams and `resolver` goes unused.
  const ParamTarget target{ShortName(type.name), false};
  for (const auto& field : type.fields) {
    bool hidden = false;
    auto former = FormerNames(type.type, field.name, &hidden);
    if (hidden) continue;
    ResolveSerializedParamField(serializedParam, target, {field.name, field.type, field.address(inst), former},
                                resolver);
  }
}

// `inst` comes as a plain address, so nothing checks that it points at an object of `type`; the
// caller must pass a matching pair, or the field addresses are wrong.
void SerializedParamTools::ResolveSerializedParam(const ParamType& type, void* inst,
                                                  const SerializedParam& serializedParam,
                                                  const ExposedReferenceResolver* resolver) {
  const ParamTarget target{ShortName(type.name), type.playableBehaviour};
  for (const auto& field : type.fields) {
    bool hidden = false;
    auto former = FormerNames(type.type, field.name, &hidden);
    if (hidden) continue;
    ResolveSerializedParamField(serializedParam, target, {field.name, field.type, field.address(inst), former},
                                resolver);
  }
}

void SerializedParamTools::ResolveSerializedParamField(const SerializedParam& serializedParam,
                                                       const ParamTarget& inst, const ParamFieldRef& field,
                                                       const ExposedReferenceResolver* resolver) {
  const ParamFieldType* writer = ParamFieldTypes::Find(field.type);
  // A field type without a registered writer is passed over silently, so one such field does not
  // stop the rest.
  if (!writer) return;
  switch (writer->kind) {
    case ParamFieldType::Kind::Object:
      if (writer->isArray) {
        // The look-up result goes to the writer even when it is null, unlike the text arrays
        // below, where a missing entry leaves the field untouched.
        writer->fromObjects(Lookup(serializedParam.objectArrayParams, field), field.address);
      } else if (inst.playableBehaviour) {
        // Tested before the look-up, so the missing resolver is logged even when the bag has no
        // entry for this field.
        if (!resolver) {
          Qz::Logger::LogErrorFormat("没有resolver无法解析{0}的Object属性{1}", inst.className, field.name);
          return;
        }
        const auto* exposed = Lookup(serializedParam.exposedObjectParams, field);
        // With a resolver but no entry, an empty ParamObject is written, which replaces any
        // reference the field had.
        writer->fromObject(exposed ? exposed->eobject.Resolve(resolver) : ParamObject{}, field.address);
      } else {
        const ParamObject* stored = Lookup(serializedParam.objectParams, field);
        writer->fromObject(stored ? *stored : ParamObject{}, field.address);
      }
      return;
    case ParamFieldType::Kind::Text:
      if (writer->isArray) {
        if (const auto* texts = Lookup(serializedParam.stringArrayParams, field))
          writer->fromTexts(*texts, field.address);
      } else if (const std::string* text = Lookup(serializedParam.stringParams, field)) {
        writer->fromText(*text, field.address);
      }
      return;
    case ParamFieldType::Kind::Enum: {
      const std::string* text = Lookup(serializedParam.stringParams, field);
      // Enumerations differ from texts: without an entry the field is overwritten with 0, so a
      // default set by the class is lost.
      writer->fromInt(text ? ParamText::ToInt32(*text) : 0, field.address);
      return;
    }
  }
}

ParamObject GraphReferenceResolver::GetReferenceValue(std::string_view name, bool& found) const {
  bool valid = false;
  engine::Object* object = table_.GetReferenceValue(name, valid);
  found = valid;
  return ParamObject(object);
}

void SerializedParamTools::ResolvePlayableBehaviourParam(engine::PlayableBehaviour& inst,
                                                         const ParamPlayableBehaviour& adapter) {
  // For a polymorphic class typeid gives the type of the actual object, so a derived behaviour is
  // looked up under its own class. An unregistered class, or an adapter without an asset, leaves
  // `inst` unchanged.
  const ParamType* type = FindPlainType(typeid(inst));
  if (!type || !adapter.asset) return;
  const engine::ExposedPropertyTable* table = adapter.graph ? adapter.graph->GetResolver() : nullptr;
  if (table) {
    // Lives on the stack for this one call and refers to the graph's table without copying it.
    const GraphReferenceResolver resolver(*table);
    ResolveSerializedParam(*type, &inst, adapter.asset->serializedParam, &resolver);
  } else {
    ResolveSerializedParam(*type, &inst, adapter.asset->serializedParam, nullptr);
  }
}

void SerializedParamTools::ResolveComponentParam(engine::Component& inst) {
  const std::string_view name = ShortName(inst.type().name);
  for (ParamComponent* carrier : inst.gameObject()->GetComponents<ParamComponent>()) {
    // Only the component's name is shortened, so the stored name must already be the short one:
    // "RedPointManager" matches a component registered as "RPP.RedPointManager", the full name
    // does not.
    if (carrier->serializedParam.typeName == name) {
      ResolveSerializedParam(inst, carrier->serializedParam, nullptr);
      return;
    }
  }
}

const ParamType* SerializedParamTools::FindPlainType(const std::type_info& type) {
  const ParamType* found = ParamTypes::Find(std::type_index(type));
  if (!found)
    engine::Log::Error("SerializedParamTools: " + engine::detail::DemangledName(type) +
                       " is not registered with ParamTypes");
  return found;
}
