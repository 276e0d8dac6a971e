/*
 * Shows dressed characters and mounts inside windows by letting a camera of their own draw into a
 * texture that a raw image displays. WinModelPreview switches between three models: the player's
 * own body, a body of the other sex for gifts, and a mount. Both bodies have a nine-slot outfit
 * that is edited first and then sent whole to the model, while the marks on the shop's cells in
 * FashionItem's static maps are kept in step. Models arrive through callbacks, so the model
 * references stay empty until then. WinModleIcon is the small variant with a fixed outfit.
 */
#include "ui/models/ModelPreviews.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "ui/models/ModelServices.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kCharacters = "characters";
constexpr const char* kMounts = "mount_model";
constexpr const char* kShopWindow = "WinShop";
constexpr const char* kOnModelPreviewQicheng = "OnModelPreviewQicheng";
const engine::Vector3 kRolePos{0, -2, 10};
const engine::Vector3 kRoleAngles{0, 180, 0};
const engine::Vector3 kRoleScale{1.8f, 1.8f, 1.8f};
const engine::Vector3 kMountPos{0, -1.7f, 3.5f};
const engine::Vector3 kMountAngles{0, 225, 0};
constexpr float kCameraOffset = 100;

std::shared_ptr<engine::RenderTexture> MakeTarget(const char* name) {
  auto target = std::make_shared<engine::RenderTexture>(1024, 1024, 24);
  target->SetAntiAliasing(2);
  target->SetName(name);
  return target;
}

// Parts run from 1 to 9 and the outfit arrays keep part p at index p - 1, so part 7 sits at index
// 6. Test a table's part with this before indexing: part 0 would turn into a huge index.
bool Valid(int32_t part) { return part >= 1 && part <= 9; }

// The first listed part decides where an item belongs. A row without parts gives 0, which Valid
// rejects.
int32_t MainPartOf(const Config::ClothesMainData& row) { return row.clothes.empty() ? 0 : row.clothes[0]; }

// True for a suit, one item that fills several slots with the same id. A missing row counts as no
// suit.
bool CoversSeveral(const Config::Ptr<Config::ClothesMainData>& row) { return row && row->clothes.size() > 1; }

FashionItem* CellOf(int32_t id) {
  auto it = FashionItem::FashionItems.find(id);
  return it == FashionItem::FashionItems.end() ? nullptr : it->second;
}

FashionItem* MarkOf(std::map<int32_t, FashionItem*>& marks, int32_t part) {
  auto it = marks.find(part);
  return it == marks.end() ? nullptr : it->second;
}

// A null cell removes the mark instead of storing null, so callers can pass the result of CellOf
// directly even when the item has no cell.
void SetMark(std::map<int32_t, FashionItem*>& marks, int32_t part, FashionItem* cell) {
  if (cell)
    marks[part] = cell;
  else
    marks.erase(part);
}

// The ride model's wait drag: the horizontal movement since the last step
// (0 for the first step of a drag, which only records the position).
float DragStep(engine::Vector3& last, const engine::PointerEventData& data, bool* turn) {
  // The zero vector stands for "no drag yet", which is why both OnEndDrag methods reset to it. In
  // that case the return value is no movement and `turn` is false, so callers must look at `turn`
  // first. Later steps give the difference: from x 300 to x 312 returns 12.
  const engine::Vector2 p = data.position;
  *turn = last != engine::Vector3{};
  const float x = p.x - last.x;
  last = engine::Vector3{p.x, p.y, 0};
  return x;
}

// Picks the starting outfit of one sex: for each part, the first row in table order with that sex
// and `imit` 1. An item is filed under its main part alone, so a suit does not fill its other
// slots here, and a part without such a row stays 0.
std::array<int32_t, 9> InitialIds(int32_t sex) {
  std::array<int32_t, 9> ids{};
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic) {
    if (!row || row->sex != sex || row->imit != 1) continue;
    const int32_t part = MainPartOf(*row);
    if (!Valid(part)) {
      engine::Log::Error(Qz::Format("时装{0}的部位{1}不在1到9之间", row->Clothes_id, part));
      continue;
    }
    if (ids[static_cast<size_t>(part - 1)] == 0) ids[static_cast<size_t>(part - 1)] = row->Clothes_id;
  }
  return ids;
}

}  // namespace

// --- ModelRotate ---

void ModelRotate::OnDrag(engine::PointerEventData& eventData) {
  bool turn = false;
  const float x = DragStep(Lastpostion, eventData, &turn);
  if (turn) onModelRotate(x);
}

void ModelRotate::OnEndDrag(engine::PointerEventData& eventData) {
  (void)eventData;
  // Without this the next drag would measure from where the last one ended and the model would
  // jump.
  Lastpostion = {};
}

// --- WinModelPreview: set-up ---

void WinModelPreview::Init() {
  engine::SceneObject* self = gameObject();
  Role_image = engine::Ref<engine::SceneObject>(self->Find("RoleImage"));
  Role_Camera = engine::Ref<engine::SceneObject>(Role_image ? Role_image->Find("Camera") : nullptr);
  // The texture ties the two objects together: the camera draws into it and the raw image shows
  // it.
  renderTexture = MakeTarget(kTextureName);
  if (Role_Camera)
    if (auto* camera = Role_Camera->GetComponent<engine::Camera>()) camera->SetTargetTexture(renderTexture);
  if (Role_image)
    if (auto* image = Role_image->GetComponent<engine::RawImage>()) image->SetTexture(renderTexture);
  OneOrDouble = engine::Ref<engine::SceneObject>(self->Find("OneOrDouble"));
  if (OneOrDouble) {
    OneButton = engine::Ref<engine::SceneObject>(OneOrDouble->Find("BT_One"));
    DoubleButton = engine::Ref<engine::SceneObject>(OneOrDouble->Find("BT_Double"));
    ThreeButton = engine::Ref<engine::SceneObject>(OneOrDouble->Find("BT_Three"));
  }
  saveFashion = engine::Ref<engine::SceneObject>(self->Find("SaveFashion"));
  const UIPointerCallback seat(this, &WinModelPreview::OnSeatButton);
  for (const auto& button : {OneButton, DoubleButton, ThreeButton})
    WinBase::AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick, seat,
                              WinBase::UIType::CommonButton);
  WinBase::AddEventCallBack(saveFashion.get(), engine::EventTriggerType::PointerClick,
                            UIPointerCallback(this, &WinModelPreview::OnSaveFashion), WinBase::UIType::CommonButton);
  // Entry points test this flag and call Init when needed. Running Init again would make a second
  // texture and repeat the click set-up.
  IsInit = true;
}

void WinModelPreview::OnSaveFashion(engine::PointerEventData& data) {
  (void)data;
  engine::Log::Error("WinModelPreview.OnSaveFashion: not implemented");
}

// One handler serves the three seat buttons; the pressed object decides the rider count. The count
// goes to the shop window by method name, and is dropped when the manager has no such window.
void WinModelPreview::OnSeatButton(engine::PointerEventData& data) {
  engine::SceneObject* pressed = data.pointerPress.get();
  const int32_t count = pressed == OneButton.get() ? 1 : pressed == DoubleButton.get() ? 2 : pressed == ThreeButton.get() ? 3 : 0;
  if (count == 0) return;
  WindowManager* manager = WindowManager::Instance().get();
  if (MainWin* shop = manager ? manager->GetWindow(kShopWindow) : nullptr) shop->Invoke(kOnModelPreviewQicheng, count);
}

// --- models ---

void WinModelPreview::Dress(UICharacterModel* model, const std::array<int32_t, 9>& outfit) {
  // Sends the nine slots as they stand, empty ones as 0, so a caller changes the array first and
  // calls this once afterwards.
  if (model) model->UpdateAllDisplayFashion(kCharacters, std::vector<int32_t>(outfit.begin(), outfit.end()));
}

void WinModelPreview::RemoveMount() {
  // The reference is emptied along with the request to destroy, so tests later in the same call
  // already see no mount.
  if (CurrentZuoji) engine::Destroy(CurrentZuoji->gameObject());
  CurrentZuoji = {};
}

void WinModelPreview::RemoveGift() {
  if (UICurrentRole) engine::Destroy(UICurrentRole->gameObject());
  UICurrentRole = {};
}

void WinModelPreview::RemoveOwn() {
  if (CurrentRole) engine::Destroy(CurrentRole->gameObject());
  CurrentRole = {};
}

// Starts loading the body of the player's own sex; a sex other than 1 or 2 loads nothing. The
// model arrives in CreateRole, and the callback holds a reference so that a preview destroyed in
// the meantime is not touched.
void WinModelPreview::CreateMainrole() {
  RemoveMount();
  const int32_t sex = ModelPlayer::Sex();
  if (sex != 1 && sex != 2) return;
  engine::Ref<WinModelPreview> self(this);
  auto loaded = [self](UICharacterModel* model) {
    if (self) self->CreateRole(model);
  };
  UICharacterModel::CreateUIModel(kCharacters, sex == 1 ? "man" : "woman", sex == 1 ? "UIman" : "UIwoman",
                                  Role_Camera.get(), kRolePos, kRoleAngles, kRoleScale, false, loaded, kCameraOffset,
                                  false);
}

void WinModelPreview::CreateRole(UICharacterModel* model) {
  // Two loads can be under way at once. The body that arrived earlier is destroyed on the spot,
  // leaving one own body under the camera.
  if (CurrentRole) engine::DestroyImmediate(CurrentRole->gameObject());
  CurrentRole = CurrentModle = engine::Ref<UICharacterModel>(model);
  // Starts again from what the player wears, so items tried on before this load are no longer in
  // the outfit.
  fashionName = ModelPlayer::Fashions();
  Dress(model, fashionName);
}

// Loads the body of the opposite sex: a player of sex 1 gets the woman, any other value the man.
// The own body is removed at once, before the new one arrives in CreatePreviewUIRole.
void WinModelPreview::ShowZengsongRole() {
  RemoveOwn();
  const bool male = ModelPlayer::Sex() == 1;
  engine::Ref<WinModelPreview> self(this);
  auto loaded = [self](UICharacterModel* model) {
    if (self) self->CreatePreviewUIRole(model);
  };
  UICharacterModel::CreateUIModel(kCharacters, male ? "woman" : "man", male ? "UIwoman" : "UIman", Role_Camera.get(),
                                  kRolePos, kRoleAngles, kRoleScale, false, loaded, kCameraOffset, false);
}

void WinModelPreview::CreatePreviewUIRole(UICharacterModel* model) {
  RemoveGift();
  UICurrentRole = CurrentModle = engine::Ref<UICharacterModel>(model);
  const int32_t s = ModelPlayer::Sex() == 1 ? 2 : 1;
  // Two copies of the same outfit: the first stays as the fallback for parts freed from a suit,
  // the second takes the items tried on.
  PreviewUIRoleInitFashion = GetInitialFashionsID(s);
  PreviewUIRoleFashions = GetInitialFashionsID(s);
  Dress(model, PreviewUIRoleFashions);
}

std::array<int32_t, 9> WinModelPreview::GetInitialFashionsID(int32_t sex) { return InitialIds(sex); }

std::vector<std::string> WinModelPreview::GetInitialFashionsName(int32_t sex) {
  std::vector<std::string> names;
  const auto ids = InitialIds(sex);
  // In the order the rows were taken: table order of their first rows.
  for (const auto& [id, row] : Config::ClothesMainData::ClothesMainDataConfigDic) {
    const int32_t part = row ? MainPartOf(*row) : 0;
    // Keeps just the rows InitialIds chose for their part. Those of parts 7 to 9 are then passed
    // over, so they add no name and their cells are not set as gift default.
    if (!Valid(part) || ids[static_cast<size_t>(part - 1)] != id) continue;
    if (part > 6) continue;
    names.push_back(row->prop_model);
    if (FashionItem* cell = CellOf(id)) cell->SetZengsongDefault();
  }
  return names;
}

// --- trying on ---

void WinModelPreview::Unmark(int32_t k) {
  auto& marks = FashionItem::InSelectedStateCells;
  FashionItem* marked = MarkOf(marks, k);
  // Callers write the slot before calling this, so the comparison is with the new item: a mark
  // already on that item's cell survives, one on the replaced item is cleared.
  if (marked && marked->Clothcontent != fashionName[static_cast<size_t>(k - 1)]) {
    marked->OnNotSelected();
    marks.erase(k);
  }
}

// Moves the mark of part `q` to the item its slot holds now. If the slot went from item 210 to
// 105, the cell of 210 is deselected and the cell of 105 becomes the marked one; if 105 has no
// cell, the part ends up unmarked.
void WinModelPreview::Remark(int32_t q) {
  auto& marks = FashionItem::InSelectedStateCells;
  const int32_t worn = fashionName[static_cast<size_t>(q - 1)];
  if (FashionItem* marked = MarkOf(marks, q)) {
    if (marked->Clothcontent != worn) {
      marked->OnNotSelected();
      SetMark(marks, q, CellOf(worn));
    }
  } else {
    SetMark(marks, q, CellOf(worn));
  }
}

// Puts the mark of a gift part back on its starting item. Unlike Remark it does not compare first,
// so a marked cell is deselected even when it is the starting item's own.
void WinModelPreview::GiftRemark(int32_t q) {
  auto& marks = FashionItem::InSelectedZengsongCells;
  const int32_t initial = PreviewUIRoleInitFashion[static_cast<size_t>(q - 1)];
  if (FashionItem* marked = MarkOf(marks, q)) marked->OnNotSelected();
  SetMark(marks, q, CellOf(initial));
}

// Puts an item into the own outfit and keeps the cell marks in step. The caller must have checked
// the main part, which is used as an index unchecked. False means the outfit was not changed and
// the model needs no new dress.
bool WinModelPreview::ApplyOwn(const Config::ClothesMainData& SI) {
  const auto D = ModelPlayer::InitEquipFashionDressesList();
  const int32_t id = SI.Clothes_id;
  const int32_t m = MainPartOf(SI);
  auto slot = [this](int32_t part) -> int32_t& { return fashionName[static_cast<size_t>(part - 1)]; };
  // Trying on over a worn suit gives its other parts the starting dress.
  auto replaceSuit = [&](const Config::ClothesMainData& suit, int32_t k) {
    // Example: a worn suit covers parts 1 and 2, and item 120 for part 1 is tried on. Slot 1
    // becomes 120 and slot 2 gets D[1], its starting item, since half a suit cannot stay on.
    for (int32_t q : suit.clothes) {
      if (!Valid(q)) continue;
      if (q == k) {
        slot(k) = id;
        Unmark(k);
      } else {
        slot(q) = D[static_cast<size_t>(q - 1)];
        Remark(q);
      }
    }
  };
  if (SI.clothes.size() > 1) {
    for (int32_t k : SI.clothes) {
      if (!Valid(k)) continue;
      // Read afresh for each part, because replacing a worn suit at an earlier part may have
      // changed this slot. With old and new suit both on parts 1 and 2, the first pass puts the
      // starting item into slot 2 and the second pass replaces it with the new suit.
      const int32_t w = slot(k);
      if (w == 0) {
        slot(k) = id;
        continue;
      }
      auto worn = Config::ClothesMainData::GetClothData(w);
      if (!worn) {
        engine::Log::Error(std::to_string(w) + kMissingRow);
        // A worn item without a table row keeps its slot; the suit's other parts are still
        // handled.
        continue;
      }
      if (CoversSeveral(worn)) {
        replaceSuit(*worn, k);
      } else {
        slot(k) = id;
        Unmark(k);
      }
    }
    return true;
  }
  auto& marks = FashionItem::InSelectedStateCells;
  // The single piece is marked before its slot is written. Unmark below then compares that mark
  // with the new slot value and leaves it alone.
  if (FashionItem* marked = MarkOf(marks, m)) {
    if (marked->Clothcontent != id) {
      marked->OnNotSelected();
      SetMark(marks, m, CellOf(id));
    }
  } else {
    SetMark(marks, m, CellOf(id));
  }
  const int32_t w = slot(m);
  // An empty slot is kept apart from a worn item whose row is missing: the first simply takes the
  // new item, the second ends in false.
  auto worn = w == 0 ? nullptr : Config::ClothesMainData::GetClothData(w);
  if (w == 0) {
    slot(m) = id;
  } else if (!worn) {
    return false;
  } else if (CoversSeveral(worn)) {
    replaceSuit(*worn, m);
  } else {
    slot(m) = id;
    Unmark(m);
  }
  return true;
}

// The counterpart of ApplyOwn for the other sex's body. It works on the gift outfit and gift
// marks, and parts freed from a suit return to PreviewUIRoleInitFashion. The main part must be
// valid here too.
bool WinModelPreview::ApplyGift(const Config::ClothesMainData& SI) {
  const int32_t id = SI.Clothes_id;
  const int32_t m = MainPartOf(SI);
  auto& marks = FashionItem::InSelectedZengsongCells;
  auto slot = [this](int32_t part) -> int32_t& { return PreviewUIRoleFashions[static_cast<size_t>(part - 1)]; };
  auto take = [&](int32_t k) {
    slot(k) = id;
    // The mark on the main part is left alone; marks on the further parts a suit takes over are
    // cleared, since their items are no longer worn.
    if (k != m)
      if (FashionItem* marked = MarkOf(marks, k)) {
        marked->OnNotSelected();
        marks.erase(k);
      }
  };
  auto backToInitial = [&](const Config::ClothesMainData& suit, int32_t k, bool takeWithMarks) {
    for (int32_t q : suit.clothes) {
      if (!Valid(q)) continue;
      if (q == k) {
        if (takeWithMarks)
          take(k);
        else
          slot(k) = id;
      } else {
        // With a worn suit on parts 1 and 2 and a new piece for part 1, slot 2 returns to its
        // starting item and its mark follows.
        slot(q) = PreviewUIRoleInitFashion[static_cast<size_t>(q - 1)];
        GiftRemark(q);
      }
    }
  };
  if (SI.clothes.size() > 1) {
    for (int32_t k : SI.clothes) {
      if (!Valid(k)) continue;
      // A slot whose value has no row takes the suit directly, with no marks to change.
      auto worn = Config::ClothesMainData::GetClothData(slot(k));
      if (!worn)
        slot(k) = id;
      else if (CoversSeveral(worn))
        backToInitial(*worn, k, true);
      else
        take(k);
    }
    return true;
  }
  const int32_t w = slot(m);
  auto worn = w == 0 ? nullptr : Config::ClothesMainData::GetClothData(w);
  if (w != 0 && !worn) return false;
  if (w != 0 && CoversSeveral(worn))
    backToInitial(*worn, m, false);
  else
    slot(m) = id;
  return true;
}

// Tries on a clothing item on the body its sex fits. Clothes need neither the seat buttons nor the
// save button, so both are hidden.
void WinModelPreview::UpdateFashionData(const Config::ClothesMainData& SI) {
  const int32_t m = MainPartOf(SI);
  if (!Valid(m)) {
    engine::Log::Error(Qz::Format("时装{0}的部位{1}不在1到9之间", SI.Clothes_id, m));
    return;
  }
  if (!IsInit) Init();
  templateparts::Show(OneOrDouble.get(), false);
  templateparts::Show(saveFashion.get(), false);
  if (SI.sex != ModelPlayer::Sex()) {
    RemoveMount();
    // The other sex's body has to exist before it can be dressed. It is loaded in its starting
    // outfit and this call ends there.
    if (!UICurrentRole) {
      ShowZengsongRole();
      return;
    }
    if (!ApplyGift(SI)) return;
    Dress(UICurrentRole.get(), PreviewUIRoleFashions);
    return;
  }
  if (CurrentRole) {
    RemoveMount();
    templateparts::Show(CurrentRole->gameObject(), true);
    CurrentModle = CurrentRole;
    // The item is already on, so the body is shown again without being dressed anew.
    if (fashionName[static_cast<size_t>(m - 1)] == SI.Clothes_id) return;
    if (!ApplyOwn(SI)) return;
    Dress(CurrentRole.get(), fashionName);
    CurrentModle = CurrentRole;
  } else {
    // CreateRole will dress the new body in the player's current outfit once it has loaded.
    CreateMainrole();
  }
  RemoveGift();
}

// Brings back the own body with the outfit tried on so far, or loads it when there is none, and
// drops the mount and the gift body.
void WinModelPreview::UpdateDisplayModel() {
  if (CurrentRole) {
    RemoveMount();
    templateparts::Show(CurrentRole->gameObject(), true);
    Dress(CurrentRole.get(), fashionName);
    CurrentModle = CurrentRole;
  } else {
    CreateMainrole();
  }
  RemoveGift();
}

// The same for the other sex's body. When it exists, the try-on outfit is kept; a newly loaded one
// starts from the initial outfit.
void WinModelPreview::UpdateProviewModel() {
  if (UICurrentRole) {
    RemoveMount();
    templateparts::Show(UICurrentRole->gameObject(), true);
    Dress(UICurrentRole.get(), PreviewUIRoleFashions);
    CurrentModle = UICurrentRole;
  } else {
    ShowZengsongRole();
  }
  // ShowZengsongRole has already done this in the second case; repeating it with no own body does
  // nothing.
  RemoveOwn();
}

// Takes off whatever fills the item's main part, which need not be the item itself. Just parts 7
// to 9 may become empty; for parts 1 to 6 nothing happens.
void WinModelPreview::DischargeAdorn(const Config::ClothesMainData& SI) {
  const int32_t m = MainPartOf(SI);
  if (m <= 6 || m > 9 || fashionName[static_cast<size_t>(m - 1)] == 0) return;
  const auto D = ModelPlayer::InitEquipFashionDressesList();
  auto worn = Config::ClothesMainData::GetClothData(fashionName[static_cast<size_t>(m - 1)]);
  if (!worn) return;
  if (CoversSeveral(worn)) {
    // For a worn suit on parts 7 and 8 with part 7 taken off, slot 7 becomes 0 and slot 8 gets its
    // starting item D[7].
    for (int32_t q : worn->clothes)
      if (Valid(q)) fashionName[static_cast<size_t>(q - 1)] = q == m ? 0 : D[static_cast<size_t>(q - 1)];
  } else {
    fashionName[static_cast<size_t>(m - 1)] = 0;
  }
  if (CurrentRole) Dress(CurrentRole.get(), fashionName);
}

// --- mounts ---

void WinModelPreview::UpdateMountData(Config::Ptr<Config::MountsMainData> SI) {
  if (!SI) return;
  // Set before the model is loaded: OnMountLoaded takes the mount's id from it, and the seat
  // requests compare against it.
  MountContent = SI;
  if (!IsInit) Init();
  const auto& owned = ModelPlayer::MountsIDList;
  // The seat buttons appear for mounts the player does not own.
  templateparts::Show(OneOrDouble.get(), std::find(owned.begin(), owned.end(), SI->Mounts_id) == owned.end());
  templateparts::Show(saveFashion.get(), false);
  CreateMountById();
}

// `prop_model` serves twice: as a number it is the unit whose UI_scale sizes the model on the
// three axes, as text it names the asset. "3012" means unit 3012 and asset "3012". The current
// model is touched after both checks have passed, so a bad row leaves the display as it was.
void WinModelPreview::CreateMountById() {
  int32_t unitId = 0;
  try {
    unitId = std::stoi(MountContent->prop_model);
  } catch (const std::exception&) {
    engine::Log::Error("坐骑模型" + MountContent->prop_model + "不是单位编号");
    return;
  }
  auto unit = Config::UnitItem::GetItem(unitId);
  if (!unit) {
    engine::Log::Error(Qz::Format("单位{0}不存在", unitId));
    return;
  }
  // The own body is just hidden, so a return to clothes finds it with its outfit; the gift body is
  // destroyed.
  if (CurrentRole) templateparts::Show(CurrentRole->gameObject(), false);
  RemoveGift();
  // For a mount, `clothes` is the number of seats: 2 offers the buttons for one and two riders.
  // Values outside 1 to 3 leave the buttons as they are.
  switch (MountContent->clothes) {
    case 1:
      templateparts::Show(OneButton.get(), true);
      templateparts::Show(DoubleButton.get(), false);
      templateparts::Show(ThreeButton.get(), false);
      break;
    case 2:
      templateparts::Show(OneButton.get(), true);
      templateparts::Show(DoubleButton.get(), true);
      templateparts::Show(ThreeButton.get(), false);
      break;
    case 3:
      templateparts::Show(OneButton.get(), true);
      templateparts::Show(DoubleButton.get(), true);
      templateparts::Show(ThreeButton.get(), true);
      break;
    default:
      break;
  }
  const float s = unit->UI_scale;
  engine::Ref<WinModelPreview> self(this);
  auto loaded = [self](UICharacterModel* model) {
    if (self) self->OnMountLoaded(model);
  };
  UICharacterModel::CreateUIModel(kMounts, MountContent->prop_model, MountContent->prop_model, Role_Camera.get(),
                                  kMountPos, kMountAngles, engine::Vector3{s, s, s}, false, loaded, kCameraOffset,
                                  false);
}

void WinModelPreview::OnMountLoaded(UICharacterModel* model) {
  if (CurrentZuoji) {
    // Must come before the removal: riders still parented to the old mount would be destroyed with
    // it.
    DetachRiders();
    RemoveMount();
  }
  CurrentZuoji = CurrentModle = engine::Ref<UICharacterModel>(model);
  UICharacterModel::Mount = CurrentZuoji;
  if (MountContent) model->SetMountID(MountContent->Mounts_id);
}

void WinModelPreview::DetachRiders() {
  // Acts when both riders exist; otherwise neither is moved.
  if (!UICharacterModel::Boy || !UICharacterModel::Girl) return;
  for (const auto& rider : {UICharacterModel::Boy, UICharacterModel::Girl}) {
    engine::SceneObject* o = rider->gameObject();
    o->SetParent(Role_Camera.get(), true);
    o->SetPosition(engine::Vector3{});
    o->SetEulerAngles(engine::Vector3{});
    o->SetLocalScale(engine::Vector3::one());
    o->SetActive(false);
  }
}

// Chooses the mount to show first: the given id, else the first owned mount, else the first of the
// table. A choice without a row stays null, and UpdateMountData ignores it.
void WinModelPreview::InitializeMountModel(int32_t ParamID) {
  if (!IsInit) Init();
  Config::Ptr<Config::MountsMainData> row;
  const auto& owned = ModelPlayer::MountsIDList;
  const auto& table = Config::MountsMainData::MountsMainDataConfigDic;
  if (ParamID != 0)
    row = Config::MountsMainData::GetMountData(ParamID);
  else if (!owned.empty())
    row = Config::MountsMainData::GetMountData(owned.front());
  else if (!table.empty())
    row = table.begin()->second;
  UpdateMountData(row);
}

// Loads the own body for id 0. With another id it prepares the window and loads nothing.
void WinModelPreview::InitializeRoleModel(int32_t ParamID) {
  if (!IsInit) Init();
  templateparts::Show(OneOrDouble.get(), false);
  if (ParamID == 0) CreateMainrole();
}

void WinModelPreview::OnQicheng(int32_t count) {
  // The shown mount can lag behind the chosen one. After a switch from mount 11 to 12, `rideid` is
  // still 11 while MountContent says 12, so the request waits instead of seating riders on the old
  // model.
  const bool ready = CurrentZuoji && UICharacterModel::Mount && MountContent &&
                     UICharacterModel::Mount->rideid == MountContent->Mounts_id;
  if (ready) {
    CurrentZuoji->UpRide(count, 1);
    return;
  }
  // Each request waits on its own; an earlier one still waiting seats its
  // riders too when the mount arrives.
  std::erase_if(waitRides_, [](const engine::RoutineHandle& wait) { return !wait.IsRunning(); });
  // The handle is kept so that DestryModel can stop a wait whose mount has not arrived.
  waitRides_.push_back(WindowManager::StartOnMain(WaitForRide(count)));
}

// Checks once per frame, at its end, until the chosen mount is the one on show. The preview can be
// destroyed between two checks, so after a wait its members are reached through `self` and not
// through `this`.
engine::Routine WinModelPreview::WaitForRide(int32_t count) {
  engine::Ref<WinModelPreview> self(this);
  for (;;) {
    co_await Qz::Tools::waitEndOfFrame;
    // A preview that is gone has nothing to seat riders on.
    if (!self) co_return;
    if (self->CurrentZuoji && UICharacterModel::Mount && self->MountContent &&
        UICharacterModel::Mount->rideid == self->MountContent->Mounts_id) {
      self->CurrentZuoji->UpRide(count, 1);
      co_return;
    }
  }
}

void WinModelPreview::OnBuxing() {
  if (CurrentZuoji) CurrentZuoji->DownRide();
}

void WinModelPreview::UpdateToolData() { RemoveMount(); }

void WinModelPreview::ModelCameraActive(bool active) { templateparts::Show(Role_Camera.get(), active); }

void WinModelPreview::DestryModel() {
  // The waits for a ride end with the models they were to seat riders on.
  for (auto& wait : waitRides_) wait.Stop();
  waitRides_.clear();
  if (Role_Camera) engine::Destroy(Role_Camera.get());
}

void WinModelPreview::OnDrag(engine::PointerEventData& eventData) {
  bool turn = false;
  const float x = DragStep(Lastpostion, eventData, &turn);
  if (turn && CurrentModle) {
    engine::SceneObject* model = CurrentModle->gameObject();
    // Turns the model put up last, body or mount. The movement is subtracted: dragging 12 to the
    // right takes an angle of 180 to 168.
    model->SetEulerAngles(model->eulerAngles() - engine::Vector3{0, x, 0});
  }
}

void WinModelPreview::OnEndDrag(engine::PointerEventData& eventData) {
  (void)eventData;
  Lastpostion = {};
}

// --- WinModleIcon ---

void WinModleIcon::Init() {
  // Without lists from the caller, the built-in outfits for both sexes are used.
  Init(std::vector<int64_t>(kMan.begin(), kMan.end()), std::vector<int64_t>(kWoMan.begin(), kWoMan.end()));
}

void WinModleIcon::Init(std::vector<int64_t> man, std::vector<int64_t> woMan) {
  Role_Camera = engine::Ref<engine::SceneObject>(gameObject()->Find("Camera"));
  renderTexture = MakeTarget(kTextureName);
  if (Role_Camera)
    if (auto* camera = Role_Camera->GetComponent<engine::Camera>()) camera->SetTargetTexture(renderTexture);
  if (auto* image = GetComponent<engine::RawImage>()) image->SetTexture(renderTexture);
  // Stored before the load starts, because OnLoaded picks its outfit from these two lists.
  aryMan = std::move(man);
  aryWoMan = std::move(woMan);
  const int32_t sex = ModelPlayer::Sex();
  if (sex != 1 && sex != 2) return;
  engine::Ref<WinModleIcon> self(this);
  auto loaded = [self](UICharacterModel* model) {
    if (self) self->OnLoaded(model);
  };
  UICharacterModel::CreateUIModel(kCharacters, sex == 1 ? "man" : "woman", sex == 1 ? "UIman" : "UIwoman",
                                  Role_Camera.get(), kRolePos, kRoleAngles, kRoleScale, false, loaded, kCameraOffset,
                                  false);
}

// The sex is read again when the model arrives. Ids come as 64-bit numbers and are narrowed, so
// they must fit in 32 bits.
void WinModleIcon::OnLoaded(UICharacterModel* model) {
  const int32_t sex = ModelPlayer::Sex();
  if (sex == 1 || sex == 2) {
    fashionName.clear();
    for (int64_t id : sex == 1 ? aryMan : aryWoMan) fashionName.push_back(static_cast<int32_t>(id));
  }
  model->UpdateAllDisplayFashion(kCharacters, fashionName);
}

void WinModleIcon::DestryModel() {
  if (Role_Camera) engine::Destroy(Role_Camera.get());
}

// Has to run before templates naming these component classes are created, as they are found by the
// names given here.
void RegisterModelPreviews() {
  UICharacterModel::Register();
  engine::ComponentRegistry::Register<ModelRotate>("ModelRotate");
  engine::ComponentRegistry::Register<WinModelPreview>("WinModelPreview");
  engine::ComponentRegistry::Register<WinModleIcon>("WinModleIcon");
  // The mounts the mount model read and the marked fashion cells belong to
  // the windows of one start.
  engine::RegisterStaticReset("ModelPlayer", &ModelPlayer::Reset, [] { return ModelPlayer::MountsIDList.empty(); });
  engine::RegisterStaticReset("FashionItem", &FashionItem::Reset, [] {
    // Counts as reset when the three cell maps are empty. They hold plain pointers, so an entry
    // kept over a start would lead to a cell that no longer exists.
    return FashionItem::FashionItems.empty() && FashionItem::InSelectedStateCells.empty() &&
           FashionItem::InSelectedZengsongCells.empty();
  });
}
