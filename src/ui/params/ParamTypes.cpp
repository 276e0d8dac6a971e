#include "ui/params/ParamTypes.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace {

struct Tables {
  std::map<std::string, std::unique_ptr<ParamType>, std::less<>> byName;
  std::unordered_map<std::type_index, ParamType*> byType;
  std::map<std::pair<std::type_index, std::string>, ParamFieldMarks, std::less<>> marks;
};

Tables& tables() {
  static Tables t;
  return t;
}

}  // namespace

ParamType& ParamTypes::Add(std::string name, std::type_index type) {
  auto& t = tables();
  auto it = t.byName.find(name);
  if (it != t.byName.end()) {
    if (it->second->type == type) {
      it->second->fields.clear();
      it->second->playableBehaviour = false;
      it->second->createBehaviour = nullptr;
      return *it->second;
    }
    engine::Log::Error("ParamTypes: \"" + name + "\" is already registered for another type");
    static ParamType refused;
    refused = ParamType{};
    return refused;
  }
  auto record = std::make_unique<ParamType>();
  record->name = name;
  record->type = type;
  ParamType& added = *record;
  t.byName.emplace(std::move(name), std::move(record));
  t.byType.try_emplace(type, &added);
  return added;
}

const ParamType* ParamTypes::Find(std::string_view name) {
  auto& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const ParamType* ParamTypes::Find(std::type_index type) {
  auto& t = tables();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

void ParamTypes::AddFormerName(std::type_index owner, std::string_view field, std::string formerName) {
  auto& names = tables().marks[{owner, std::string(field)}].formerNames;
  if (std::find(names.begin(), names.end(), formerName) == names.end()) names.push_back(std::move(formerName));
}

void ParamTypes::HideFromEditor(std::type_index owner, std::string_view field) {
  tables().marks[{owner, std::string(field)}].hidden = true;
}

const ParamFieldMarks* ParamTypes::Marks(std::type_index owner, std::string_view field) {
  auto& marks = tables().marks;
  auto it = marks.find(std::pair<std::type_index, std::string>(owner, std::string(field)));
  return it == marks.end() ? nullptr : &it->second;
}
