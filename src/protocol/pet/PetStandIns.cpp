#include "protocol/pet/PetStandIns.h"

#include "protocol/pet/ControlGetNewPetData.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

void WinNpcDialog::Close() {
  std::deque<Pb::Pet_Created_Notify> waiting;
  waiting.swap(pbmsg);
  MainWin::Close();
  if (auto* queue = ControlGetNewPetData::Instance())
    for (const auto& notice : waiting) queue->SetData(notice);
}

void PetStandIns::Register() {
  engine::ComponentRegistry::Register<WinNpcDialog>("WinNpcDialog");
  engine::ComponentRegistry::Register<WinGashapon>("WinGashapon");
  ControlGetNewPetData::Register();
}
