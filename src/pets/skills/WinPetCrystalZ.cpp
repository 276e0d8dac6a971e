/*
 * Fills and drives the crystal slots of the pet that the hub is showing. OnInit takes the hub,
 * runs Setup once to find the scene objects and bind the buttons, then calls InitData, which
 * copies the pet id and browsing list from the hub and redraws the slots. Redraw messages,
 * controller answers and the arrows all lead back to InitData; wear and take-off just send a
 * request and leave the slots as they are until a refill. The pet is kept as an id and looked up
 * again at each use. Slots count from 0 here, while menu types and position lists count from 1.
 */
#include "pets/skills/WinPetCrystalZ.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/WinPet.h"
#include "pets/skills/WinPetCrystalZBag.h"
#include "pets/skills/WinPetCrystalZDetail.h"
#include "pets/skills/ZCrystalUi.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Logger.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"

namespace {

using engine::SceneObject;

// Awake listens for these names and Setup adds the page as a view for the same ones, so an answer
// added here gets both.
constexpr std::string_view kAnswers[] = {NDCPet::kRevPetEquipCrystalList.name, NDCPet::kRevPetEquipCrystal.name,
                                         NDCPet::kRevPetZcrystalUpLv.name};

}  // namespace

void WinPetCrystalZ::Register() { engine::ComponentRegistry::Register<WinPetCrystalZ>("WinPetCrystalZ"); }

void WinPetCrystalZ::Awake() {
  WinPlug::Awake();
  Receive(PetPages::kRedraw, &WinPetCrystalZ::Redraw);
  for (std::string_view name : kAnswers) Receive(std::string(name), &WinPetCrystalZ::Refill);
}

void WinPetCrystalZ::OnDestroy() {
  // The reference is empty when Setup did not run or found no controller, and then there is no
  // view to remove. Otherwise this undoes the AddView calls of Setup.
  if (NDCPet* controller = modelPet.get()) controller->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

void WinPetCrystalZ::OnInit(std::any param) {
  // The parameter has to hold a MainWin pointer, which the second cast narrows to the hub. If
  // either step fails on a first attach, the page stays without buttons and petId stays 0.
  auto* const* host = engine::ParamCast<MainWin*>(&param);
  auto* hub = host ? dynamic_cast<WinPet*>(*host) : nullptr;
  if (!hub) return;
  winPet = engine::Ref<WinPet>(hub);
  winPetParent = hub->winPetParent.get();
  // Guard: the crystal detail sheet lies under the page's root, beside the
  // panel "bg", and the pet window does not hide it when it changes menu;
  // registering "bg" alone would leave that sheet shown over the next menu.
  // The whole page is the menu panel, so the sheet goes with it.
  hub->pet_menu_detail[static_cast<size_t>(WinPet::PET_MENU::btn_shuijing)] = engine::Ref<SceneObject>(gameObject());
  // Setup adds listeners and click handlers, so a second run would double them; InitData can be
  // repeated and runs on each attach. winPet has to be set before it, since it reads the pet from
  // the hub.
  if (!setUp_) Setup();
  InitData();
}

void WinPetCrystalZ::Redraw(std::any) { InitData(); }

void WinPetCrystalZ::Refill(std::any) { InitData(); }

Model::Pet* WinPetCrystalZ::pet() const {
  // Id 0 stands for no pet. Callers must take null as a normal result and test for it.
  return Model::User::Me && petId ? Model::User::Me->GetPet(petId) : nullptr;
}

void WinPetCrystalZ::Setup() {
  setUp_ = true;
  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* controller = modelPet.get())
    for (std::string_view name : kAnswers) controller->AddView(std::string(name), root);
  crystal_super_power_text = find("bg/bg/menu0/score");
  pet_tran = find("bg/bg/menu0/item");
  arrow_prev = find("bg/bg/menu0/jiantou0");
  arrow_next = find("bg/bg/menu0/jiantou1");
  engine::Ref<WinPetCrystalZ> self(this);
  for (int slot = 0; slot < kSlots; ++slot) {
    wear_items_objs[slot] = find(fmt::format("bg/bg/menu0/pinzhi/item{}", slot));
    SceneObject* cell = wear_items_objs[slot].get();
    // Each slot has two objects: the outer cell takes the clicks, and the inner icon is shown for
    // a filled slot alone.
    wear_items[slot] = engine::Ref<SceneObject>(cell ? cell->Find("icon/icon") : nullptr);
    if (!cell) continue;
    // The check reads the page's pet at the time it runs.
    auto* rp = cell->AddComponent<RPP::RPPListener>();
    rp->RegRPPEvents({GlobalEvent_Type::红点_宠物_Z纯晶使用更新}, [self, slot] {
      const Model::Pet* shown = self ? self->pet() : nullptr;
      return shown && shown->RPPCheckPetCrystalZ(slot);
    });
  }
  auto click = [this, self](const std::string& path, std::function<void()> run) {
    AddEventCallBack(gameObject()->Find(path), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [run](engine::PointerEventData&) { run(); }));
  };
  click("bg/bg/menu1/btn_use", [this] { OneKeyWear(); });
  click("bg/bg/menu1/btn_xz", [this] { TakeOffAll(); });
  click("bg/bg/menu0/jiantou0", [this] { MovePet(-1); });
  click("bg/bg/menu0/jiantou1", [this] { MovePet(1); });
  click("bg/bg/menu1/see_sx_btn", [this] {
    // petId is read when the button is clicked, not when it is bound, so the window gets the pet
    // shown at that moment.
    ZCrystalUi::OpenWindow(MainWinFile::pet_crystal_z_property_info, "WinPetCrystalZPropertyInfo", std::any(petId));
  });
  click("bg/bg/menu0/see_gz_btn",
        [] { ZCrystalUi::OpenWindow(MainWinFile::pet_crystal_z_rule, "WinPetCrystalZRule", std::any()); });
  click("bg", [] {});
}

void WinPetCrystalZ::InitData() {
  // A detail left open would show, and its take-off and replace buttons act
  // on, a crystal of the pet shown before: it closes with every refill.
  CloseCrystalZDetail();
  saveCrystalZItemData.Clear();
  if (WinPet* hub = winPet.get()) {
    const Model::Pet* shown = hub->GetCurrShowPet();
    // Without a hub the earlier petId and list stay. With a hub that shows no pet, petId becomes 0
    // and the slots below are drawn empty.
    petId = shown ? shown->Id : 0;
    choose_pet_list = hub->GetShowPetList();
    choose_pet_index = hub->ShowPetListIndex(choose_pet_list);
    templateparts::Show(arrow_prev.get(), choose_pet_list.size() > 1);
    templateparts::Show(arrow_next.get(), choose_pet_list.size() > 1);
  }
  Model::Pet* shown = pet();
  double total = 0;
  engine::Ref<WinPetCrystalZ> self(this);
  for (int slot = 0; slot < kSlots; ++slot) {
    SceneObject* cell = wear_items_objs[slot].get();
    if (!cell) continue;
    // The listener's check goes through pet(), so it has to run again once petId may have changed
    // above.
    if (auto* rp = cell->GetComponent<RPP::RPPListener>()) rp->OnUpdateEvent();
    // Slot 0 is marked on the first fill. Later refills pass false for each slot, which clears the
    // mark a click had set, while save_wear_items_obj keeps its last cell.
    const bool first = !filledOnce_ && slot == 0;
    templateparts::Show(cell->FindChild("choose"), first);
    if (first) save_wear_items_obj = engine::Ref<SceneObject>(cell);
    // The cells live on across refills. Without the removal, a click after three refills would run
    // OnSlotClick three times.
    RemoveAllEventCallBack(cell, engine::EventTriggerType::PointerClick);
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, slot](engine::PointerEventData&) { OnSlotClick(slot); }));
    SceneObject* image = wear_items[slot].get();
    const ItemPtr crystal = shown ? shown->GetCrystal(slot) : nullptr;
    const auto row = crystal ? Config::ZCrystalMain::GetItem(crystal->ConfigID) : nullptr;
    templateparts::Show(image, crystal != nullptr);
    if (!crystal || !image) continue;
    if (row)
      if (auto* picture = image->GetComponent<engine::Image>())
        ChangeSpriteAsync("prop_icon", row->zcrystal_icon, picture, true, false);
    const double score = WinPetCrystalZBag::GetZcrystalScore(*crystal);
    templateparts::SetLabel(image->FindChild("score"), ZCrystalUi::Format("-1001607", static_cast<int64_t>(std::trunc(score))));
    ShowZCCurLv(image->FindChild("num"), crystal->zc.CurLv);
    WinPetParent::SetStarNum(image->FindChild("list"), row ? row->zcrystal_star : 0);
    // The sum takes the full score, and truncation is for display alone: two crystals of 10.6 show
    // 10 each, but their total of 21.2 shows 21, not 20.
    total += score;
  }
  filledOnce_ = true;
  templateparts::SetLabel(crystal_super_power_text.get(), ZCrystalUi::Format("-1001167", static_cast<int64_t>(std::trunc(total))));
  if (winPetParent && shown) winPetParent->RefreshPetItemInfo(shown, pet_tran.get());
}

void WinPetCrystalZ::CloseCrystalZDetail() {
  // When no detail plug is found the cast gives null, so closing with no detail open does nothing.
  if (WinPet* hub = winPet.get())
    if (auto* detail = dynamic_cast<WinPetCrystalZDetail*>(ZCrystalUi::FindPlug(hub, "WinPetCrystalZDetail")))
      detail->ShowPage(false);
}

// The answer is as fresh as the last InitData, which sets the icons' active state; the pet itself
// is not asked.
SceneObject* WinPetCrystalZ::GetNoWearZCrystalCell() const {
  for (int slot = 0; slot < kSlots; ++slot)
    if (SceneObject* image = wear_items[slot].get(); image && image->activeSelf()) return wear_items_objs[slot].get();
  return nullptr;
}

void WinPetCrystalZ::OnSlotClick(int slot) {
  // Turns the 0-based slot into the 1-based menu type: slot 2 becomes 3.
  Save_Meun_Type = static_cast<MenuType>(slot + 1);
  saveCrystalZItemData.Clear();
  Model::Pet* shown = pet();
  // With no pet this returns before the marks below move, so the cell marked earlier stays marked.
  if (!shown) return;
  if (ItemPtr crystal = shown->GetCrystal(slot)) {
    DetailArgs args;
    args.item = crystal;
    args.petId = shown->Id;
    args.isshowbtn = true;
    args.winPetParent = winPetParent;
    args.Save_Meun_Type = Save_Meun_Type;
    OpenCrystalZDetail(args, winPet.get(), gameObject());
  } else {
    WinPetCrystalZBag::Open({shown->Id, nullptr, Save_Meun_Type});
  }
  // Each cell is compared with the clicked one, so the old mark goes off in the same pass that
  // sets the new one.
  for (const auto& cell : wear_items_objs)
    if (SceneObject* c = cell.get()) templateparts::Show(c->FindChild("choose"), c == wear_items_objs[slot].get());
  save_wear_items_obj = wear_items_objs[slot];
}

// The request describes all the slots at once, in slot order, with 0 for one left empty. With
// crystals 71 and 72 worn in slots 0 and 1 and a free 90 that fits slot 3 alone, it sends 71, 72,
// 0, 90, 0, 0.
void WinPetCrystalZ::OneKeyWear() {
  Model::Pet* shown = pet();
  if (!shown || !Model::User::Me) return;
  Pb::Pet_EquipCrystalList msg;
  msg.set_id(static_cast<int32_t>(shown->Id));
  bool added = false;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (ItemPtr worn = shown->GetCrystal(slot)) {
      // A worn crystal is sent again under its own id, because a 0 here would mean an empty slot,
      // as in TakeOffAll.
      msg.add_crystals(worn->InstanceID);
      continue;
    }
    std::vector<ItemPtr> candidates;
    if (const auto* list = Model::User::Me->ZCrystalPosList(slot + 1))
      for (const auto& crystal : *list) {
        const auto row = crystal ? Config::ZCrystalMain::GetItem(crystal->ConfigID) : nullptr;
        if (row && row->zcrystal_depa != kMaterialSeries) candidates.push_back(crystal);
      }
    WinPetCrystalZBag::SortZCrystalItem(&candidates, WinPetCrystalZBag::SORT_TYPE::SCORE, true);
    int32_t chosen = 0;
    // The sort puts free crystals first, so the first candidate normally settles it. If all are
    // worn, chosen stays 0.
    for (const auto& crystal : candidates)
      if (!IsWorn(*crystal)) {
        chosen = crystal->InstanceID;
        break;
      }
    added = added || chosen != 0;
    msg.add_crystals(chosen);
  }
  // The flag counts new crystals alone. Without this test, a full set or a bag with nothing
  // fitting would send the set the pet already wears.
  if (!added) {
    templateparts::Tip("-300296", 2);
    return;
  }
  if (NDCPet* controller = modelPet.get()) controller->SendPetEquipCrystalList(msg);
}

void WinPetCrystalZ::TakeOffAll() {
  Model::Pet* shown = pet();
  if (!shown) return;
  if (!shown->IshaveCrystal()) {
    templateparts::Tip("-300298", 2);
    return;
  }
  Pb::Pet_EquipCrystalList msg;
  msg.set_id(static_cast<int32_t>(shown->Id));
  // One 0 for each slot keeps the list the same length as in OneKeyWear.
  for (int slot = 0; slot < kSlots; ++slot) msg.add_crystals(0);
  if (NDCPet* controller = modelPet.get()) controller->SendPetEquipCrystalList(msg);
}

void WinPetCrystalZ::MovePet(int step) {
  if (choose_pet_list.empty()) return;
  const int n = static_cast<int>(choose_pet_list.size());
  // The % operator keeps the sign of a negative number, hence the added n: with 3 pets, index 0
  // and step -1 give (-1 + 3) % 3 = 2, while index 2 and step 1 give 0. The empty list returned
  // above, since n = 0 would divide by zero.
  choose_pet_index = ((choose_pet_index + step) % n + n) % n;
  if (WinPet* hub = winPet.get()) {
    // This reference points into choose_pet_list, which InitData replaces, so it must not be used
    // beyond this block.
    const auto& entry = choose_pet_list[static_cast<size_t>(choose_pet_index)];
    hub->SetCurrShowPet(entry.SavePet(), entry.SaveTran.get());
  }
  // Has to follow SetCurrShowPet, because it reads the pet and the index back from the hub. The
  // broadcast comes after it, since the slots' red point checks use the petId set here.
  InitData();
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_Z纯晶使用更新);
  MainWin::RefreshUIInfo();
}

void WinPetCrystalZ::Close() {
  if (WinPet* hub = winPet.get()) hub->SetPetRightDetailActive(true);
  WinPlug::Close();
}

void WinPetCrystalZ::OpenCrystalZDetail(const DetailArgs& args, MainWin* parentWin, SceneObject* parent_tran) {
  // The page passes the hub as parent and the bag passes itself, so each window has its own panel.
  // The lambda holds a copy of the args and does not depend on the caller's struct.
  ZCrystalUi::WithPlug(parentWin, PlugWinFile::pet_crystal_z_detail, "WinPetCrystalZDetail", parent_tran,
                       [args](WinPlug* plug) {
                         auto* detail = dynamic_cast<WinPetCrystalZDetail*>(plug);
                         if (!detail) return;
                         // Hands the args over before InitData draws from them.
                         InitWindow(detail, std::any(args));
                         detail->InitData();
                       });
}
