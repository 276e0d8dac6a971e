/*
 * Drives the window that offers a pet a set of practice places, prices the chosen one and sends
 * the pet there. The offer and its next change time live in the user's practice data; Redraw turns
 * them into cells, cost rows and a clock. Choose moves curr_choose_index and refills
 * save_consume_items, which OnStartClick later tests before it sends. Beside the clicks,
 * CountDownIE ticks once a second and asks for a new offer when the time has run out. Answers come
 * back through the Rev handlers, which redraw the window or close it.
 */
#include "pets/roster/WinPetPracticePlaces.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "protocol/pet/NDCPractice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;

// Null when there is no user or the user has no practice data. The user holds the object, so the
// methods fetch it anew instead of storing the pointer.
const Model::UserPetPracticeData* Data() {
  return Model::User::Me ? Model::User::Me->m_PracticeData.get() : nullptr;
}

}  // namespace

void WinPetPropertyAwakePracticeInfo::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyAwakePracticeInfo>("WinPetPropertyAwakePracticeInfo");
}

std::string WinPetPropertyAwakePracticeInfo::PlaceTimeText(int32_t minutes) {
  // Exactly 60 still shows as minutes; 90 goes to the hour text as 1.5.
  if (minutes > 60) return Localization::StrFormat("-1004105", static_cast<double>(minutes) / 60.0);
  return Localization::StrFormat("-1004106", minutes);
}

void WinPetPropertyAwakePracticeInfo::OnInit(std::any param) {
  if (auto* const* pet = engine::ParamCast<Model::Pet*>(&param); pet && *pet) save_pet = (*pet)->Id;
}

Model::Pet* WinPetPropertyAwakePracticeInfo::Pet() const { return RosterShared::MyPet(save_pet); }

void WinPetPropertyAwakePracticeInfo::Awake() {
  MainWin::Awake();
  Receive(NDCPractice::kRevPracticeRefreshPlace, &WinPetPropertyAwakePracticeInfo::RevPracticeRefreshPlace);
  Receive(NDCPractice::kRevPracticePetStartPractice, &WinPetPropertyAwakePracticeInfo::RevPracticePetStartPractice);
}

void WinPetPropertyAwakePracticeInfo::Start() {
  MainWin::Start();
  // rows_ is built on *winPetParent, so this comes first, and both have to stand before Redraw:
  // DrawConsume draws no costs without rows_.
  winPetParent = std::make_unique<WinPetParent>(this);
  rows_ = std::make_unique<PetCostRows>(*winPetParent);
  modelPractice = engine::Ref<NDCPractice>(NetDataControllerManager::Singleton().GetModel<NDCPractice>());
  if (NDCPractice* practice = modelPractice.get()) {
    practice->AddView(NDCPractice::kRevPracticeRefreshPlace, gameObject());
    practice->AddView(NDCPractice::kRevPracticePetStartPractice, gameObject());
  }
  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  // The cells are fixed nodes named item0 onward, not clones; Redraw hides those the offer does
  // not fill.
  for (int i = 0; i < kCells; ++i) practice_items[static_cast<size_t>(i)] = find(fmt::format("bg/bg0/scroll/list/item{}", i));
  next_refresh_time = find("bg/bg1/bg0/time");
  reset_practice_btn = find("bg/bg1/btn_refresh");
  goto_practice_btn = find("bg/bg1/btn_ok");
  consume_item_clone_list = find("bg/bg1/scroll/list");
  consume_item_clone = find("bg/bg1/scroll/list/item");
  templateparts::Show(consume_item_clone.get(), false);
  // Drawing before CountDownIE starts gives the routine a computed remaining time; its first step
  // would otherwise act on the initial value.
  Redraw();
  engine::Ref<WinPetPropertyAwakePracticeInfo> self(this);
  AddEventCallBack(reset_practice_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnRefreshClick(); }));
  AddEventCallBack(goto_practice_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnStartClick(); }));
  AddEventCallBack(root->Find("bg_close"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }));
  for (int i = 0; i < kCells; ++i)
    AddEventCallBack(practice_items[static_cast<size_t>(i)].get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, i](engine::PointerEventData&) { Choose(i); }));
  StartRoutine(CountDownIE());
}

void WinPetPropertyAwakePracticeInfo::OnDestroy() {
  // The flag ends the loop at its next test, and StopAllRoutines covers a routine still in its
  // one-second wait, which would otherwise go on to use a destroyed window.
  IsRunResetPracticeCountDown = false;
  StopAllRoutines();
  if (NDCPractice* practice = modelPractice.get()) practice->RemoveView(gameObject());
  MainWin::OnDestroy();
  MainWin::RefreshUIInfo();
}

void WinPetPropertyAwakePracticeInfo::Redraw() {
  // A redraw puts the choice back on the first cell. This has to be set before the loop, as
  // ShowCell compares its index with it to place the mark and draw the cost.
  curr_choose_index = 0;
  const auto* data = Data();
  for (int i = 0; i < kCells; ++i) {
    const bool has = data && static_cast<size_t>(i) < data->RefreshPlacesList.size();
    if (has)
      ShowCell(i, data->RefreshPlacesList[static_cast<size_t>(i)]);
    else
      templateparts::Show(practice_items[static_cast<size_t>(i)].get(), false);
  }
  UpdateCountDown();
}

void WinPetPropertyAwakePracticeInfo::ShowCell(int index, int32_t placeId) {
  SceneObject* cell = practice_items[static_cast<size_t>(index)].get();
  if (!cell) return;
  const auto place = Config::PetPracticePlace::GetItem(placeId);
  if (!place) {
    templateparts::Show(cell, false);
    DrawConsume(nullptr);
    return;
  }
  templateparts::Show(cell, true);
  const Model::Pet* pet = Pet();
  const auto kind = pet ? Config::PetData::GetPetData(pet->ProtoId) : nullptr;
  // A place suits the pet when its group equals either of the kind's two values; without a pet or
  // kind the sign stays off.
  const bool match = kind && (place->place_group == kind->pet_depa_1 || place->place_group == kind->pet_depa_2);
  templateparts::Show(cell->Find("pic/pipei"), match);
  auto* picture = cell->Find("pic") ? cell->Find("pic")->GetComponent<engine::Image>() : nullptr;
  if (picture && !place->Practice_place_Icom.empty())
    WinBase::ChangeSpriteAsync("prop_icon", place->Practice_place_Icom, picture, this, true, false);
  templateparts::SetLabel(cell->Find("pic/name"), Localization::GetString(place->place_name).value_or(place->place_name));
  templateparts::SetLabel(cell->Find("info"), Localization::GetString(place->place_Des).value_or(place->place_Des));
  templateparts::SetLabel(cell->Find("time"), PlaceTimeText(place->place_time));
  // Guard: a place_Exp of one number has no second one to show; it shows as empty.
  templateparts::SetLabel(cell->Find("show"), place->place_Exp.size() >= 2
                                   ? Localization::StrFormat("-1004107", place->place_Exp[0], place->place_Exp[1])
                                   : std::string());
  templateparts::Show(cell->Find("choose"), index == curr_choose_index);
  // The cells share one cost list, so just the chosen cell may fill it.
  if (index == curr_choose_index) DrawConsume(&place->place_consume);
}

void WinPetPropertyAwakePracticeInfo::DrawConsume(const Config::Array<Config::Array<int32_t>>* price) {
  // Emptied first, since OnStartClick tests this list: left-over entries of the former place would
  // be counted with the new price.
  save_consume_items.clear();
  if (rows_)
    rows_->RefreshConsumeItemList(Pet(), price, consume_item_clone_list.get(), consume_item_clone.get(),
                                  &save_consume_items, PetCostRows::CONSUME_PETS, nullptr);
}

void WinPetPropertyAwakePracticeInfo::Choose(int index) {
  const auto* data = Data();
  // Guard: an index outside data->RefreshPlacesList would be read out of range.
  if (!data || index < 0 || static_cast<size_t>(index) >= data->RefreshPlacesList.size()) return;
  // The old mark is cleared before the new one is set, so a click on the cell already chosen
  // leaves it marked.
  if (curr_choose_index >= 0 && curr_choose_index < kCells)
    if (SceneObject* old = practice_items[static_cast<size_t>(curr_choose_index)].get()) templateparts::Show(old->Find("choose"), false);
  curr_choose_index = index;
  if (SceneObject* cell = practice_items[static_cast<size_t>(index)].get()) templateparts::Show(cell->Find("choose"), true);
  const auto place = Config::PetPracticePlace::GetItem(data->RefreshPlacesList[static_cast<size_t>(index)]);
  // place is a local that outlives the call, which the pointer into its place_consume relies on.
  // An unknown place id passes a null price.
  DrawConsume(place ? &place->place_consume : nullptr);
}

void WinPetPropertyAwakePracticeInfo::UpdateCountDown() {
  const auto* data = Data();
  const auto now = static_cast<int64_t>(std::trunc(Qz::Tools::ServerTime()));
  // The extra second makes the clock reach 0 one second after NextRefreshTime: with 1000 and a
  // server time of 990.7, cut to 990, it shows 11. A time already past is held at 0.
  resetPracticeCountDownTime = data ? std::max<int64_t>(0, data->NextRefreshTime + 1 - now) : 0;
  const int64_t t = resetPracticeCountDownTime;
  // 3725 seconds give 01:02:05. Hours are not wrapped at 24, so 90000 gives 25:00:00.
  templateparts::SetLabel(next_refresh_time.get(), fmt::format("{:02}:{:02}:{:02}", t / 3600, t % 3600 / 60, t % 60));
}

void WinPetPropertyAwakePracticeInfo::SendAutomatic() {
  // Marks the request as pending, so that CountDownIE does not send it again on the following
  // steps while the time stays at 0.
  IsSendPracticeRefreshPlace = true;
  Pb::Practice_RefreshPlace msg;
  msg.set_force(false);
  if (NDCPractice* practice = modelPractice.get()) practice->SendPracticeRefreshPlace(msg);
}

// One step a second. Run out, it asks once and waits for the answer: a
// refused request (no view hears it) leaves it waiting.
engine::Routine WinPetPropertyAwakePracticeInfo::CountDownIE() {
  while (IsRunResetPracticeCountDown) {
    // The time is refreshed first, so the step on which it drops to 0 also sends the request. At 0
    // it is left alone until Redraw computes a new one.
    if (resetPracticeCountDownTime > 0) UpdateCountDown();
    if (resetPracticeCountDownTime <= 0 && !IsSendPracticeRefreshPlace) SendAutomatic();
    co_await Qz::Tools::wait1s;
  }
}

// A new re-draw time already past: the next step asks again.
void WinPetPropertyAwakePracticeInfo::RevPracticeRefreshPlace(std::any) {
  // Lets the clock ask again; Redraw then takes the new offer and its time.
  IsSendPracticeRefreshPlace = false;
  Redraw();
}

void WinPetPropertyAwakePracticeInfo::RevPracticePetStartPractice(std::any) { Close(); }

// Puts the price into the question; the sending waits for OK in OnRefreshConfirmed.
void WinPetPropertyAwakePracticeInfo::OnRefreshClick() {
  const auto constants = Config::GameConstant::GetItemDefault();
  const int32_t price = constants ? constants->Reset_Practice : 0;
  auto manager = WindowManager::Instance();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(Localization::GetString("-1004103").value_or("-1004103"),
                                            Localization::StrFormat("-1004104", price),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (box)
    box->SetButtonMessage(MessageBox::IDOK,
                          Dialog::ClickCallback(this, &WinPetPropertyAwakePracticeInfo::OnRefreshConfirmed));
}

void WinPetPropertyAwakePracticeInfo::OnRefreshConfirmed() {
  // Price and diamonds are read again on OK, as they may have changed while the box was open. A
  // missing user goes the same way as too few diamonds.
  const auto constants = Config::GameConstant::GetItemDefault();
  const int32_t price = constants ? constants->Reset_Practice : 0;
  if (!Model::User::Me || Model::User::Me->Diamond < price) {
    if (auto manager = WindowManager::Instance()) manager->DiamondShortageJumpRecharge();
    return;
  }
  Pb::Practice_RefreshPlace msg;
  msg.set_force(true);
  if (NDCPractice* practice = modelPractice.get()) practice->SendPracticeRefreshPlace(msg);
}

void WinPetPropertyAwakePracticeInfo::OnStartClick() {
  const auto* data = Data();
  Model::Pet* pet = Pet();
  // Guard: a chosen index past an offer shorter than the cells (or no offer)
  // would be read out of range; it is refused as no choice.
  if (curr_choose_index < 0 || !data || static_cast<size_t>(curr_choose_index) >= data->RefreshPlacesList.size()) {
    templateparts::Tip(Localization::GetString("-300454").value_or("-300454"), 2);
    return;
  }
  const int32_t placeId = data->RefreshPlacesList[static_cast<size_t>(curr_choose_index)];
  // Guard: the pet left the bag meanwhile; there is no one to send.
  if (!pet) return;
  // Tests the entries DrawConsume collected for the chosen place. When they fall short, nothing is
  // sent and the window for kPriceItem opens instead.
  if (PetCostRows::IsReachConsumeItem(&save_consume_items)) {
    Pb::Practice_PetStartPractice msg;
    msg.set_petid(static_cast<int32_t>(pet->Id));
    msg.set_placeid(placeId);
    if (NDCPractice* practice = modelPractice.get()) practice->SendPracticePetStartPractice(msg);
    return;
  }
  auto manager = WindowManager::Instance();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay");
  info->SetParam(std::any(std::vector<int32_t>{kPriceItem}));
  info->SetShowCoverBack(true);
  info->Open();
}
