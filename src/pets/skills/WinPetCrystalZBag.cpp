/*
 * Lists the crystals that fit one slot and keeps a free one chosen, with its info panel beside the
 * list. Open passes the args to OnInit, which runs Setup once and then InitCrystalZData to
 * collect, sort and draw the list. The scroll list calls ShowItemInfo for a cell it draws, and
 * that call also makes the first choice; later clicks go through SetCrystalZItemData. Both paths
 * end in OpenPetCrystalZIntensify. A drawn crystal has a record in item_bags, shared with the info
 * panel, and the choice is recognised by comparing record pointers, not cells.
 */
#include "pets/skills/WinPetCrystalZBag.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "pets/skills/WinPetCrystalZDetail.h"
#include "pets/skills/ZCrystalUi.h"
#include "tables/ConstantTables.h"
#include "ui/controls/LoopScroll.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

}  // namespace

void WinPetCrystalZBag::Register() { engine::ComponentRegistry::Register<WinPetCrystalZBag>("WinPetCrystalZBag"); }

void WinPetCrystalZBag::Open(const Args& args) {
  ZCrystalUi::OpenWindow(MainWinFile::pet_crystal_z_bag, "WinPetCrystalZBag", std::any(args));
}

void WinPetCrystalZBag::OnInit(std::any param) {
  // A parameter of another type leaves args_ as it was: the defaults at first, later the pet and
  // slot of the previous call.
  if (const auto* a = engine::ParamCast<Args>(&param)) args_ = *a;
  petId = args_.petId;
  itemBase = args_.itemBase;
  Save_Meun_Type = args_.slot;
  if (!setUp_) Setup();
  InitCrystalZData(Save_Meun_Type);
  // A replace request brings the slot's crystal along, and its detail opens without buttons. The
  // list has to be filled first, because is_have_bag_item reports whether a free crystal was
  // chosen there.
  if (itemBase) {
    WinPetCrystalZ::DetailArgs detail;
    detail.item = itemBase;
    detail.petId = petId;
    detail.isshowbtn = false;
    // The bag owns this WinPetParent and hands out a bare pointer, so a panel must not use it
    // after the bag is gone.
    detail.winPetParent = winPetParent.get();
    detail.is_have_bag_item = saveCrystalZItemData.chosen();
    detail.Save_Meun_Type = Save_Meun_Type;
    WinPetCrystalZ::OpenCrystalZDetail(detail, this, gameObject());
  }
}

void WinPetCrystalZBag::Start() { MainWin::Start(); }

void WinPetCrystalZBag::Setup() {
  setUp_ = true;
  winPetParent = std::make_unique<WinPetParent>(this);
  SceneObject* root = gameObject();
  if (SceneObject* view = root->Find("bg/scroll")) {
    auto* list = view->GetComponent<VerticalScrollRect>();
    // A scroll component already on the view is reused; one is added when there is none.
    if (!list) list = view->AddComponent<VerticalScrollRect>();
    if (SceneObject* content = view->FindChild("list"))
      list->content = engine::Ref<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
    scroll = engine::Ref<VerticalScrollRect>(list);
  }
  engine::Ref<WinPetCrystalZBag> self(this);
  auto close = UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); });
  // The root shares the close button's handler, so a click that reaches the root closes the bag.
  AddEventCallBack(root, engine::EventTriggerType::PointerClick, close);
  AddEventCallBack(root->Find("bg/close"), engine::EventTriggerType::PointerClick, close);
}

std::string WinPetCrystalZBag::ShowNumStr(int32_t slot) {
  static const char* const kNames[] = {"-1004866", "-1004867", "-1004868", "-1004869", "-1004870", "-1004871"};
  // Guard: a slot outside the six would be read out of range.
  if (slot < 1 || slot > 6) return {};
  // Slots count from 1 and the array from 0: slot 1 takes the first id and slot 6 the last. A
  // missing text gives an empty string.
  return Localization::GetString(kNames[slot - 1]).value_or("");
}

void WinPetCrystalZBag::ShowPropertyInfo(int32_t slot) {
  SceneObject* root = gameObject();
  templateparts::SetLabel(root->Find("bg/bg/tip"), ZCrystalUi::Format("-1004865", ShowNumStr(slot)));
  // The prompt rows follow the slot number: slot 1 reads row 10004, slot 6 row 10009. Without a
  // row the label keeps its earlier text.
  if (const auto prompt = Config::GamePrompt::GetItem(slot + 10003))
    templateparts::SetLabel(root->Find("bg/dir_bg/dir"), Localization::GetString(prompt->prompt_china).value_or(""));
}

void WinPetCrystalZBag::InitCrystalZData(MenuType slot) {
  Save_Meun_Type = slot;
  const auto number = static_cast<int32_t>(slot);
  curr_item_base_list.clear();
  ShowPropertyInfo(number);
  if (const auto* list = Model::User::Me ? Model::User::Me->ZCrystalPosList(number) : nullptr)
    for (const auto& crystal : *list) {
      const auto row = crystal ? Config::ZCrystalMain::GetItem(crystal->ConfigID) : nullptr;
      if (row && row->zcrystal_depa != WinPetCrystalZ::kMaterialSeries) curr_item_base_list.push_back(crystal);
    }
  // Free crystals come first, so the top cell holds the best free one by sort_type if there is
  // one, and ShowItemInfo can choose it.
  SortZCrystalItem(&curr_item_base_list, sort_type, true);
  // The old record stays in item_bags and may still be held by a click handler. Emptying its item
  // makes such a handler return early until ShowItemInfo binds the crystal again.
  if (saveCrystalZItemData.crystalZBagData) saveCrystalZItemData.crystalZBagData->item.reset();
  saveCrystalZItemData.Clear();
  if (VerticalScrollRect* list = scroll.get()) {
    // An entry is just a position in curr_item_base_list, so that list must be filtered and sorted
    // before the cells are filled, and must not change under them.
    std::vector<std::any> entries(curr_item_base_list.size());
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<int>(i);
    SceneObject* cellTemplate = gameObject()->Find("bg/scroll/list/item");
    engine::Ref<WinPetCrystalZBag> self(this);
    list->InitfillCells(std::move(entries), cellTemplate,
                        SG::ScrollCellIndexDelegate(self,
                                                    [this](const SG::ScrollCellObjects& o) {
                                                      const auto* cell = engine::ParamCast<SceneObject*>(&o[1]);
                                                      const auto* index = engine::ParamCast<int>(&o[2]);
                                                      if (cell && index) ShowItemInfo(*index, *cell);
                                                    }),
                        false);
  }
  // The choice is made by ShowItemInfo while the list fills, so this test has to come after it.
  // With no free crystal drawn, the panel is closed and does not go on showing the previous one.
  if (saveCrystalZItemData.chosen()) {
    IntensifyArgs info;
    info.record = saveCrystalZItemData.crystalZBagData;
    info.petId = petId;
    info.cell = saveCrystalZItemData.tran;
    info.objs = item_bags;
    info.showBtnType = ShowBtnType::BagItem;
    info.itemBase = itemBase;
    info.winPetParent = winPetParent.get();
    OpenPetCrystalZIntensify(info, this, gameObject());
  } else {
    CloseCrystalZIntensify(this);
  }
}

void WinPetCrystalZBag::ShowItemInfo(int index, SceneObject* cell) {
  // Guard: an index outside curr_item_base_list would be read out of range.
  if (!cell || index < 0 || static_cast<size_t>(index) >= curr_item_base_list.size()) return;
  const ItemPtr& crystal = curr_item_base_list[static_cast<size_t>(index)];
  if (!crystal) return;
  // Menu types count from 1 and the dictionaries from 0: type 3 uses index 2. The clamp keeps a
  // value outside 1 to 9 inside the array.
  auto& dict = (*item_bags)[static_cast<size_t>(std::clamp(static_cast<int>(Save_Meun_Type), 1, 9) - 1)];
  // A new id gets an empty pointer here, filled on the next line. A known id keeps its record, and
  // with it the lock mark and the pointer identity that the choice relies on.
  BagRecord& record = dict[crystal->InstanceID];
  if (!record) record = std::make_shared<WinPetCrystalZ::CrystalZBagData>();
  record->id = crystal->InstanceID;
  record->item = crystal;
  const bool worn = WinPetCrystalZ::IsWorn(*crystal);
  // A reused cell can still carry the mark of the crystal it drew before. Worn crystals skip the
  // block below, so the mark is cleared here for both cases.
  templateparts::Show(cell->FindChild("choose"), false);
  if (!worn) {
    // After a refill has cleared the choice, the first free crystal drawn takes it, and later
    // cells find it taken.
    if (!saveCrystalZItemData.chosen()) {
      saveCrystalZItemData.crystalZBagData = record;
      saveCrystalZItemData.tran = engine::Ref<SceneObject>(cell);
    }
    templateparts::Show(cell->FindChild("choose"), saveCrystalZItemData.crystalZBagData == record);
    // When the chosen crystal is drawn again, perhaps in another cell, the choice follows it, so
    // that SetCrystalZItemData later takes the mark off the right cell.
    if (saveCrystalZItemData.crystalZBagData == record) saveCrystalZItemData.tran = engine::Ref<SceneObject>(cell);
  }
  WinPetCrystalZ::RefreshCrystalZItemIcon(*crystal, cell, this);
  WinPetCrystalZ::SetZCrystaliconAngles(*crystal, cell);
  WinPetCrystalZ::ShowZCCurLv(cell->FindChild("num"), crystal->zc.CurLv);
  templateparts::Show(cell->FindChild("bg"), worn);
  const auto row = Config::ZCrystalMain::GetItem(crystal->ConfigID);
  WinPetParent::SetStarNum(cell->FindChild("list"), row ? row->zcrystal_star : 0);
  templateparts::Show(cell->Find("unlock/lock"), record->isChoose);
  templateparts::SetLabel(cell->FindChild("score"),
           ZCrystalUi::Format("-1004872", static_cast<int64_t>(std::trunc(GetZcrystalScore(*crystal)))));
  // The flag lets the guide event go out with the first free crystal drawn and not again at each
  // redraw.
  if (!worn && !IsSendGuideData) {
    IsSendGuideData = true;
    Messenger::Broadcast(kGuideEvent, crystal, cell);
  }
  // The handler captures the record, so an old one left on a reused cell would also choose the
  // crystal drawn there before.
  RemoveAllEventCallBack(cell, engine::EventTriggerType::PointerClick);
  engine::Ref<WinPetCrystalZBag> self(this);
  engine::Ref<SceneObject> at(cell);
  AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [this, record, at](engine::PointerEventData&) {
                                       // Reads the record at click time, since a refill may have
                                       // emptied its item. The local shared pointer keeps the
                                       // crystal alive through the handler.
                                       const auto item = record->item;
                                       if (!item) return;
                                       // Asked again here because the crystal may have been put on
                                       // since the cell was drawn. A worn one gives a tip, with
                                       // its name if it has an item row, and the choice stays as
                                       // it was.
                                       if (WinPetCrystalZ::IsWorn(*item)) {
                                         templateparts::Tip(ZCrystalUi::HasItemRow(item->ConfigID)
                                                             ? ZCrystalUi::Format("-1004873",
                                                                                  ZCrystalUi::ItemName(item->ConfigID))
                                                             : std::string("-1004874"), 2);
                                         return;
                                       }
                                       SetCrystalZItemData(record, at.get());
                                     }));
}

void WinPetCrystalZBag::SetCrystalZItemData(const BagRecord& record, SceneObject* cell) {
  // The old mark goes off before the new one goes on. In the other order, a click on the cell
  // already chosen would leave it unmarked.
  if (SceneObject* old = saveCrystalZItemData.tran.get()) templateparts::Show(old->FindChild("choose"), false);
  saveCrystalZItemData.crystalZBagData = record;
  saveCrystalZItemData.tran = engine::Ref<SceneObject>(cell);
  if (cell) templateparts::Show(cell->FindChild("choose"), true);
  IntensifyArgs info;
  info.record = record;
  info.petId = petId;
  info.cell = saveCrystalZItemData.tran;
  // The panel gets the same dictionaries, not a copy, so a lock mark changed through either side
  // is seen by both.
  info.objs = item_bags;
  info.showBtnType = ShowBtnType::BagItem;
  info.itemBase = itemBase;
  info.winPetParent = winPetParent.get();
  OpenPetCrystalZIntensify(info, this, gameObject());
}

void WinPetCrystalZBag::OpenPetCrystalZIntensify(const IntensifyArgs& args, MainWin* parentWin,
                                                 SceneObject* parent_tran) {
  ZCrystalUi::WithPlug(parentWin, PlugWinFile::pet_crystal_z_intensify, "WinPetCrystalZIntensify", parent_tran,
                       [args](WinPlug* plug) {
                         auto* info = dynamic_cast<WinPetCrystalZIntensify*>(plug);
                         if (!info) return;
                         // The panel needs the args before InitData fills it. They are the
                         // lambda's own copy, whose shared pointers keep the record and
                         // dictionaries alive.
                         InitWindow(info, std::any(args));
                         info->InitData();
                       });
}

void WinPetCrystalZBag::CloseCrystalZIntensify(MainWin* parentWin) {
  // Hides the panel without detaching it. When none is found the cast gives null and nothing
  // happens, so this may be called with no panel open.
  if (auto* info = dynamic_cast<WinPetCrystalZIntensify*>(ZCrystalUi::FindPlug(parentWin, "WinPetCrystalZIntensify")))
    info->ShowPage(false);
}
