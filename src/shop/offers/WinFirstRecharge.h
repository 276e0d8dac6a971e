#pragma once
// WinFirstRecharge ("recharge_ui"/"first_recharge"): the first-recharge
// offer. Four reward pets, each an animated 3D model in its own 512 x 512
// render texture ("bg/PetAll/Pet_1" .. "Pet_4", each with a "Camera"),
// with name and grade, role and property icons and the variant-colour mark.
// The slots follow the recharge constants' first_reward_id groups: the
// group's first entry is a pet entry (element 1 the pet, element 4 the
// grade, 99 for a random one, element 6 10000 for the variant colour).
//
// Before the player ever recharged, the go-recharge button "bg/btn/btn0"
// shows and every pick opens the recharge centre on its goods page; after,
// a pick ("bg/btn/BtnSelect_<i>") claims pet i (2040004) and the window
// closes at once without waiting for the answer.
//
// The models: a grade above 3 gets the effect "FX_chongwujibie_0{g-3}" of
// "pet_effect" under the model's "fxpoint" (else "Bip001", else the model),
// on the UI model layer; an effect that arrives after the models went is
// destroyed at once. One model at a time plays a random action (2, 11 or
// 26, from the shared random source), slot 1 to 4 and round again, each
// after its state's length + 1 s and a 2 s pause.
//
// Server data that does not fit (a grade outside the grade tables, fewer
// ids than slots) leaves those parts at their default with one error line.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class RenderTexture;
}
namespace Config {
struct GameConstant;
struct GameRechargeConstant;
struct PetData;
}  // namespace Config
class NDCRechargesRecord;
class UICharacterModel;

class WinFirstRecharge : public MainWin {
 public:
  static constexpr const char* kClassName = "WinFirstRecharge";
  static constexpr int kSlots = 4;
  static constexpr int kTextureSide = 512;
  static constexpr int32_t kRandomGrade = 99;
  static constexpr int32_t kVariant = 10000;
  static constexpr const char* kRandomGradeText = "随机";
  static constexpr const char* kEffectBundle = "pet_effect";
  // The actions a model plays, drawn uniformly.
  static constexpr std::array<int32_t, 3> kActions = {2, 11, 26};

  static void Register();

  WinFirstRecharge() = default;
  WinFirstRecharge(const WinFirstRecharge& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> btn;
  std::array<engine::Ref<engine::SceneObject>, kSlots> SendBtns;
  engine::Ref<engine::SceneObject> exit;
  std::shared_ptr<const Config::GameRechargeConstant> gameRechargeConstant;
  std::shared_ptr<const Config::GameConstant> gameConstant;
  engine::Ref<NDCRechargesRecord> modelRechargesRecord;
  std::array<engine::Ref<engine::SceneObject>, kSlots> pets;
  std::array<engine::Ref<engine::SceneObject>, kSlots> petCameras;
  std::array<std::shared_ptr<engine::RenderTexture>, kSlots> textures;
  std::vector<int32_t> firstRwardIds;
  bool IsRunPlayRoleModel = true;
  // The models made so far, by slot (gone once destroyed).
  std::array<engine::Ref<UICharacterModel>, kSlots> models;
  // The slot whose model acts now (for tests: the loop's position).
  int actingSlot = -1;

  void RevFirstReceive();
  void SendTest(int index);
  void GoRecharge();
  void InitData();
  void InitPetRawimg();
  void DestryModel();
  // The grade effect of a created model (the model-created callback).
  void AddGradeEffect(UICharacterModel* model, int64_t petId, int32_t grade);
  // "FX_chongwujibie_0{g-3}" for g above 3, else empty.
  static std::string GradeEffectName(int32_t grade);
  // The grade text: "随机" for 99, else the coloured grade name.
  std::string GradeText(int32_t grade) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayRoleModel();
  void RefreshPetPropertyValue(const Config::PetData& pet, engine::SceneObject* img1, engine::SceneObject* img2);
  bool started_ = false;
};
