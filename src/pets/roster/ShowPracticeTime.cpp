/*
 * Keeps one label in step with one pet's practice state. Bind stores the pet's id and the label
 * and writes the text at once; Start subscribes to the practice updates, and each update for the
 * bound pet goes through Write again.
 */
#include "pets/roster/ShowPracticeTime.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "net/NetDataControllerManager.h"
#include "qz/Logger.h"

void ShowPracticeTime::Register() { engine::ComponentRegistry::Register<ShowPracticeTime>("ShowPracticeTime"); }

ShowPracticeTime* ShowPracticeTime::Bind(engine::SceneObject* labelObject, Model::Pet& pet) {
  if (!labelObject) return nullptr;
  auto* self = labelObject->GetComponent<ShowPracticeTime>();
  // A cell that is used again keeps its component and is simply bound to the new pet.
  if (!self) self = labelObject->AddComponent<ShowPracticeTime>();
  self->AddPracticeTimeListenerData(pet, labelObject->GetComponent<engine::Text>());
  return self;
}

void ShowPracticeTime::Start() {
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  NDCPet* pet = modelPet.get();
  if (!pet) {
    Qz::Logger::LogError("modelPet is null");
    return;
  }
  // The callback holds a Ref, not a bare pointer, and does nothing once the component is gone.
  engine::Ref<ShowPracticeTime> self(this);
  sub_ = pet->UpdatePetAwakePractice([self](Model::Pet& p) {
    if (self) self->AddPracticeTimeListener(p);
  });
}

void ShowPracticeTime::OnDestroy() { sub_.Reset(); }

void ShowPracticeTime::AddPracticeTimeListenerData(Model::Pet& pet, engine::Text* label) {
  save_pet = pet.Id;
  save_practice_text = engine::Ref<engine::Text>(label);
  Write(pet);
}

void ShowPracticeTime::AddPracticeTimeListener(Model::Pet& pet) {
  // Updates arrive for other pets too, so the id decides whether this label is meant.
  if (save_pet == 0 || pet.Id != save_pet || !save_practice_text) return;
  Write(pet);
}

void ShowPracticeTime::Write(Model::Pet& pet) {
  if (engine::Text* label = save_practice_text.get()) label->SetText(pet.practiceData.PetAwakePracticeStateName());
}
