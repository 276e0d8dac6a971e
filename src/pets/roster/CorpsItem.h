#pragma once
// CorpsItem: one line-up pet cell of the player information panel, for the
// own player (a bag pet by id) or another player (a pet record with its
// equipment and crystals). It draws the pet like the pet window's cells
// and, when touched, marks itself (one marked cell among all) and opens the
// comparison window for the pet; another player's pet brings its own
// equipment and crystals along.
//
// Pictures and star sprites load on the current map scene: without one the
// cell shows none.
//
// Cell elements (optional but "bg/frame"): "bg/frame" ("pic", "choose",
// "lv", "zizhi", "xiuxing", "num/Text", "name", "stars" with star children
// each holding "icon", "identify_bg", "FX_ui_guang01"), "FX_waikuang_5x"
// beside "stars".
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "protocol/pet/pet_records.pb.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Pet;
}

class CorpsItem : public engine::Component, public engine::IPointerClickHandler {
 public:
  enum class UserType : int32_t { Self = 0, Other = 1 };

  CorpsItem() = default;
  CorpsItem(const CorpsItem& other) : engine::Component(other) {}

  engine::Ref<engine::SceneObject> Choosed;
  // The shown pet: a bag pet for Self, a pet of its own for Other.
  Model::Pet* pet = nullptr;
  UserType userType = UserType::Self;
  std::optional<Pb::PetBattleContainerEquip> containerEquip;
  // The cell marked last (a weak handle: the cell may be gone).
  static inline engine::Ref<CorpsItem> Choose;

  static void Register();

  // Self: a boxed int32 pet id; Other: a Pb::Pet record.
  void UpdateData(std::any param, UserType type, const Pb::PetBattleContainerEquip* Equip);
  void Init();
  void SetBattleItemData(Model::Pet* pet, engine::SceneObject* tran);
  void RefreshPetItemInfo(Model::Pet* pet, engine::SceneObject* tran, int offset_starLv, int offset_stageLv,
                          int new_proto_id, int new_pet_lv);
  // The star row: `num` half stars at stage `type_index`; the star kind.
  static int SetStarNumByHalf(engine::SceneObject* list, int type_index, int num, int max);
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  // A comparison still showing this cell's pet closes with the cell: it
  // reads the pet and the line-up record the cell owns.
  void OnDestroy() override;

 private:
  std::unique_ptr<Model::Pet> other_;
  std::shared_ptr<void> infoKeep_;
};

// WinCorpsPetDetail: a small detail window for one pet (picture, name, its
// two type names and its six individual values). Titles, the characteristic
// and the item texts keep the template's texts. A click on "Mask" closes it.
class WinCorpsPetDetail : public MainWin {
 public:
  WinCorpsPetDetail() = default;
  WinCorpsPetDetail(const WinCorpsPetDetail& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> Up, Bord, Icon, Name, Name_1, Name_2, Shuxing;
  engine::Ref<engine::SceneObject> HpTitle, HpValue, SpeedTitle, SpeedValue, WugongTitle, WugongValue, TegongTitle,
      TegongValue, WufangTitle, WufangValue, TefangTitle, TefangValue;
  engine::Ref<engine::SceneObject> Down, TexingTitle, TexingDetail, DaojuTitle, DaojuDetail;

  static void Register();
  void Init();
  void Init(const Model::Pet* pet);
  void UpDateData() {}
};
