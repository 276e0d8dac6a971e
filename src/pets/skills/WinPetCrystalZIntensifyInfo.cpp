/*
 * Runs the window in which a target Z crystal gains levels by consuming others. InitData resets a
 * preview (TempExp, TempLv, TempGold) to the real values and rebuilds the material list. Cell
 * clicks and star toggles both go through RefreshZCrystalItemProperty, which lets PreviewExp move
 * the preview and marks the entry only if that succeeds. The crystals themselves are not changed
 * here: OnIntensify sends the picked ids, and the answer runs InitData again. The preview and the
 * ischoose marks must therefore change together, or the shown cost and level stop matching what is
 * sent.
 */
#include "pets/skills/WinPetCrystalZIntensifyInfo.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/WinPetCrystalZBag.h"
#include "pets/skills/WinPetCrystalZDetail.h"
#include "pets/skills/ZCrystalUi.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "ui/controls/LoopScroll.h"
#include "ui/controls/ScrollPool.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowInfo.h"

namespace {

using engine::SceneObject;
using ZCrystalUi::PropertyName;
using ZCrystalUi::ValueInfo;
using Type2 = Config::GameConstant::PROPERTY_MULTIPLE_TYPE2;
using Multiple = Config::GameConstant::PROPERTY_MULTIPLE_TYPE;

// Picks the table column for a star count. Anything outside 1 to 5 gives 0, which PreviewExp reads
// as "no step possible".
int32_t ByStars(int32_t stars, int32_t e1, int32_t e2, int32_t e3, int32_t e4, int32_t e5) {
  switch (stars) {
    case 1: return e1;
    case 2: return e2;
    case 3: return e3;
    case 4: return e4;
    case 5: return e5;
    default: return 0;
  }
}


// Without a user the gold counts as 0, so in the preview only materials that cost nothing pass the
// gold check.
int64_t GoldNow() { return Model::User::Me ? Model::User::Me->Gold : 0; }

}  // namespace

void WinPetCrystalZIntensifyInfo::Register() {
  engine::ComponentRegistry::Register<WinPetCrystalZIntensifyInfo>("WinPetCrystalZIntensifyInfo");
}

int32_t WinPetCrystalZIntensifyInfo::GetLvlExp(const Config::ZCrystalLvl* row, const Config::ZCrystalMain* target) {
  // Experience needed to rise from the level below to the row's level, by the target's stars. So
  // the cost of going from 3 to 4 is read from row 4. A missing row gives 0, which ends the level
  // loops.
  if (!row || !target) return 0;
  return ByStars(target->zcrystal_star, row->star_exp1, row->star_exp2, row->star_exp3, row->star_exp4,
                 row->star_exp5);
}

int32_t WinPetCrystalZIntensifyInfo::GetDevourLvlExp(const Config::ZCrystalLvl* row,
                                                     const Config::ZCrystalMain* material) {
  // The extra experience a material yields for its own level, by its own stars and not the
  // target's. It is added to the material's base zcrystal_exp.
  if (!row || !material) return 0;
  return ByStars(material->zcrystal_star, row->devour_exp1, row->devour_exp2, row->devour_exp3, row->devour_exp4,
                 row->devour_exp5);
}

void WinPetCrystalZIntensifyInfo::Awake() {
  MainWin::Awake();
  Receive(NDCPet::kRevPetZcrystalUpLv, &WinPetCrystalZIntensifyInfo::Answer);
}

void WinPetCrystalZIntensifyInfo::OnDestroy() {
  IsDestroy = true;
  // Undoes the AddView from Setup. The controller is fetched anew and may be absent.
  if (auto* controller = NetDataControllerManager::Singleton().GetModel<NDCPet>())
    controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinPetCrystalZIntensifyInfo::Answer(std::any) {
  // The payload is not read. A full InitData takes level, experience and gold from the model again
  // and drops the picks, since the materials may be gone.
  if (!IsDestroy) InitData();
}

void WinPetCrystalZIntensifyInfo::OnInit(std::any param) {
  // A parameter of another type keeps the former crystal, pet and bag records, and the window is
  // redrawn with them.
  if (const auto* a = engine::ParamCast<Args>(&param)) {
    save_crystalZBagData = a->record;
    save_pet = a->petId;
    save_item_bags = a->objs;
  }
  if (!setUp_) Setup();
  InitData();
}

// Runs once; setUp_ keeps a reopened window from adding its listeners twice.
void WinPetCrystalZIntensifyInfo::Setup() {
  setUp_ = true;
  winPetParent = std::make_unique<WinPetParent>(this);
  SceneObject* root = gameObject();
  if (auto* controller = NetDataControllerManager::Singleton().GetModel<NDCPet>())
    controller->AddView(NDCPet::kRevPetZcrystalUpLv, root);
  templateparts::SetLabel(root->Find("bg0/mune1/gold/dir"), "0/0");
  if (SceneObject* view = root->Find("bg1/scroll")) {
    auto* list = view->GetComponent<VerticalScrollRect>();
    // The scroll component is added when the object has none, so the layout need not contain it.
    if (!list) list = view->AddComponent<VerticalScrollRect>();
    if (SceneObject* content = view->FindChild("list"))
      list->content = engine::Ref<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
    scroll = engine::Ref<VerticalScrollRect>(list);
  }
  engine::Ref<WinPetCrystalZIntensifyInfo> self(this);
  auto click = [this, self](SceneObject* object, std::function<void()> run) {
    AddEventCallBack(object, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [run](engine::PointerEventData&) { run(); }));
  };
  SceneObject* stars = root->Find("bg2");
  click(root->Find("bg1/btn_choose"), [stars] { templateparts::Show(stars, true); });
  click(stars, [stars] { templateparts::Show(stars, false); });
  click(root->Find("bg0/mune1/btn_intensify"), [this] { OnIntensify(); });
  click(root->Find("bg0/close"), [this] { Close(); });
  for (int k = 1; k <= kStarToggles; ++k) {
    SceneObject* object = stars ? stars->Find(fmt::format("bg/toggle{}", k)) : nullptr;
    // Toggle k sits at index k - 1, and k itself is the star count given to OnStarToggle. A
    // missing toggle is stored as an empty reference, which the later loops test for.
    toggles[static_cast<size_t>(k - 1)] = engine::Ref<SceneObject>(object);
    if (auto* toggle = object ? object->GetComponent<engine::Toggle>() : nullptr)
      toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [this, k](bool on) { OnStarToggle(k, on); }));
  }
}

void WinPetCrystalZIntensifyInfo::InitData() {
  // Puts the window back to "nothing picked" for the current target. Without a target it returns
  // at once and leaves the window as it was.
  const ItemPtr target = Target();
  if (!target) return;
  const auto row = Config::ZCrystalMain::GetItem(target->ConfigID);
  // The preview starts from the crystal's real state. TempGold starts at the gold owned, so the
  // cost in ShowGold begins at 0, such as 500/0.
  TempExp = target->zc.CurExp;
  TempLv = target->zc.CurLv;
  TempGold = GoldNow();
  ShowGold();
  SceneObject* root = gameObject();
  if (SceneObject* cell = root->Find("bg0/mune0/item")) {
    WinPetCrystalZ::RefreshCrystalZItemIcon(*target, cell, this);
    WinPetCrystalZ::SetZCrystaliconAngles(*target, cell);
    WinPetCrystalZ::ShowZCCurLv(cell->FindChild("num"), target->zc.CurLv);
    templateparts::SetLabel(cell->FindChild("score"),
             Localization::StrFormat("评分：{0}", static_cast<int64_t>(std::trunc(WinPetCrystalZBag::GetZcrystalScore(*target)))));
    WinPetParent::SetStarNum(cell->FindChild("list"), row ? row->zcrystal_star : 0);
  }
  // All four texts are cleared first, because the loop below writes only as many as the target has
  // packets.
  for (int k = 0; k < 4; ++k) templateparts::SetLabel(root->Find(fmt::format("bg0/mune1/dir_fs_bg/dir{}", k)), "");
  const auto& packets = target->zc.AppendPropPacket;
  for (size_t k = 0; k < packets.size() && k < 4; ++k)
    if (const auto p = WinPetCrystalZ::AppendedProperty(row ? row->zcrystal_star : 0, packets[k].PacketID, packets[k].Rate))
      templateparts::SetLabel(root->Find(fmt::format("bg0/mune1/dir_fs_bg/dir{}", k)),
               Localization::StrFormat("{0}+{1}", PropertyName(&*p), ValueInfo(&*p, Type2::OWN, 1, Multiple::NONE)));
  const int32_t next = Config::ZCrystalLvl::GetNextUnLockLV(target->zc.CurLv);
  templateparts::SetLabel(root->Find("bg0/mune1/dir2"), next == -1 ? ZCrystalUi::Format("-1001219", std::string("max"))
                                                    : ZCrystalUi::Format("-1001219", static_cast<int64_t>(next)));
  ShowGrowth();
  // Switched off without notifying, since a notification would run OnStarToggle on the old list
  // just before it is rebuilt.
  for (const auto& object : toggles)
    if (auto* toggle = object ? object->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOnWithoutNotify(false);
  BuildList();
}

void WinPetCrystalZIntensifyInfo::BuildList() {
  // Collects the crystals that may be consumed, sorts them and fills the scroll list. The target,
  // empty stacks, crystals without a table row and locked ones are left out; worn ones stay in and
  // are refused on click.
  ZCrystalItemsList.clear();
  ZCrystalItems.clear();
  const ItemPtr target = Target();
  if (Model::User::Me)
    for (const auto& [id, crystal] : Model::User::Me->ZCrystalItemsDic) {
      // The target is recognised by pointer or by instance id, so another object for the same
      // crystal is left out too.
      if (!crystal || crystal == target || (target && crystal->InstanceID == target->InstanceID)) continue;
      if (crystal->Num < 1) {
        Qz::Logger::LogError("错误，Z纯晶数量为0！！！");
        continue;
      }
      // Guard: without a row nothing can be said of its experience or cost.
      if (!Config::ZCrystalMain::GetItem(crystal->ConfigID)) continue;
      bool locked = false;
      // Opened from the detail there are no bag records to read lock marks
      // from: each crystal's lock test says so and lets it through.
      if (!save_item_bags) Qz::Logger::LogError("save_item_bags is null");
      if (save_item_bags) {
        // The search ends at the first of the six maps that holds the id, and that record alone
        // decides. A null record counts as not locked.
        for (size_t d = 0; d < 6 && !locked; ++d) {
          const auto& dict = (*save_item_bags)[d];
          if (auto found = dict.find(crystal->InstanceID); found != dict.end()) {
            locked = found->second && found->second->isChoose;
            break;
          }
        }
      }
      if (locked) continue;
      ZCrystalItems[crystal->InstanceID] = crystal;
    }
  std::vector<ItemPtr> items;
  items.reserve(ZCrystalItems.size());
  for (const auto& [id, crystal] : ZCrystalItems) items.push_back(crystal);
  WinPetCrystalZBag::SortZCrystalItem(&items, WinPetCrystalZBag::SORT_TYPE::SCORE, false);
  // Entries start unpicked, in line with the preview that InitData has just reset.
  for (auto& crystal : items) ZCrystalItemsList.push_back({std::move(crystal), false});
  // Cleared before the cells are drawn, so that DrawCell can make the first unworn crystal it
  // draws the inspected one.
  saveCrystalZItemData.Clear();
  if (VerticalScrollRect* list = scroll.get()) {
    std::vector<std::any> entries(ZCrystalItemsList.size());
    // The scroll entries are plain indices into ZCrystalItemsList, stored as int because the cell
    // callback below casts to int.
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<int>(i);
    engine::Ref<WinPetCrystalZIntensifyInfo> self(this);
    list->InitfillCells(std::move(entries), gameObject()->Find("bg1/scroll/list/item"),
                        SG::ScrollCellIndexDelegate(self,
                                                    [this](const SG::ScrollCellObjects& o) {
                                                      const auto* cell = engine::ParamCast<SceneObject*>(&o[1]);
                                                      const auto* index = engine::ParamCast<int>(&o[2]);
                                                      if (cell && index) DrawCell(*index, *cell);
                                                    }),
                        false);
  }
  // If a drawn cell made itself the inspected one, its info panel opens; with an empty list, or
  // worn crystals only, a panel left from before is closed.
  if (saveCrystalZItemData.chosen()) {
    WinPetCrystalZBag::IntensifyArgs info;
    info.record = saveCrystalZItemData.crystalZBagData;
    info.petId = save_pet;
    info.cell = saveCrystalZItemData.tran;
    info.showBtnType = WinPetCrystalZBag::ShowBtnType::IntensifyItem;
    info.winPetParent = winPetParent.get();
    WinPetCrystalZBag::OpenPetCrystalZIntensify(info, this, gameObject()->Find("bg_info_pos"));
  } else {
    WinPetCrystalZBag::CloseCrystalZIntensify(this);
  }
}

void WinPetCrystalZIntensifyInfo::DrawCell(int index, SceneObject* cell) {
  // Guard: an index outside ZCrystalItemsList would be read out of range.
  if (!cell || index < 0 || static_cast<size_t>(index) >= ZCrystalItemsList.size()) return;
  // Cells are reused for other indices while scrolling, so marks are set both on and off here and
  // nothing is taken over from the cell's earlier use.
  const ZCrystalItemInfo& entry = ZCrystalItemsList[static_cast<size_t>(index)];
  const ItemPtr& crystal = entry.itemBase;
  templateparts::Show(cell->FindChild("choose0"), false);
  const bool worn = WinPetCrystalZ::IsWorn(*crystal);
  if (!worn) {
    // The first unworn crystal drawn after a rebuild becomes the inspected one. Being inspected
    // (choose0) is separate from being picked (choose1).
    if (!saveCrystalZItemData.chosen()) {
      saveCrystalZItemData.crystalZBagData =
          std::make_shared<WinPetCrystalZ::CrystalZBagData>(WinPetCrystalZ::CrystalZBagData{crystal->InstanceID, crystal});
      saveCrystalZItemData.tran = engine::Ref<SceneObject>(cell);
    }
    // Compares crystals and not cells, since the inspected crystal can come back in a different
    // cell after scrolling. The stored cell is then updated to the new one.
    const bool inspected = saveCrystalZItemData.crystalZBagData && saveCrystalZItemData.crystalZBagData->item == crystal;
    templateparts::Show(cell->FindChild("choose0"), inspected);
    if (inspected) saveCrystalZItemData.tran = engine::Ref<SceneObject>(cell);
  }
  WinPetCrystalZ::RefreshCrystalZItemIcon(*crystal, cell, this);
  WinPetCrystalZ::SetZCrystaliconAngles(*crystal, cell);
  WinPetCrystalZ::ShowZCCurLv(cell->FindChild("num"), crystal->zc.CurLv);
  templateparts::SetLabel(cell->FindChild("score"), ZCrystalUi::Format("-1001607", static_cast<int64_t>(std::trunc(
                                                                        WinPetCrystalZBag::GetZcrystalScore(*crystal)))));
  templateparts::Show(cell->FindChild("bg"), worn);
  const auto row = Config::ZCrystalMain::GetItem(crystal->ConfigID);
  WinPetParent::SetStarNum(cell->FindChild("list"), row ? row->zcrystal_star : 0);
  templateparts::Show(cell->FindChild("choose1"), entry.ischoose);
  // Without this a reused cell would keep the handler for its former index, and one click would
  // act on two materials.
  RemoveAllEventCallBack(cell, engine::EventTriggerType::PointerClick);
  engine::Ref<WinPetCrystalZIntensifyInfo> self(this);
  engine::Ref<SceneObject> at(cell);
  AddEventCallBack(
      cell, engine::EventTriggerType::PointerClick,
      UIPointerCallback(self, [this, index, at](engine::PointerEventData&) { OnMaterialClick(index, at.get()); }));
}

void WinPetCrystalZIntensifyInfo::OnMaterialClick(int index, SceneObject* cell) {
  // Guard: an index outside ZCrystalItemsList would be read out of range.
  if (index < 0 || static_cast<size_t>(index) >= ZCrystalItemsList.size()) return;
  const ItemPtr crystal = ZCrystalItemsList[static_cast<size_t>(index)].itemBase;
  // Worn crystals are listed but cannot be consumed. The tip names the crystal if its item row
  // exists and is a general one otherwise.
  if (WinPetCrystalZ::IsWorn(*crystal)) {
    templateparts::Tip(ZCrystalUi::HasItemRow(crystal->ConfigID)
                        ? ZCrystalUi::Format("-1004873", ZCrystalUi::ItemName(crystal->ConfigID))
                        : std::string("-100407"), 2);
    return;
  }
  // A click flips the pick. The result is ignored on purpose of the next step: the crystal is
  // inspected even when the pick was refused.
  RefreshZCrystalItemProperty(!ZCrystalItemsList[static_cast<size_t>(index)].ischoose, index, cell, true);
  Inspect(index, cell);
}

void WinPetCrystalZIntensifyInfo::Inspect(int index, SceneObject* cell) {
  // The index is used unchecked here, so the caller has to validate it, as OnMaterialClick does.
  const ItemPtr crystal = ZCrystalItemsList[static_cast<size_t>(index)].itemBase;
  // The old mark is hidden before the new one is shown. If both are the same cell, the reverse
  // order would leave it unmarked.
  if (SceneObject* old = saveCrystalZItemData.tran.get()) templateparts::Show(old->FindChild("choose0"), false);
  saveCrystalZItemData.crystalZBagData =
      std::make_shared<WinPetCrystalZ::CrystalZBagData>(WinPetCrystalZ::CrystalZBagData{crystal->InstanceID, crystal});
  saveCrystalZItemData.tran = engine::Ref<SceneObject>(cell);
  if (cell) templateparts::Show(cell->FindChild("choose0"), true);
  WinPetCrystalZBag::IntensifyArgs info;
  info.record = saveCrystalZItemData.crystalZBagData;
  info.petId = save_pet;
  info.cell = saveCrystalZItemData.tran;
  info.showBtnType = WinPetCrystalZBag::ShowBtnType::IntensifyItem;
  info.winPetParent = winPetParent.get();
  WinPetCrystalZBag::OpenPetCrystalZIntensify(info, this, gameObject()->Find("bg_info_pos"));
}

bool WinPetCrystalZIntensifyInfo::RefreshZCrystalItemProperty(bool pick, int index, SceneObject* cell, bool showTip) {
  // Guard: an index outside ZCrystalItemsList would be read out of range.
  if (index < 0 || static_cast<size_t>(index) >= ZCrystalItemsList.size()) return false;
  ZCrystalItemInfo& entry = ZCrystalItemsList[static_cast<size_t>(index)];
  // Already in the wanted state counts as success without touching the preview. OnStarToggle needs
  // this, as some crystals may have been picked by hand before.
  if (entry.ischoose == pick) return true;
  const Model::ItemBase& material = *entry.itemBase;
  const auto row = Config::ZCrystalMain::GetItem(material.ConfigID);
  const auto level = Config::ZCrystalLvl::GetItem(material.zc.CurLv);
  // With a base of 100 and a level bonus of 40, picking adds 140 and unpicking takes the same 140
  // away, so the preview returns to where it was.
  const int32_t e = (row ? row->zcrystal_exp : 0) + GetDevourLvlExp(level.get(), row.get());
  const bool accepted = PreviewExp(pick ? e : -e, material, pick, showTip);
  ShowGold();
  if (!accepted) return false;
  // Marked only after PreviewExp has accepted, because OnIntensify sends exactly the marked
  // entries.
  entry.ischoose = pick;
  // The cell is null when the crystal is scrolled out of view; DrawCell shows the mark from the
  // entry when it is drawn again.
  if (cell) templateparts::Show(cell->FindChild("choose1"), pick);
  ShowGrowth();
  return true;
}

bool WinPetCrystalZIntensifyInfo::PreviewExp(int32_t delta, const Model::ItemBase& material, bool add, bool showTip) {
  // Tries one pick or unpick on TempExp, TempLv and TempGold. On refusal it returns false with all
  // three unchanged.
  const ItemPtr target = Target();
  const auto targetRow = target ? Config::ZCrystalMain::GetItem(target->ConfigID) : nullptr;
  const auto materialRow = Config::ZCrystalMain::GetItem(material.ConfigID);
  const int64_t g = materialRow ? materialRow->zcrystal_gold : 0;
  auto tip = [showTip](const char* id) {
    if (showTip) templateparts::Tip(id, 2);
  };
  if (!targetRow) return false;
  if (add) {
    // TempGold is what remains after earlier picks. With 300 left and a cost of 200, the first
    // pick leaves 100 and the second is refused.
    if (TempGold < g) {
      tip("-300463");
      return false;
    }
    // The bound is the material's own, not the target's.
    if (materialRow && TempLv >= materialRow->zcrystal_lv_max) {
      tip("-300510");
      return false;
    }
  }
  // Kept so that the change can be undone if the loops end on a level without a table row.
  const int32_t oldExp = TempExp, oldLv = TempLv;
  TempExp += delta;
  if (add) {
    // Turns experience into levels. At level 3 with 80, adding 50 gives 130; if level 4 needs 100,
    // the result is level 4 with 30. A missing row or a need of 0 ends the loop, which otherwise
    // might not stop.
    for (;;) {
      const auto next = Config::ZCrystalLvl::GetItem(TempLv + 1);
      const int32_t need = GetLvlExp(next.get(), targetRow.get());
      if (!next || need == 0 || TempExp < need) break;
      TempExp -= need;
      TempLv += 1;
    }
  } else {
    // The reverse walk. From level 4 with 30, removing 50 gives -20; the 100 paid for level 4 is
    // returned, leaving level 3 with 80. The need is read at TempLv, not TempLv + 1, so it matches
    // what was subtracted on the way up.
    for (;;) {
      const auto at = Config::ZCrystalLvl::GetItem(TempLv);
      const int32_t need = GetLvlExp(at.get(), targetRow.get());
      if (TempExp >= 0 || !at || need == 0) break;
      TempExp += need;
      TempLv -= 1;
    }
  }
  if (!Config::ZCrystalLvl::GetItem(TempLv)) {
    TempExp = oldExp;
    TempLv = oldLv;
    tip("-300511");
    return false;
  }
  // Gold moves last, after the refusals above, so it needs no rollback.
  TempGold += add ? -g : g;
  return true;
}

void WinPetCrystalZIntensifyInfo::ShowGrowth() {
  // Redraws from the preview what the target would become. The score is still that of the target
  // as it is now.
  const ItemPtr target = Target();
  if (!target) return;
  SceneObject* root = gameObject();
  const auto row = Config::ZCrystalMain::GetItem(target->ConfigID);
  const auto* a = WinPetCrystalZ::MainProperty(*target);
  // The green part is the gain for the previewed levels alone: with a real level of 3 and a
  // preview of 5, it is asked for 2.
  templateparts::SetLabel(root->Find("bg0/mune1/dir0/text"),
           Localization::StrFormat("{0} +{1}   <color=#00ab2c>+{2}</color>", PropertyName(a),
                                   ValueInfo(a, Type2::GROW_UP, target->zc.CurLv, Multiple::ALL),
                                   ValueInfo(a, Type2::GROW_UP_ADD, TempLv - target->zc.CurLv, Multiple::ALL)));
  const auto next = Config::ZCrystalLvl::GetItem(TempLv + 1);
  const int32_t need = GetLvlExp(next.get(), row.get());
  SceneObject* bar = root->Find("bg0/mune0/bg1/Slider");
  auto* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr;
  if (next && row && TempLv < row->zcrystal_lv_max) {
    // Progress towards the next level, such as 30 of 120 giving 0.25. A need of 0 shows an empty
    // bar, avoiding a division by zero.
    if (slider) slider->SetNormalizedValue(need ? static_cast<float>(static_cast<double>(TempExp) / need) : 0.0f);
    templateparts::SetLabel(bar ? bar->FindChild("Text") : nullptr, fmt::format("{}/{}", TempExp, need));
  } else {
    if (slider) slider->SetNormalizedValue(0);
    templateparts::SetLabel(bar ? bar->FindChild("Text") : nullptr, Localization::GetString("-300184").value_or(""));
  }
  templateparts::SetLabel(root->Find("bg0/mune0/bg0/num0"), std::to_string(target->zc.CurLv));
  templateparts::SetLabel(root->Find("bg0/mune0/bg0/num1"),
           Config::ZCrystalLvl::GetItem(TempLv) ? std::to_string(TempLv) : std::string("max"));
  templateparts::SetLabel(root->Find("bg0/mune0/num"),
           ZCrystalUi::Format("-1001220", static_cast<int64_t>(std::trunc(WinPetCrystalZBag::GetZcrystalScore(*target)))));
}

void WinPetCrystalZIntensifyInfo::ShowGold() {
  const int64_t now = GoldNow();
  // The cost is not stored but follows from the preview: with 1000 owned and TempGold at 700, it
  // is 300 and the label reads 1000/300.
  const int64_t cost = now - TempGold;
  templateparts::SetLabel(gameObject()->Find("bg0/mune1/gold/dir"),
           fmt::format("<color=#{}>{}</color>/{}", now < cost ? "ff0000" : "00a8ff", now, cost));
}

// Finds the cell now showing a list index, by the index kept in its PoolObject. Inactive children
// are skipped, and null means the entry has no visible cell.
SceneObject* WinPetCrystalZIntensifyInfo::VisibleCell(int index) const {
  SceneObject* list = gameObject()->Find("bg1/scroll/list");
  if (!list) return nullptr;
  for (int c = 0; c < list->childCount(); ++c) {
    SceneObject* child = list->GetChild(c);
    auto* pooled = child ? child->GetComponent<SG::PoolObject>() : nullptr;
    if (pooled && pooled->index == index && child->activeSelf()) return child;
  }
  return nullptr;
}

void WinPetCrystalZIntensifyInfo::OnStarToggle(int stars, bool on) {
  // Picks or unpicks the unworn crystals of one star count, in list order. Switching off also
  // drops those that were picked by hand.
  for (size_t i = 0; i < ZCrystalItemsList.size(); ++i) {
    const ItemPtr& crystal = ZCrystalItemsList[i].itemBase;
    const auto row = Config::ZCrystalMain::GetItem(crystal->ConfigID);
    if (!row || row->zcrystal_star != stars || WinPetCrystalZ::IsWorn(*crystal)) continue;
    const int index = static_cast<int>(i);
    // Stops at the first refusal, for example when the gold runs out; the picks made so far stay.
    if (!RefreshZCrystalItemProperty(on, index, VisibleCell(index), true)) {
      if (auto* toggle = toggles[static_cast<size_t>(stars - 1)]
                             ? toggles[static_cast<size_t>(stars - 1)]->GetComponent<engine::Toggle>()
                             : nullptr)
        toggle->SetIsOnWithoutNotify(false);
      // The toggle was reset without notifying, because a notification would call this method with
      // false and undo the picks just kept.
      return;
    }
  }
}

void WinPetCrystalZIntensifyInfo::OnIntensify() {
  const ItemPtr target = Target();
  if (!target) return;
  Pb::ZCrystalUpLv msg;
  msg.set_uplvinstid(target->InstanceID);
  msg.set_petid(static_cast<int32_t>(save_pet));
  Qz::Logger::LogError(fmt::format("需要升级的Z纯晶id={},pet id={}", target->InstanceID, save_pet));
  // The picks are read from the whole list and not from the cells, so those scrolled out of view
  // are sent too.
  for (const auto& entry : ZCrystalItemsList)
    if (entry.ischoose) {
      msg.add_devourinstids(entry.itemBase->InstanceID);
      Qz::Logger::LogError(fmt::format("需要消耗的Z纯晶id={}", entry.itemBase->InstanceID));
    }
  // Without materials nothing is sent and the player gets a tip. Otherwise the window stays open,
  // and Answer redraws it.
  if (msg.devourinstids_size() == 0) {
    templateparts::Tip("-300509", 2);
    return;
  }
  if (auto* controller = NetDataControllerManager::Singleton().GetModel<NDCPet>()) controller->SendPetZcrystalUpLv(msg);
}

void WinPetCrystalZIntensifyInfo::Close() {
  // The Z-crystal page, if it exists, is refilled before this window closes, so it shows the
  // crystal's current level.
  if (WinPet* hub = WinPet::Find())
    if (auto* page = hub->GetWinPlug<WinPetCrystalZ>()) page->InitData();
  MainWin::Close();
}
