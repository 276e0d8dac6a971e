/*
 * Closing the NPC dialog passes the pet notices it collected to a queue object, which is created
 * on first use and survives scene changes. The queue holds single pets rather than notices, and
 * Register makes the classes creatable by name.
 */
#include "boot/pet/PetStandIns.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

void WinNpcDialog::Close() {
  // The notices are moved out first, so the base Close cannot affect them and a second Close finds
  // none to hand over twice.
  std::deque<Pb::Pet_Created_Notify> waiting;
  waiting.swap(pbmsg);
  MainWin::Close();
  if (auto* queue = ControlGetNewPetData::Instance())
    for (const auto& notice : waiting) queue->SetData(notice);
}

ControlGetNewPetData* ControlGetNewPetData::Instance() {
  if (auto* live = instance_.get()) return live;
  auto* object = engine::SceneObject::Create("ControlGetNewPetData");
  engine::DontDestroyOnLoad(object);
  auto* created = object->AddComponent<ControlGetNewPetData>();
  instance_ = engine::Ref<ControlGetNewPetData>(created);
  return created;
}

void ControlGetNewPetData::SetData(const Pb::Pet_Created_Notify& notice) {
  for (const auto& pet : notice.pets()) PetsDataQue.push_back(pet);
}

void PetStandIns::Register() {
  // These two names keep a class that is already registered, so the order of registration matters.
  if (!engine::ComponentRegistry::Find("WinPet")) engine::ComponentRegistry::Register<WinPetStandIn>("WinPet");
  if (!engine::ComponentRegistry::Find("WinPetBagChoose"))
    engine::ComponentRegistry::Register<WinPetBagChooseStandIn>("WinPetBagChoose");
  engine::ComponentRegistry::Register<WinNpcDialog>("WinNpcDialog");
  engine::ComponentRegistry::Register<WinGashapon>("WinGashapon");
  engine::ComponentRegistry::Register<ControlGetNewPetData>("ControlGetNewPetData");
}
