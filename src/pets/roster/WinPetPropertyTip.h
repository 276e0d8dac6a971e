#pragma once
// WinPetPropertyTip: a text bubble 2.7 units left of and 0.2 above a world
// point; an optional callback may then reshape it. A click closes it.
//
// WinPetPropertyEsotericPreview: a pet's properties now and after its next
// evolution step, the one the hub's evolution page has chosen. Without that
// page or a next step the after-breakdown is asked for with -1.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "pets/roster/WinPetParent.h"
#include "ui/windows/MainWin.h"

class WinPet;

class WinPetPropertyTip : public MainWin {
 public:
  using SetInfoData = std::function<void(engine::SceneObject*)>;

  WinPetPropertyTip() = default;
  WinPetPropertyTip(const WinPetPropertyTip& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> bg, info_text;
  std::string info;
  engine::Vector3 vo{0, 0, 0};
  SetInfoData setInfoDataEvent;

  static void Register();
  // [text, world position (engine::Vector3)] or [text, position, callback].
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};

class WinPetPropertyEsotericPreview : public MainWin {
 public:
  WinPetPropertyEsotericPreview() = default;
  WinPetPropertyEsotericPreview(const WinPetPropertyEsotericPreview& other) : MainWin(other) {}

  int64_t save_pet = 0;
  engine::Ref<WinPet> winPet;
  int32_t nextKind = -1;  // the kind of the next evolution step, -1 for none
  std::unique_ptr<WinPetParent> winPetParent;

  // [Model::Pet*, WinPet*] (the hub may also come as its MainWin*).
  void OnInit(std::any param) override;

 protected:
  void Start() override;
};
