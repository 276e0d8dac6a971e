/*
 * Fills the property page for the pet that the hub shows, and wires its buttons. OnInit must run
 * first: it binds the hub, looks up the template's objects and makes the first draw. After that, a
 * kRedraw event or a toggle click leads to InitPetPropertyData, which picks one of three sub-pages
 * by the hub's curr_properly_menu. The basic one is written into this page's own labels; the other
 * two are plug-ins requested from the hub when first needed and refreshed in place later. The
 * level-up button runs its own checks before it opens a window.
 */
#include "pets/roster/WinPetMainProperty.h"

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetMainEvolvement.h"
#include "pets/roster/WinPetPropertyDetail.h"
#include "pets/roster/WinPetPropertyDetailSelfvalueAll.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Menu = WinPetMainProperty::PET_PROPERTY_MENU;

// The basic-information area: its rows stand in two groups ("menu0/0" the
// identity rows, "menu0/1" the battle rows, each row "item" and its index,
// with its tip button "btn"), the values and the rate fold-out in "menu1",
// the experience bar and the level-up button in "menu2".
constexpr const char* kBasic = "bg/infos/bg0/";
// The index restarts at 0 in each group, so {0, 0} and {1, 0} are different rows.
struct RowAt {
  int group;
  int index;
};
// These pairs must match the object names in the template. Each row's label and tip button are
// both found through its pair, so a changed pair moves both.
constexpr RowAt kJh{0, 0}, kTj{0, 1}, kSg{0, 2}, kXg{0, 3}, kTx{0, 4}, kDw{0, 5};
constexpr RowAt kSx{1, 0}, kGtz{1, 1}, kCj{1, 2}, kMcc{1, 3};

// Row(kCj), which is {1, 2}, gives "bg/infos/bg0/menu0/1/item2"; callers append "/text", "/btn" or
// an image name.
std::string Row(RowAt row) {
  return std::string(kBasic) + "menu0/" + std::to_string(row.group) + "/item" + std::to_string(row.index);
}

// The value rows have no group level: Value(2) gives "bg/infos/bg0/menu1/item2". Callers use 0 to
// 5.
std::string Value(int i) { return std::string(kBasic) + "menu1/item" + std::to_string(i); }

}  // namespace

// The two sub-page types are registered along with this one, because InitPetPropertyData later
// asks the hub for them by class name.
void WinPetMainProperty::Register() {
  engine::ComponentRegistry::Register<WinPetMainProperty>("WinPetMainProperty");
  WinPetPropertyDetailSelfvalueAll::Register();
  WinPetPropertyDetail::Register();
}

void WinPetMainProperty::Awake() {
  WinPlug::Awake();
  // A redraw that arrives before OnInit has bound the hub does nothing, since InitPetPropertyData
  // returns on an empty winPet.
  Receive(PetPages::kRedraw, &WinPetMainProperty::Redraw);
}

void WinPetMainProperty::OnDestroy() {
  StopAllRoutines();
  WinPlug::OnDestroy();
}

void WinPetMainProperty::Redraw(std::any) { InitPetPropertyData(); }

// Expects the hub as a MainWin* that is really a WinPet. With anything else it returns before
// winPet is set, and later redraws then have no effect.
void WinPetMainProperty::OnInit(std::any param) {
  const auto* hubWin = engine::ParamCast<MainWin*>(&param);
  WinPet* hub = hubWin ? dynamic_cast<WinPet*>(*hubWin) : nullptr;
  if (!hub) return;
  winPet = engine::Ref<WinPet>(hub);
  hub->pet_menu_detail[0] = engine::Ref<SceneObject>(gameObject());
  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  for (int i = 0; i < 3; ++i) {
    property_Menu_btns[static_cast<size_t>(i)] = find("bg/menu/btn" + std::to_string(i));
    property_Menu_infos[static_cast<size_t>(i)] = find("bg/infos/bg" + std::to_string(i));
  }
  text_jh = find(Row(kJh) + "/text");
  text_jh_ys = find(Row(kJh) + "/ys");
  text_tj = find(Row(kTj) + "/text");
  text_sg = find(Row(kSg) + "/text");
  text_xg = find(Row(kXg) + "/text");
  text_tx = find(Row(kTx) + "/text");
  text_dw = find(Row(kDw) + "/text");
  img_sx0 = find(Row(kSx) + "/img0");
  img_sx1 = find(Row(kSx) + "/img1");
  text_gtz = find(Row(kGtz) + "/text");
  text_cj = find(Row(kCj) + "/text");
  text_mcc = find(Row(kMcc) + "/text");
  property_name_text = find(kBasic + std::string("name"));
  // Slot i is the label of value row i. RefreshPropertyData receives the array whole, so the order
  // matters.
  for (int i = 0; i < 6; ++i) pet_property_infos[static_cast<size_t>(i)] = root->Find(Value(i) + "/text");
  property_see_btn = find(kBasic + std::string("menu1/see_btn"));
  property_see_info_page = find(kBasic + std::string("menu1/see_page"));
  // Six slots are spread over two groups of three: slot 4 gives 4 / 3 = 1 and 4 % 3 = 1, hence
  // "1/item1/Text1". Without the fold-out page every slot is null.
  for (int i = 0; i < 6; ++i)
    property_see_info_text[static_cast<size_t>(i)] =
        property_see_info_page ? property_see_info_page->Find(std::to_string(i / 3) + "/item" + std::to_string(i % 3) + "/Text1")
                               : nullptr;
  slider_exp = find(kBasic + std::string("menu2/exp"));
  pet_property_upgrade = find(kBasic + std::string("menu2/upgrade"));
  // The fold-out starts closed, with icon0 on and icon1 off. ToggleSeePage keeps this same
  // pairing.
  templateparts::Show(property_see_info_page.get(), false);
  templateparts::Show(property_see_btn ? property_see_btn->FindChild("icon0") : nullptr, true);
  templateparts::Show(property_see_btn ? property_see_btn->FindChild("icon1") : nullptr, false);
  // The choice is read from the hub, so a page built anew starts on the sub-page chosen earlier.
  // The toggles are set without notification; the draw comes at the end of this method.
  const int chosen = hub->curr_properly_menu;
  for (int i = 0; i < 3; ++i)
    if (auto* toggle = property_Menu_btns[static_cast<size_t>(i)] ? property_Menu_btns[static_cast<size_t>(i)]->GetComponent<engine::Toggle>() : nullptr)
      toggle->SetIsOnWithoutNotify(i == chosen);
  if (SceneObject* upgrade = pet_property_upgrade.get()) {
    // The dot follows the shown pet: its level-up state and every pet refresh.
    const engine::Ref<WinPet> owner = winPet;
    auto* rp = upgrade->AddComponent<RPP::RPPListener>();
    // The check holds its own reference to the hub rather than to this page, and reports no dot
    // when that reference is empty.
    rp->RegRPPEvents({GlobalEvent_Type::红点_宠物_等级更新, GlobalEvent_Type::红点_宠物_刷新宠物},
                     [owner] { return owner && owner->RPPCheckPetUpgrade(); });
    // Run once by hand so that the dot does not wait for the first of the two events.
    rp->OnUpdateEvent();
  }
  engine::Ref<WinPetMainProperty> self(this);
  const auto click = engine::EventTriggerType::PointerClick;
  AddEventCallBack(pet_property_upgrade.get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenPetPropertyUpgrade(); }));
  AddEventCallBack(property_see_btn.get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ToggleSeePage(); }));
  // One handler serves all three toggles. It climbs from the pressed object through its parents
  // until it meets one of them; the return then ends both loops. If no ancestor matches, the click
  // is ignored.
  for (const auto& button : property_Menu_btns)
    AddEventCallBack(button.get(), click, UIPointerCallback(self, [this](engine::PointerEventData& e) {
                       // The toggle itself, whichever child took the press.
                       for (SceneObject* at = e.pointerPress.get(); at; at = at->parent())
                         for (const auto& b : property_Menu_btns)
                           if (b.get() == at) return SwitchTo(at);
                     }));
  // kDw is left out because its button gets a tip type of its own below. Inserting or reordering
  // rows here would shift kSx from the sixth place.
  std::vector<SceneObject*> gtzTips;
  // In the tip order of the hub: the types row (the sixth) opens the
  // restraint window.
  for (const RowAt& row : {kJh, kTj, kSg, kXg, kTx, kSx, kGtz, kCj, kMcc}) gtzTips.push_back(root->Find(Row(row) + "/btn"));
  hub->ShowPropertyTip(gtzTips, WinPet::Property_Tip_Type::GTZ);
  hub->ShowPropertyTip({root->Find(Row(kDw) + "/btn")}, WinPet::Property_Tip_Type::GOTO_TEAM);
  std::vector<SceneObject*> valueTips;
  for (int i = 0; i < 6; ++i) valueTips.push_back(root->Find(Value(i) + "/btn"));
  hub->ShowPropertyTip(valueTips, WinPet::Property_Tip_Type::FAMILY);
  hub->ShowPropertyTip({root->Find(kBasic + std::string("menu2/exp_tip"))}, WinPet::Property_Tip_Type::EXP);
  // The area is shown first, then filled. If the hub's choice is already one of the loaded
  // sub-pages, its load starts here.
  SetPetPropertyMenu();
  InitPetPropertyData();
}

// The page's own active state is the only record of open or closed. `shown` is the state before
// the click: when open, icon0 comes on, icon1 goes off and the page is hidden.
void WinPetMainProperty::ToggleSeePage() {
  SceneObject* page = property_see_info_page.get();
  const bool shown = page && page->activeSelf();
  templateparts::Show(property_see_btn ? property_see_btn->FindChild("icon0") : nullptr, shown);
  templateparts::Show(property_see_btn ? property_see_btn->FindChild("icon1") : nullptr, !shown);
  templateparts::Show(page, !shown);
}

void WinPetMainProperty::SwitchTo(SceneObject* clicked) {
  WinPet* hub = winPet.get();
  if (!clicked || !hub) return;
  for (int i = 0; i < 3; ++i)
    if (property_Menu_btns[static_cast<size_t>(i)].get() == clicked) {
      // Must be stored before the two calls below, as both read the choice back from the hub. An
      // object that is none of the toggles leaves the choice as it was.
      hub->curr_properly_menu = i;
      break;
    }
  SetPetPropertyMenu();
  InitPetPropertyData();
}

// Without a hub the basic area is shown. A choice outside 0 to 2 would hide all three areas.
void WinPetMainProperty::SetPetPropertyMenu() {
  WinPet* hub = winPet.get();
  const int chosen = hub ? hub->curr_properly_menu : 0;
  for (int i = 0; i < 3; ++i) templateparts::Show(property_Menu_infos[static_cast<size_t>(i)].get(), i == chosen);
}

// A value that is neither SX nor TX falls through to the individual values. For a loaded sub-page,
// the first visit only starts the load and returns; the completion draws it. Later visits find the
// plug-in and refresh it.
void WinPetMainProperty::InitPetPropertyData() {
  WinPet* hub = winPet.get();
  if (!hub) return;
  const auto menu = static_cast<Menu>(hub->curr_properly_menu);
  engine::Ref<WinPetMainProperty> self(this);
  if (menu == Menu::SX) {
    InitPetPropertyInfoData();
    return;
  }
  if (menu == Menu::TX) {
    // Checked before anything is loaded, so a missing pet ends in a log entry and no plug-in.
    if (!hub->GetCurrShowPet()) {
      Qz::Logger::LogError("OpenPetPropertyDetail pet is null!!!");
      return;
    }
    if (auto* page = hub->GetWinPlug<WinPetPropertyDetail>()) {
      page->InitData();
      return;
    }
    // Guard: a sub-page being loaded is asked for once, however fast the
    // toggles are pressed; a second plug-in would stand over the first.
    if (loadingDetail_) return;
    // Set before the request: if the completion ran inside AddWinPlug, setting the flag afterwards
    // would leave it true and block later loads.
    loadingDetail_ = true;
    // Counts requests, so a load that fails is counted too.
    ++detailLoads;
    hub->AddWinPlug(BundlePath::pet_ui, PlugWinFile::pet_property_detail, "WinPetPropertyDetail", hub->gameObject(),
                    MainWin::WinplugCompleted(self, [self](WinPlug* page) {
                      // The load may end after this page is gone; the reference is then empty and
                      // no member may be touched.
                      if (!self) return;
                      // Cleared on every completion: a failed load is tried
                      // again at the next visit.
                      self->loadingDetail_ = false;
                      if (!page) return;
                      // Zero offsets put the page's edges exactly on its anchors.
                      if (auto* rect = page->gameObject()->GetComponent<engine::RectTransform>()) {
                        rect->SetOffsetMin({0, 0});
                        rect->SetOffsetMax({0, 0});
                      }
                      // Once under area 1, the page is shown and hidden with that area by
                      // SetPetPropertyMenu. If the player switched away during the load, it is
                      // still filled but stays hidden.
                      page->SetParent(self->property_Menu_infos[1].get());
                      // The call that started the load returned without drawing, so the first fill
                      // happens here.
                      if (auto* detail = dynamic_cast<WinPetPropertyDetail*>(page)) detail->InitData();
                    }));
    return;
  }
  // The individual values: the hub's jump parameter chooses the mode on
  // every draw.
  if (auto* page = hub->GetWinPlug<WinPetPropertyDetailSelfvalueAll>()) {
    // The mode is applied before the values are drawn; the completion below keeps the same order.
    InitWindow(page, hub->jump_page_param);
    page->InitPropertyData();
    return;
  }
  // Guard: as for the detail sub-page, one load at a time.
  if (loadingSelfValue_) return;
  loadingSelfValue_ = true;
  ++selfValueLoads;
  hub->AddWinPlug(BundlePath::pet_ui, PlugWinFile::pet_property_detail_selfvalue_all,
                  "WinPetPropertyDetailSelfvalueAll", hub->gameObject(),
                  MainWin::WinplugCompleted(self, [self](WinPlug* page) {
                    if (!self) return;
                    self->loadingSelfValue_ = false;
                    if (!page) return;
                    auto* values = dynamic_cast<WinPetPropertyDetailSelfvalueAll*>(page);
                    if (!values) return;
                    if (auto* rect = page->gameObject()->GetComponent<engine::RectTransform>()) {
                      rect->SetOffsetMin({0, 0});
                      rect->SetOffsetMax({0, 0});
                    }
                    page->SetParent(self->property_Menu_infos[2].get());
                    // The hub is looked up again because the load took time. The jump parameter is
                    // read now, so a value set during the load is the one used.
                    if (WinPet* h = self->winPet.get()) InitWindow(values, h->jump_page_param);
                    values->InitPropertyData();
                  }));
}

void WinPetMainProperty::InitPetPropertyInfoData() {
  WinPet* hub = winPet.get();
  Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  if (!pet) {
    Qz::Logger::LogError("InitPetPropertyData pet is null!!!");
    return;
  }
  // The lock shows on the same condition under which OpenPetPropertyUpgrade refuses the pet.
  templateparts::Show(pet_property_upgrade ? pet_property_upgrade->FindChild("fs_lock") : nullptr, !pet->isBaby);
  if (hub->winPetParent) hub->winPetParent->RefreshPetPropertyValue(pet->ProtoId, img_sx0.get(), img_sx1.get());
  WinPetMainEvolvement::GetPetJHName(pet->ProtoId, text_jh.get());
  templateparts::Show(text_jh_ys.get(), pet->isHeterochrome);
  templateparts::SetLabel(text_tj.get(), pet->GetPetTJName());
  templateparts::SetLabel(property_name_text.get(), pet->GetPetNameAndAptitudeNameAndPetScore());
  // The quality name goes to "Text0", a sibling of the label, which is why it is reached through
  // the parent. The row for text_tx works the same way.
  if (SceneObject* label = text_xg.get()) templateparts::SetLabel(label->parent() ? label->parent()->FindChild("Text0") : nullptr,
                                                  pet->GetPetCharacterPropertyQualityNameByColor());
  templateparts::SetLabel(text_xg.get(), pet->GetPetCharacterNameByColor());
  if (SceneObject* label = text_tx.get()) templateparts::SetLabel(label->parent() ? label->parent()->FindChild("Text0") : nullptr,
                                                  pet->GetCharacteristicQualityNameByColor());
  templateparts::SetLabel(text_tx.get(), pet->GetPetCharacteristicNameByColor());
  templateparts::SetLabel(text_gtz.get(), pet->GetIndiviRatioStr());
  templateparts::SetLabel(text_sg.get(), pet->GetLightStr());
  templateparts::SetLabel(text_cj.get(), pet->IsOriStr());
  templateparts::SetLabel(text_mcc.get(), pet->GetMcSkillBornPosCountStr());
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  const auto constants = Config::GameConstant::GetItemDefault();
  // Stays empty when a table row is missing or team_role is out of range: with four entries, -1
  // and 4 both give an empty label. Writing it anyway clears the role of the pet shown before.
  std::string role;
  if (kind && constants && kind->team_role >= 0 && static_cast<size_t>(kind->team_role) < constants->team_role.size())
    role = Localization::GetString(constants->team_role[static_cast<size_t>(kind->team_role)]).value_or("");
  templateparts::SetLabel(text_dw.get(), role);
  WinPetParent::RefreshPropertyData(pet, pet_property_infos, WinPetParent::Pet_Property_Type::FAMILY, hub->saveBattlePetInfo, -1);
  // The experience needed is read from the row of the next level; no such row means there is no
  // further level.
  const auto next = Config::PetLvl::GetItem(pet->Lv + 1);
  SceneObject* bar = slider_exp.get();
  auto* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr;
  // The pet must also be below the player's level: at level 30 with a level 30 player the bar is
  // closed even if row 31 exists. When open, Exp 150 of 600 sets the slider to 0.25 and the text
  // to "150/600".
  const bool open = next && Model::User::Me && pet->Lv < Model::User::Me->Lv();
  if (open) {
    // Guard: a row needing no experience would divide by zero.
    if (slider) slider->SetValueWithoutNotify(next->pet_exp == 0 ? 0.0f : static_cast<float>(pet->Exp) / static_cast<float>(next->pet_exp));
    templateparts::SetLabel(bar ? bar->FindChild("Text") : nullptr, std::to_string(pet->Exp) + "/" + std::to_string(next->pet_exp));
  } else {
    // A closed bar is emptied and its numbers give way to a message, or to the message's key if
    // the text is missing.
    if (slider) slider->SetValueWithoutNotify(0);
    templateparts::SetLabel(bar ? bar->FindChild("Text") : nullptr, Localization::GetString("-1000211").value_or("-1000211"));
  }
  WinPetParent::RefreshPropertyAttachData(pet, property_see_info_text, &hub->saveBattlePetInfo);
}

// The checks run in a fixed order: pet, window manager, owned items, then isBaby. A player without
// items therefore gets the shop offer whatever the pet is.
void WinPetMainProperty::OpenPetPropertyUpgrade() {
  WinPet* hub = winPet.get();
  Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  if (!pet) {
    Qz::Logger::LogError("OpenPetPropertyUpgrade pet is null!!!");
    return;
  }
  auto manager = WindowManager::Instance();
  if (!manager) return;
  bool any = false;
  // One item of any of the six ids is enough. Without a logged user the result stays false.
  for (int32_t id : {exp, exp1, exp2, exp3, exp4, exp5})
    any = any || (Model::User::Me && Model::User::Me->GetPileItemsCount(id) >= 1);
  if (!any) {
    MessageBox* box = manager->ShowMessageBox("", Localization::GetString("-400784").value_or("-400784"),
                                              MessageBox::ButtonType::MB_OKCANCEL);
    if (box)
      box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinPlug>(this), [] {
                              // The manager is fetched again because this runs when the player
                              // presses OK, after the method has returned.
                              if (auto m = WindowManager::Instance()) m->OpenMysteryshop(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Gold);
                            }));
    return;
  }
  if (!pet->isBaby) {
    manager->ShowTip(Localization::StrFormat("-1000212", Localization::GetString("-1000181").value_or("-1000181")), 2,
                     false, false);
    return;
  }
  // The parameters are read by position, and std::any needs the exact type to read them back,
  // hence the explicit int32_t.
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_Exp_upgrade, "WinPetExpUpgrade")
      ->SetParam(std::vector<std::any>{pet, int32_t{0}})
      .SetShowCoverBack(true)
      .Open();
}
