/*
 * Lets one pet pass its inheritance to another: the giver is fixed when the window opens, the
 * receiver is picked in a separate choosing window. Both are held as ids, and InitData redraws the
 * whole page from them at the start and after each pick. OnConfirm sends the request and changes
 * nothing locally. The answer sets IsInitPetBag and closes the window, and OnDestroy uses that
 * flag to decide whether the pet window behind must be refreshed.
 */
#include "pets/roster/WinPetInherit.h"

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "net/ClientNetManager.h"
#include "net/NetClient.h"
#include "protocol/NetPacket.h"
#include "protocol/common/NDCBag.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "qz/Logger.h"
#include "tables/PetTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {
using engine::SceneObject;
using Model::Pet;
using RosterShared::MyPet;
}  // namespace

void WinPetInherit::Register() { engine::ComponentRegistry::Register<WinPetInherit>("WinPetInherit"); }

void WinPetInherit::OnInit(std::any param) {
  // The parameter is the bare pet pointer, not a list. Only its id is kept, so later lookups
  // through MyPet notice a pet that is gone; a null pointer leaves the id untouched.
  if (const auto* pet = engine::ParamCast<Model::Pet*>(&param); pet && *pet) save_old_pet = (*pet)->Id;
}

void WinPetInherit::Awake() {
  MainWin::Awake();
  Receive(NDCPet::kRevPetInherit, &WinPetInherit::RevPetInherit);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinPetInherit::RecBagItemChangeNotify);
}

void WinPetInherit::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  // Built on winPetParent, so that helper has to be created first; both must exist before InitData
  // at the end.
  rows_ = std::make_unique<PetCostRows>(*winPetParent);
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* pet = modelPet.get()) pet->AddView(NDCPet::kRevPetInherit, gameObject());
  if (auto* bag = NetDataControllerManager::Singleton().GetModel<NDCBag>())
    bag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());
  SceneObject* root = gameObject();
  bg = engine::Ref<SceneObject>(root->FindChild("bg"));
  // Yields an empty reference when bg is missing, so the lookups below need no check of their own.
  auto find = [this](const std::string& path) { return engine::Ref<SceneObject>(bg ? bg->Find(path) : nullptr); };
  pet_item_old = find("bg0/bg0/item0");
  pet_item_new = find("bg0/bg0/item1");
  pet_item_frame_new = engine::Ref<SceneObject>(pet_item_new ? pet_item_new->Find("bg/frame") : nullptr);
  pet_item_add_new = engine::Ref<SceneObject>(pet_item_new ? pet_item_new->Find("bg/add") : nullptr);
  pet_item_add_new1 = engine::Ref<SceneObject>(pet_item_new ? pet_item_new->Find("bg/add1") : nullptr);
  // Index i in both arrays belongs to row item i, which keeps the giver's and the receiver's
  // values side by side.
  for (int i = 0; i < 7; ++i) {
    pet_property_old_texts[static_cast<size_t>(i)] = bg ? bg->Find("bg1/bg0/item" + std::to_string(i) + "/text") : nullptr;
    pet_property_new_texts[static_cast<size_t>(i)] = bg ? bg->Find("bg1/bg1/item" + std::to_string(i) + "/text") : nullptr;
  }
  consume_item_list = find("bg2/scroll/list");
  consume_item_clone = engine::Ref<SceneObject>(consume_item_list ? consume_item_list->FindChild("item") : nullptr);
  templateparts::Show(consume_item_clone.get(), false);
  ok_btn = find("bg2/btn");
  close_btn = engine::Ref<SceneObject>(root->FindChild("close"));
  // Filled once for this giver and handed to the choosing window on each opening, so the choice
  // does not follow pets gained while this window is open.
  if (Model::User::Me) Model::User::Me->GetInheritPetsByConfig(MyPet(save_old_pet), candidates);
  engine::Ref<WinPetInherit> self(this);
  const auto click = engine::EventTriggerType::PointerClick;
  // The tap sits on add1, not on the add mark that InitData hides once a receiver is set, so a
  // chosen receiver can still be exchanged.
  AddEventCallBack(pet_item_add_new1.get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnAdd(); }));
  AddEventCallBack(ok_btn.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) { OnConfirm(); }));
  AddEventCallBack(close_btn.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }));
  // Comes last, because it draws into the objects and through the helpers set up above.
  InitData();
}

void WinPetInherit::OnDestroy() {
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  if (auto* bag = NetDataControllerManager::Singleton().GetModel<NDCBag>()) bag->RemoveView(gameObject());
  // Runs only after a successful answer; a plain close leaves the pet window as it was. The hub or
  // its bag page may not exist, and then that refresh is skipped.
  if (IsInitPetBag)
    if (WinPet* hub = WinPet::Find()) {
      hub->UpdateUIInfo();
      if (WinPetSubsetBag* page = hub->BagPage()) page->InitPetBag(false);
    }
  MainWin::OnDestroy();
}

// Redraws everything from the two ids and may be called at any time after Start. A missing giver,
// receiver or table row is passed on as null.
void WinPetInherit::InitData() {
  Pet* giver = MyPet(save_old_pet);
  Pet* receiver = MyPet(save_new_pet);
  if (winPetParent) winPetParent->RefreshPetItemInfo(giver, pet_item_old.get());
  // Frame and add mark exclude each other: a receiver shows the frame, an empty slot the mark. The
  // frame is not redrawn without a receiver, as it is hidden then.
  templateparts::Show(pet_item_frame_new.get(), receiver != nullptr);
  templateparts::Show(pet_item_add_new.get(), receiver == nullptr);
  if (receiver && winPetParent) winPetParent->RefreshPetItemInfo(receiver, pet_item_new.get());
  WinPetParent::RefreshPropertyAptitudeData(giver, pet_property_old_texts);
  WinPetParent::RefreshPropertyAptitudeData(receiver, pet_property_new_texts);
  const auto kind = giver ? Config::PetData::GetPetData(giver->ProtoId) : nullptr;
  if (rows_)
    rows_->RefreshConsumeItemList(giver, kind ? &kind->inherit_consume : nullptr, consume_item_list.get(),
                                  consume_item_clone.get(), nullptr, PetCostRows::CONSUME_PETS);
}

void WinPetInherit::OnAdd() {
  WinPet* hub = WinPet::Find();
  // A choosing page is already waiting to open in the hub, so a second request is refused.
  if (hub && hub->openPetBagChoosePageEvent) {
    Qz::Logger::LogError("winPet.openPetBagChoosePageEvent is not null");
    return;
  }
  engine::Ref<WinPetInherit> self(this);
  // The hub may run this later, when this window could be gone. It therefore holds a Ref and tests
  // it, where a captured this could dangle.
  auto opener = [self] {
    if (!self) return;
    // Spelled out as RefreshChoosePet because it travels inside a std::any, which remembers the
    // exact type; a bare lambda would be stored under its own closure type.
    WinPetBagChoose::RefreshChoosePet chosen = [self](int64_t id) {
      if (!self) return;
      // An id that no longer resolves becomes 0, which empties the receiver slot instead of
      // keeping a dead choice.
      self->save_new_pet = MyPet(id) ? id : 0;
      self->InitData();
    };
    if (auto manager = WindowManager::Instance())
      manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_bag_choose, "WinPetBagChoose")
          ->SetParam(std::vector<std::any>{WinPetBagChoose::PetBagChooseType::INHERIT_PETS, self->candidates, chosen})
          .SetShowCoverBack(true)
          .Open();
  };
  // An open hub decides when the page may open, after its line-up is saved; without a hub there is
  // nothing to wait for.
  if (hub)
    hub->OpenWhenLineUpSaved(opener);
  else
    opener();
}

void WinPetInherit::OnConfirm() {
  Pet* receiver = MyPet(save_new_pet);
  // Without a receiver, or with one that has since gone, the player gets a tip and nothing is
  // sent.
  if (!receiver) return templateparts::Tip("-300465", 2);
  const auto kind = Config::PetData::GetPetData(receiver->ProtoId);
  if (!Model::User::Me || !kind || !Model::User::Me->IsReachConsumeItem(receiver, kind->inherit_consume, PetCostRows::CONSUME_PETS))
    return templateparts::Tip("-300466", 2);
  NDCPet* pet = modelPet.get();
  if (!pet) return;
  Pb::Pet_Inherit msg;
  // The source is the giver and the destination the receiver; swapping them would reverse the
  // inheritance.
  msg.set_srcpetid(static_cast<int32_t>(save_old_pet));
  msg.set_dstpetid(static_cast<int32_t>(save_new_pet));
  pet->SendPetInherit(msg);
}

void WinPetInherit::RevPetInherit(std::any) {
  // Has to be set before Close, as OnDestroy reads it to refresh the pet window.
  IsInitPetBag = true;
  templateparts::Tip("-300467", 2);
  Close();
}
