#pragma once
// ShowPracticeTime: a pet cell's practice label. Bound to one pet and the
// label, it writes the pet's practice state name (practising, finished, or
// nothing while idle) and rewrites it on each countdown step for that pet,
// through a subscription that ends with the component.
//
// Threads: main thread only.

#include <cstdint>

#include "protocol/pet/NDCPet.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
namespace Model {
class Pet;
}

class ShowPracticeTime : public engine::Component {
 public:
  engine::Ref<NDCPet> modelPet;
  int64_t save_pet = 0;  // the bound pet's id, 0 unbound
  engine::Ref<engine::Text> save_practice_text;

  static void Register();
  // The cell's label object: its component, made on first use, bound to the
  // pet and the object's label, written at once.
  static ShowPracticeTime* Bind(engine::SceneObject* labelObject, Model::Pet& pet);

  void AddPracticeTimeListenerData(Model::Pet& pet, engine::Text* label);
  void AddPracticeTimeListener(Model::Pet& pet);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Write(Model::Pet& pet);
  NDCPet::PracticeSubscription sub_;
};
