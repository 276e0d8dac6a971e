#pragma once
// WinPetReward: the congratulation window for one obtained pet (a Model::Pet
// as its parameter): the kind's model under "mid/DisplayPetImage/Camera",
// the congratulation line, the power and the type badges, with a confirm
// and a share button (the share only tips "-300396"). No window opens it in
// the client; the new-pet reveal is the reveal in use.
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Pet;
}

class WinPetReward : public MainWin {
 public:
  WinPetReward() = default;
  WinPetReward(const WinPetReward& other) : MainWin(other) {}

  enum class Btn_type : int32_t { ConfirmBtn = 0, ShareBtn = 1, COUNT = 2 };

  static void Register();

  // The shown pet: a copy of the parameter (a pet with Id 0 shows nothing).
  int32_t PetId = 0;
  int32_t PetProtoId = 0;
  int64_t PetPower = 0;
  engine::Ref<engine::SceneObject> ConfirmBtn, ShareBtn, attributeLists, petName, SuperpowersText, ModelCamera;

  void OnInit(std::any param) override;
  void ShowMenuUI(engine::PointerEventData& eventData);
  void OnClick(int _buttonType);
  void ShowAttribute(int _i);
  void DisplayPetModel(int _id);
  void Close() override;

 protected:
  void Start() override;
};
