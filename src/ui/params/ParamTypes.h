#pragma once
// Field tables for serialized parameters.
//
// Components are filled through the component registry's field tables
// (ComponentRegistry / SerializedFields `.Field(...)`): the fields a type
// registers there are the fields that parameters may fill. Plain classes
// (not components) that are created by name and filled the same way are
// registered here, in a table of the same shape:
//   ParamTypes::Register<FadeClip>("FadeClip")
//       .Field("duration", &FadeClip::duration).FormerName("time")
//       .Field("target", &FadeClip::target)
//       .PlayableBehaviour();   // object fields come from exposed references
// A class derived from engine::PlayableBehaviour is a timeline behaviour by
// itself: the clip asset ParamPlayableAsset creates it by name.
//
// Marks on any type's fields (components' included):
//   FormerName    the field was stored under another name before; the entry
//                 under its own name wins, then former names in order.
//   HideFromEditor  the field is kept out of parameter filling, although its
//                 type lists it (it stays serialized for templates).
//   ParamTypes::AddFormerName<Panel>("speed", "spd");
//   ParamTypes::HideFromEditor<Panel>("cache");
//
// Registering a name again for the same type starts its field list afresh;
// a name taken by another type is refused with an error. Threads: main
// thread only; register before frames run.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/timeline/Playable.h"
#include "ui/params/ParamFieldTypes.h"

struct ParamField {
  std::string name;
  std::type_index type;
  std::function<void*(void*)> address;  // the field inside an object of its type
};

struct ParamType {
  std::string name;
  std::type_index type = typeid(void);
  std::shared_ptr<void> (*create)() = nullptr;  // null: not default-constructible
  // Classes derived from engine::PlayableBehaviour: a new one, as a clip
  // behaviour (null for any other class).
  std::shared_ptr<engine::PlayableBehaviour> (*createBehaviour)() = nullptr;
  bool playableBehaviour = false;
  std::vector<ParamField> fields;
};

struct ParamFieldMarks {
  std::vector<std::string> formerNames;
  bool hidden = false;
};

template <class T>
class ParamTypeBuilder;

class ParamTypes {
 public:
  template <class T>
  static ParamTypeBuilder<T> Register(std::string name);
  static const ParamType* Find(std::string_view name);
  static const ParamType* Find(std::type_index type);

  static void AddFormerName(std::type_index owner, std::string_view field, std::string formerName);
  static void HideFromEditor(std::type_index owner, std::string_view field);
  template <class T>
  static void AddFormerName(std::string_view field, std::string formerName) {
    AddFormerName(std::type_index(typeid(T)), field, std::move(formerName));
  }
  template <class T>
  static void HideFromEditor(std::string_view field) {
    HideFromEditor(std::type_index(typeid(T)), field);
  }
  // The marks of a field, or nullptr when it has none.
  static const ParamFieldMarks* Marks(std::type_index owner, std::string_view field);

 private:
  template <class T>
  friend class ParamTypeBuilder;
  static ParamType& Add(std::string name, std::type_index type);
};

template <class T>
class ParamTypeBuilder {
 public:
  explicit ParamTypeBuilder(ParamType& type) : type_(type) {}

  template <class V, class Owner>
    requires std::is_base_of_v<Owner, T>
  ParamTypeBuilder& Field(std::string name, V Owner::*member) {
    ParamFieldTypes::Add<V>();
    last_ = name;
    type_.fields.push_back(
        {std::move(name), std::type_index(typeid(V)), [member](void* object) -> void* {
           return &(static_cast<T*>(object)->*member);
         }});
    return *this;
  }
  // Marks the field declared last.
  ParamTypeBuilder& FormerName(std::string formerName) {
    ParamTypes::AddFormerName(type_.type, last_, std::move(formerName));
    return *this;
  }
  ParamTypeBuilder& HideFromEditor() {
    ParamTypes::HideFromEditor(type_.type, last_);
    return *this;
  }
  // Objects of this type are timeline behaviours: their single object
  // fields are filled from exposed references.
  ParamTypeBuilder& PlayableBehaviour() {
    type_.playableBehaviour = true;
    return *this;
  }
  const ParamType& type() const { return type_; }

 private:
  ParamType& type_;
  std::string last_;
};

template <class T>
ParamTypeBuilder<T> ParamTypes::Register(std::string name) {
  ParamType& type = Add(std::move(name), std::type_index(typeid(T)));
  if constexpr (std::is_default_constructible_v<T>)
    type.create = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  if constexpr (std::is_base_of_v<engine::PlayableBehaviour, T> && std::is_default_constructible_v<T>) {
    type.createBehaviour = []() -> std::shared_ptr<engine::PlayableBehaviour> { return std::make_shared<T>(); };
    type.playableBehaviour = true;
  }
  return ParamTypeBuilder<T>(type);
}
