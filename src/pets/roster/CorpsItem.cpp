/*
 * Draws a line-up pet cell, opens the comparison on a touch, and fills a separate detail window
 * for one pet. UpdateData settles which pet the cell shows, a bag pet looked up by id or one built
 * from another player's record, and passes it through SetBattleItemData to RefreshPetItemInfo for
 * drawing. OnPointerClick later works from the pet, userType and containerEquip left by that call,
 * so UpdateData has to come first. The static Choose handle is shared between cells and lets a
 * newly touched one take the mark off the previous one. The detail window binds its elements by
 * path before it writes any value.
 */
#include "pets/roster/CorpsItem.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/ShowPracticeTime.h"
#include "pets/roster/WinPetContrast.h"
#include "pets/roster/WinPetParent.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;

engine::Image* ImageOf(SceneObject* object) { return object ? object->GetComponent<engine::Image>() : nullptr; }

// The map scene the cells' sprites load on; none without a map.
engine::Component* Loader() { return MapSceneManager::Sington().nowMapScene.get(); }

// An id without an item row is logged and leaves both pictures as they were. The row is looked up
// before the loader, so a bad id is reported even when no map is loaded. The quality picture is
// named after the row's number, so quality 4 loads "p_4"; isYise picks the "_b" variant of the
// icon.
void RefreshItemIcon(int64_t item_config_id, engine::Image* icon_bg, engine::Image* icon, bool isYise) {
  const auto row = Config::PropData::GetItem(static_cast<int32_t>(item_config_id));
  if (!row) {
    Qz::Logger::LogError("item_config_id 不正确 item_config_id=" + std::to_string(item_config_id));
    return;
  }
  engine::Component* loader = Loader();
  if (!loader) return;
  WinBase::ChangeSpriteAsync("prop_quality", "p_" + std::to_string(row->prop_quality), icon_bg, loader, false, false);
  WinBase::ChangeSpriteAsync("prop_icon", row->prop_icon + (isYise ? "_b" : ""), icon, loader, false, false);
}

}  // namespace

void CorpsItem::Register() {
  engine::ComponentRegistry::Register<CorpsItem>("CorpsItem");
  engine::ComponentRegistry::Register<WinCorpsPetDetail>("WinCorpsPetDetail");
}

void CorpsItem::Init() { Choosed = engine::Ref<SceneObject>(gameObject()->Find("bg/frame/choose")); }

// Leaves pet null when the parameter does not hold the type that goes with the user type; nothing
// is then redrawn, and a later click marks the cell but opens no window.
void CorpsItem::UpdateData(std::any param, UserType type, const Pb::PetBattleContainerEquip* Equip) {
  // Choosed must be bound before SetBattleItemData hides it further down.
  Init();
  userType = type;
  // Cleared first so that a reused cell does not carry over the equipment of the pet it showed
  // before.
  containerEquip.reset();
  if (Equip) containerEquip = *Equip;
  // Dropped before other_ is replaced below, since it may point at the very pet that the
  // replacement frees.
  pet = nullptr;
  if (type == UserType::Other) {
    if (const auto* record = engine::ParamCast<Pb::Pet>(&param)) {
      other_ = std::make_unique<Model::Pet>(*record, false, false, false);
      pet = other_.get();
    }
  } else if (const auto* id = engine::ParamCast<int32_t>(&param)) {
    pet = RosterShared::MyPet(*id);
  }
  if (pet) SetBattleItemData(pet, gameObject());
}

void CorpsItem::SetBattleItemData(Model::Pet* p, SceneObject* tran) {
  templateparts::Show(Choosed.get(), false);
  RefreshPetItemInfo(p, tran, 0, 0, -1, -1);
}

// The offsets are added to the pet's stage and star, and -1 for new_proto_id or new_pet_lv means
// the pet's own value. Aptitude, practice time, colour variant and light effect come from the pet
// itself whatever is passed in.
void CorpsItem::RefreshPetItemInfo(Model::Pet* p, SceneObject* tran, int offset_starLv, int offset_stageLv,
                                   int new_proto_id, int new_pet_lv) {
  if (!p || !tran) return;
  SceneObject* frame = tran->Find("bg/frame");
  if (!frame) return;
  const int stage = p->StageLv + offset_stageLv;
  const int star = p->StarLv + offset_starLv;
  const int32_t kind = new_proto_id == -1 ? p->ProtoId : new_proto_id;
  RefreshItemIcon(kind, ImageOf(frame), ImageOf(frame->FindChild("pic")), p->isHeterochrome);
  templateparts::SetLabel(frame->FindChild("lv"), Model::User::GetStarName(stage, star) + Model::User::GetSmallStarName(stage, star));
  if (SceneObject* aptitude = frame->FindChild("zizhi")) {
    aptitude->SetActive(p->isIndentify);
    if (p->isIndentify) {
      templateparts::SetLabel(aptitude, p->GetPetAptitudeName());
      const std::string colour = p->GetPetAptitudeColor(false);
      // An empty colour name is not parsed; the outline then keeps the colour it already had.
      if (auto* outline = aptitude->GetComponent<engine::Outline>(); outline && !colour.empty())
        outline->SetEffectColor(Config::GameConstant::StringToColor(colour));
    }
  }
  if (SceneObject* practice = frame->FindChild("xiuxing")) ShowPracticeTime::Bind(practice, *p);
  templateparts::SetLabel(frame->Find("num/Text"), std::to_string(new_pet_lv == -1 ? p->Lv : new_pet_lv));
  const auto row = Config::PetData::GetPetData(kind);
  // A kind without a row, or a name without a text, writes an empty label, so a reused cell does
  // not keep the last pet's name.
  templateparts::SetLabel(frame->FindChild("name"), row ? Localization::GetString(row->pet_name).value_or("") : std::string());
  if (SceneObject* stars = frame->FindChild("stars")) SetStarNumByHalf(stars, stage, star, 5);
  // The counterpart of "zizhi" above: an unidentified pet shows this element and hides its
  // aptitude.
  templateparts::Show(frame->FindChild("identify_bg"), !p->isIndentify);
  templateparts::Show(frame->FindChild("FX_ui_guang01"), p->IsLight);
}

// Two half stars make one full star. Stage 2 with num 5 gives kind 3: children 0 and 1 are full,
// child 2 is half, and the rest are hidden.
int CorpsItem::SetStarNumByHalf(SceneObject* list, int type_index, int num, int max) {
  if (!list) return 0;
  int kind = type_index + 1;
  int full = num / 2;
  bool frameEffect = false;
  // From stage 1 up, zero half stars is drawn as the stage below completed: stage 2 with num 0
  // gives kind 2, max full stars and the frame effect. Stage 0 with num 0 stays out of this branch
  // and shows no star.
  if (type_index >= 1 && num == 0) {
    kind = type_index;
    full = max;
    frameEffect = true;
  }
  if (SceneObject* parent = list->parent()) templateparts::Show(parent->FindChild("FX_waikuang_5x"), frameEffect);
  engine::Component* loader = Loader();
  for (int i = 0; i < list->childCount(); ++i) {
    SceneObject* child = list->GetChild(i);
    SceneObject* icon = child->FindChild("icon");
    // Without "icon" a half star cannot be told from a full one, so such a child is left as it is.
    if (!icon) continue;
    if (loader) {
      WinBase::ChangeSpriteAsync("prop_quality", "star" + std::to_string(kind), ImageOf(child), loader, false, false);
      WinBase::ChangeSpriteAsync("prop_quality", "star" + std::to_string(kind) + "_1", ImageOf(icon), loader, false, false);
    }
    if (i < full) {
      child->SetActive(true);
      icon->SetActive(true);
    } else if (num % 2 == 1 && i == full) {
      // A half star is the child's own picture with its icon switched off.
      child->SetActive(true);
      icon->SetActive(false);
    } else {
      child->SetActive(false);
    }
  }
  return kind;
}

// The other_ test comes before the search because the click hands the comparison null entries
// beside the pet, and a null other_ could match one of them. Closing happens here while other_
// still exists; it is freed with the cell's members afterwards.
void CorpsItem::OnDestroy() {
  // Another player's pet lives in this cell: a comparison still showing it
  // would draw a pet that is gone. The player's own pets stay in the bag.
  if (auto manager = WindowManager::Instance())
    if (auto* contrast = dynamic_cast<WinPetContrast*>(manager->GetWindow("WinPetContrast")))
      if (other_ && std::find(contrast->save_pets.begin(), contrast->save_pets.end(), other_.get()) !=
                        contrast->save_pets.end())
        contrast->Close();
  engine::Component::OnDestroy();
}

void CorpsItem::OnPointerClick(engine::PointerEventData&) {
  // The old cell is unmarked before Choose moves on, as its handle is lost after that. Touching
  // the marked cell again skips this step and just sets the mark once more.
  if (CorpsItem* old = Choose.get(); old && old != this) templateparts::Show(old->Choosed.get(), false);
  Choose = engine::Ref<CorpsItem>(this);
  templateparts::Show(Choosed.get(), true);
  if (!pet) return;
  // The record is copied onto the pet, replacing the copy from an earlier click, because the
  // window receives only the pet pointer and no equipment of its own.
  if (userType == UserType::Other && containerEquip)
    pet->TestSavePetEquipAndCrystalZ = std::make_unique<Model::Pet::PetEquipAndCrystalZ>(*containerEquip);
  // The comparison keeps its line-up record for as long as it is open.
  auto info = std::make_shared<WinPetParent::SaveBattlePetInfo>();
  info->battlePetsType = WinPetParent::BattlePetsType::ATT;
  // Only the player's own line-up is known here; for another player the list keeps its initial
  // state.
  if (userType == UserType::Self && Model::User::Me && Model::User::Me->m_PetBattleContainerData)
    info->attbattlePets = Model::User::Me->m_PetBattleContainerData->BattlePetsList;
  // SetParam gets a raw pointer, so this member owns the record once the method returns. Held as
  // void, it is still destroyed as its real type, because the shared pointer remembers its
  // deleter.
  infoKeep_ = info;
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_contrast, "WinPetContrast")
        ->SetParam(std::vector<std::any>{std::vector<Model::Pet*>{pet, nullptr, nullptr}, info.get(),
                                         static_cast<MainWin*>(nullptr), true})
        .SetShowCoverBack(true)
        .Open();
}

void WinCorpsPetDetail::Register() { engine::ComponentRegistry::Register<WinCorpsPetDetail>("WinCorpsPetDetail"); }

void WinCorpsPetDetail::Init() {
  SceneObject* root = gameObject();
  // A null start gives an empty handle, so a missing "Bg/Up" leaves its children empty too instead
  // of failing. Parents must be bound before the elements looked up from them.
  auto find = [](SceneObject* from, const char* path) {
    return engine::Ref<SceneObject>(from ? from->Find(path) : nullptr);
  };
  Up = find(root, "Bg/Up");
  Bord = find(Up.get(), "Head");
  Icon = find(Up.get(), "Head/Icon");
  Name = find(Up.get(), "Name/Text");
  Name_1 = find(Up.get(), "Name/Name_1/Text");
  Name_2 = find(Up.get(), "Name/Name_2/Text");
  Shuxing = find(root, "Bg/Up/Shuxing");
  SceneObject* block = Shuxing.get();
  HpTitle = find(block, "HP/Image/Text");
  HpValue = find(block, "HP/Text");
  SpeedTitle = find(block, "Speed/Image/Text");
  SpeedValue = find(block, "Speed/Text");
  WugongTitle = find(block, "Wugong/Image/Text");
  WugongValue = find(block, "Wugong/Text");
  TegongTitle = find(block, "Tegong/Image/Text");
  TegongValue = find(block, "Tegong/Text");
  WufangTitle = find(block, "Wufang/Image/Text");
  WufangValue = find(block, "Wufang/Text");
  TefangTitle = find(block, "Tefang/Image/Text");
  TefangValue = find(block, "Tefang/Text");
  Down = find(root, "Bg/Down");
  TexingTitle = find(Down.get(), "Texing/TexingInfo");
  TexingDetail = find(Down.get(), "Texing/TexingDetial");
  DaojuTitle = find(Down.get(), "Daoju/DaojuInfo");
  DaojuDetail = find(Down.get(), "Daoju/DaojuDetail");
  if (SceneObject* mask = root->Find("Mask"))
    WinBase::AddEventCallBack(mask, engine::EventTriggerType::PointerClick,
                              UIPointerCallback(engine::Ref<MainWin>(this), [this](engine::PointerEventData&) { Close(); }));
}

// Binds the elements itself, so no separate Init() call is needed. A null pet leaves the
// template's texts in place.
void WinCorpsPetDetail::Init(const Model::Pet* pet) {
  Init();
  if (!pet) return;
  // Picture and name come from the item table and the type names from the pet table, both by
  // ProtoId; a row missing in one does not hold back the other.
  if (const auto row = Config::PropData::GetItem(pet->ProtoId)) {
    ChangeSpriteAsync("prop_icon", row->prop_icon, ImageOf(Icon.get()));
    templateparts::SetLabel(Name.get(), row->prop_name());
  }
  if (const auto kind = Config::PetData::GetPetData(pet->ProtoId)) {
    templateparts::SetLabel(Name_1.get(), Config::PetDepa::GetPetDepaName(kind->pet_depa_1));
    templateparts::SetLabel(Name_2.get(), Config::PetDepa::GetPetDepaName(kind->pet_depa_2));
  }
  templateparts::SetLabel(HpValue.get(), std::to_string(pet->IndiviHp));
  templateparts::SetLabel(SpeedValue.get(), std::to_string(pet->IndiviAttSpeed));
  templateparts::SetLabel(WugongValue.get(), std::to_string(pet->IndiviAtt));
  templateparts::SetLabel(TegongValue.get(), std::to_string(pet->IndiviSpecAtt));
  templateparts::SetLabel(WufangValue.get(), std::to_string(pet->IndiviDef));
  templateparts::SetLabel(TefangValue.get(), std::to_string(pet->IndiviSpecDef));
}
