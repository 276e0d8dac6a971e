#pragma once
// WinPetPropertyDetail: the detail sub-page of the property page. It shows
// the shown pet's identity, character and characteristic with their
// explanations, opens the character and characteristic lists, the
// individual-value help and the type table, and starts the character and
// characteristic resets. ResetProperties is the cost check the reset
// windows share: it sends at once when the cost is held; otherwise a box
// prices the missing count of the first cost row at the shop offer of the
// cost's item.
//
// The character chain: 30004 answered, the page sends the replace (30005)
// for the shown pet, unless the character reroll window is open and
// does it itself; the replace answer opens that window.
//
// Template: "title", "rows/{tj,sg,xg,tx,gtz}/text" ("xg/Text0", "tx/Text0"),
// "sx/img0", "sx/img1", "xg_explain", "tx_explain", "btn_see_xg",
// "btn_see_tx", "btn_info", "btn_sx", "btn_reset_xg" ("fs_lock", "cost"),
// "btn_reset_tx" ("fs_lock", "cost"), "selfvalue" ("bg", "text").
//
// Threads: main thread only.

#include <any>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "ui/windows/WinPlug.h"

class NDCPet;

class WinPetPropertyDetail : public WinPlug {
 public:
  using SendResetPropertiesDelegate = std::function<void()>;

  WinPetPropertyDetail() = default;
  WinPetPropertyDetail(const WinPetPropertyDetail& other) : WinPlug(other) {}

  engine::Ref<engine::SceneObject> character_gem_btn, charistic_gem_btn, selfvalue, selfvaluebg;
  PetCostRows::Records save_consume_items_character, save_consume_items_charistic;
  engine::Ref<NDCPet> modelPet;
  std::unique_ptr<WinPetParent> winPetParent;

  static void Register();

  void InitData();
  void Close() override;
  void OpenSeeCharacter();
  void OpenSeeCharacteristic();
  void OpenSeeSelfValue();
  void CloseSeeSelfValue();
  void OpenPropertiesRestraintTable();
  void OpenResetCharacter();
  void OpenResetCharacteristics();
  // Draws one cost row and records it.
  static void DrawCost(PetCostRows& rows, Model::Pet* pet, const Config::Array<int32_t>& cost, engine::SceneObject* tran,
                       PetCostRows::Records& save);
  static void ResetProperties(const Config::Array<int32_t>& array, const PetCostRows::Records& saveConsumeItems,
                              SendResetPropertiesDelegate sendObj);

  void RevPetRefreshCharacter(std::any arg);
  void RevPetReplaceCharacter(std::any arg);
  void RevPetRefreshCharistic(std::any arg);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Model::Pet* save_pet() const;
  // The shown pet when its character or characteristic may be reset (only
  // unidentified pets); otherwise tips why and answers none.
  Model::Pet* ResettablePet() const;
  void InitDataNamed(std::any);
  std::unique_ptr<PetCostRows> rows_;
};
