/*
 * Runs the window in which one pet's practice levels are viewed, raised and reset. OnInit keeps
 * the pet's id and the other methods look the pet up again through Pet(), so a pet that is gone
 * shows up as null. Start binds the nodes, builds the rows and draws; a click on a row moves
 * save_choose_index and redraws the details. The upgrade and reset buttons check the conditions
 * and send a request without changing levels or points here. The new state appears when the answer
 * reaches one of the Rev handlers, which call Redraw.
 */
#include "pets/roster/WinPetPracticeLevels.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "net/GlobalEvent.h"
#include "protocol/pet/NDCPractice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Groups = decltype(Config::PetPracticePop::PetPracticePopList);

// An id without a text is shown as the id itself.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

// Gives the rows of a group, or null when the index is out of range, the group is empty or its
// last row is null; callers can therefore use back() unchecked. A negative choice cast to size_t
// becomes a huge index and also ends as null. The pointer leads into the shared table and is not
// owned.
const Config::Rows<Config::PetPracticePop>* Group(size_t g) {
  const auto& groups = Config::PetPracticePop::PetPracticePopList;
  return g < groups.size() && !groups[g].empty() && groups[g].back() ? &groups[g] : nullptr;
}

// A red point on `object` that follows the practice-level event with `check`.
void ListenRedPoint(SceneObject* object, RPP::RPPListener::CheckFun check) {
  // The listener doubles as the mark that the object is already registered: Redraw passes the rows
  // through here again after a level-up, and without this test they would gather further
  // listeners.
  if (!object || object->GetComponent<RPP::RPPListener>()) return;
  auto* rp = object->AddComponent<RPP::RPPListener>();
  rp->RegRPPEvents({GlobalEvent_Type::红点_宠物_修行等级升级}, std::move(check));
  rp->OnUpdateEvent();
}

}  // namespace

// A level's bonus: the first bonus row's third number in hundredths of a per
// cent ("2.50%" for 250), "0" without bonus rows.
std::string WinPetPropertyAwakeAddPractice::BonusText(const Config::PetPracticePop& row) {
  if (row.add_prop.empty()) return "0";
  const auto& first = row.add_prop[0];
  // Guard: a bonus row of fewer than three numbers reads its bonus as 0.
  const int32_t value = first.size() > 2 ? first[2] : 0;
  return Qz::Format("{0:F2}%", static_cast<double>(value) / 100.0);
}

namespace {

// A level's description: its text with the bonus.
std::string Description(const Config::PetPracticePop& row) {
  return Localization::StrFormat(row.Pop_Des, WinPetPropertyAwakeAddPractice::BonusText(row));
}

}  // namespace

void WinPetPropertyAwakeAddPractice::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyAwakeAddPractice>("WinPetPropertyAwakeAddPractice");
}

void WinPetPropertyAwakeAddPractice::OnInit(std::any param) {
  // The id is kept, not the pointer. With no pet in the parameter save_pet keeps its value, 0 by
  // default.
  if (auto* const* pet = engine::ParamCast<Model::Pet*>(&param); pet && *pet) save_pet = (*pet)->Id;
}

Model::Pet* WinPetPropertyAwakeAddPractice::Pet() const { return RosterShared::MyPet(save_pet); }

void WinPetPropertyAwakeAddPractice::Awake() {
  MainWin::Awake();
  // The two events named here are the ones Start passes to AddView, so the lists have to be kept
  // in step.
  Receive(NDCPractice::kRevPracticeAddPetPropLevel, &WinPetPropertyAwakeAddPractice::RevPracticeAddPetPropLevel);
  Receive(NDCPractice::kRevPracticeResetPropLevel, &WinPetPropertyAwakeAddPractice::RevPracticeResetPropLevel);
}

void WinPetPropertyAwakeAddPractice::Start() {
  MainWin::Start();
  modelPractice = engine::Ref<NDCPractice>(NetDataControllerManager::Singleton().GetModel<NDCPractice>());
  if (NDCPractice* practice = modelPractice.get()) {
    practice->AddView(NDCPractice::kRevPracticeAddPetPropLevel, gameObject());
    practice->AddView(NDCPractice::kRevPracticeResetPropLevel, gameObject());
  }
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  item_clone_list = find("bg/bg0/scroll/list");
  item_clone = find("bg/bg0/scroll/list/item");
  practice_num_text = find("bg/bg0/tip");
  reset_practice_btn = find("bg/bg0/btn_practice");
  curr_lv_text = find("bg/bg1/bg0/lv");
  curr_lv_info_text = find("bg/bg1/bg0/info");
  next_lv_bg0 = find("bg/bg1/bg1/bg0");
  next_lv_bg1 = find("bg/bg1/bg1/bg1");
  next_lv_text = find("bg/bg1/bg1/bg0/lv");
  next_lv_info_text = find("bg/bg1/bg1/bg0/info");
  consume_practice_num = find("bg/bg1/bg2/info");
  upgrade_practice_btn = find("bg/bg1/bg2/btn_upgrade");
  // The template row stays in the list as its first child, hidden, which is why Redraw counts
  // children from 1.
  templateparts::Show(item_clone.get(), false);
  // The red point's check can run later than this method, so it holds a Ref and tests it before
  // use.
  const engine::Ref<WinPetPropertyAwakeAddPractice> self(this);
  ListenRedPoint(upgrade_practice_btn.get(), [self] {
    const Model::Pet* pet = self ? self->Pet() : nullptr;
    // save_choose_index is read when the check runs, so the button follows the present choice
    // without registering again; the checks of the rows hold a fixed index.
    return pet && pet->practiceData.RPPCheckPetAwakeAddPracticeRedPoints(self->save_choose_index);
  });
  // The rows have to exist before Redraw, which reads them as children of the list.
  InitListData(item_clone_list.get(), item_clone.get(),
               static_cast<int>(Config::PetPracticePop::PetPracticePopList.size()), 1);
  Redraw();
  AddEventCallBack(reset_practice_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnResetClick(); }));
  AddEventCallBack(upgrade_practice_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnUpgradeClick(); }));
  AddEventCallBack(root->Find("bg_close"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }));
}

void WinPetPropertyAwakeAddPractice::OnDestroy() {
  if (NDCPractice* practice = modelPractice.get()) practice->RemoveView(gameObject());
  MainWin::OnDestroy();
  MainWin::RefreshUIInfo();
}

void WinPetPropertyAwakeAddPractice::Redraw() {
  SceneObject* list = item_clone_list.get();
  const size_t groups = Config::PetPracticePop::PetPracticePopList.size();
  for (size_t g = 0; list && g < groups; ++g) ShowRow(g, list->GetChild(static_cast<int>(g + 1)));
  const Model::Pet* pet = Pet();
  templateparts::SetLabel(practice_num_text.get(),
           Localization::StrFormat("-1004129", pet ? pet->practiceData.GetPropLvConsumePointAll() : 0));
  ShowDetails();
}

void WinPetPropertyAwakeAddPractice::ShowRow(size_t g, SceneObject* row) {
  const auto* rows = Group(g);
  const Model::Pet* pet = Pet();
  if (!row || !rows || !pet) return;
  engine::Ref<WinPetPropertyAwakeAddPractice> self(this);
  const int32_t index = static_cast<int32_t>(g);
  ListenRedPoint(row, [self, index] {
    const Model::Pet* pet = self ? self->Pet() : nullptr;
    return pet && pet->practiceData.RPPCheckPetAwakeAddPracticeRedPoints(index);
  });
  // The last row is the top level: its Practice_Pop_lev is the limit in a label such as "lv:3/10",
  // and the name and icon come from it too.
  const auto& top = *rows->back();
  SceneObject* pic = row->Find("pic");
  if (auto* picture = pic ? pic->GetComponent<engine::Image>() : nullptr; picture && !top.Practice_Pop_Icon.empty())
    WinBase::ChangeSpriteAsync("prop_icon", top.Practice_Pop_Icon, picture, this, false, false);
  templateparts::SetLabel(row->Find("name"), TextOf(top.Practice_Pop_Name));
  templateparts::SetLabel(row->Find("lv"), fmt::format("lv:{}/{}", pet->practiceData.GetPropLvDataValue(top.Practice_Pop_group),
                                        top.Practice_Pop_lev));
  templateparts::Show(row->Find("choose"), static_cast<int32_t>(g) == save_choose_index);
  if (static_cast<int32_t>(g) == save_choose_index) chosenRow_ = engine::Ref<SceneObject>(row);
  // Redraw comes through here repeatedly; an existing trigger means the click is already attached.
  if (!row->GetComponent<UIPointerEventTrigger>()) {
    const engine::Ref<SceneObject> rowRef(row);
    AddEventCallBack(row, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, index, rowRef](engine::PointerEventData&) {
                       // The old mark goes before the new one is set: on a click on the row
                       // already chosen both are the same node, and the reverse order would leave
                       // it unmarked.
                       if (SceneObject* old = chosenRow_.get()) templateparts::Show(old->Find("choose"), false);
                       save_choose_index = index;
                       chosenRow_ = rowRef;
                       if (SceneObject* chosen = rowRef.get()) templateparts::Show(chosen->Find("choose"), true);
                       ShowDetails();
                     }));
  }
}

void WinPetPropertyAwakeAddPractice::ShowDetails() {
  const auto* rows = Group(static_cast<size_t>(save_choose_index));
  const Model::Pet* pet = Pet();
  if (!rows || !pet) {
    Qz::Logger::LogError("没有找到Lists_Dic下标值");
    return;
  }
  const int32_t lv = pet->practiceData.GetPropLvDataValue(rows->back()->Practice_Pop_group);
  const size_t n = rows->size();
  // Guard: a level from the server above the group's ladder (or below 0)
  // would read a row past its ends; it is shown as the top level (or 0).
  const size_t held = static_cast<size_t>(std::clamp<int64_t>(lv, 0, static_cast<int64_t>(n)));
  templateparts::SetLabel(curr_lv_text.get(), Localization::StrFormat("-1004130", lv));
  // The rows are read as a ladder starting at level 1: with lv 3, rows[2] describes the held level
  // and rows[3] the next one. Level 0 has no row and gets a fixed text.
  templateparts::SetLabel(curr_lv_info_text.get(), held < 1 ? TextOf("-1004134") : Description(*(*rows)[held - 1]));
  if (held >= n) {
    templateparts::Show(next_lv_bg0.get(), false);
    templateparts::Show(next_lv_bg1.get(), true);
    templateparts::SetLabel(consume_practice_num.get(), "");
    return;
  }
  templateparts::Show(next_lv_bg0.get(), true);
  templateparts::Show(next_lv_bg1.get(), false);
  const auto& next = *(*rows)[held];
  templateparts::SetLabel(next_lv_text.get(), Localization::StrFormat("-1004131", next.Practice_Pop_lev));
  templateparts::SetLabel(next_lv_info_text.get(), Description(next));
  // CostColour turns red on points below the cost, so an exact match keeps the other colour, in
  // line with the >= test in OnUpgradeClick.
  templateparts::SetLabel(consume_practice_num.get(),
           Localization::StrFormat("-1004132", CostColour(pet->practiceData.point, next.Pop_consume),
                                   pet->practiceData.point, next.Pop_consume));
}

void WinPetPropertyAwakeAddPractice::RevPracticeAddPetPropLevel(std::any) { Redraw(); }

void WinPetPropertyAwakeAddPractice::RevPracticeResetPropLevel(std::any) {
  templateparts::Tip(Localization::StrFormat("-1004133"), 2);
  Redraw();
}

// Checks level and points again from the pet's data rather than from the labels, then sends. A
// full group and too few points each get their own tip.
void WinPetPropertyAwakeAddPractice::OnUpgradeClick() {
  const auto* rows = Group(static_cast<size_t>(save_choose_index));
  const Model::Pet* pet = Pet();
  if (!rows || !pet) return;
  const int32_t group = rows->back()->Practice_Pop_group;
  // The level held is also the index of the next row: lv 3 looks at rows[3], whose Pop_consume is
  // the price of the fourth level.
  const int32_t lv = pet->practiceData.GetPropLvDataValue(group);
  // Guard: a level below 0 reads as the top level, not as a row before the first.
  if (lv < 0 || static_cast<size_t>(lv) >= rows->size()) {
    templateparts::Tip(TextOf("-300301"), 2);
  } else if (pet->practiceData.point >= (*rows)[static_cast<size_t>(lv)]->Pop_consume) {
    Pb::Practice_AddPetPropLevel msg;
    msg.set_petid(static_cast<int32_t>(pet->Id));
    msg.set_propid(group);
    if (NDCPractice* practice = modelPractice.get()) practice->SendPracticeAddPetPropLevel(msg);
  } else {
    templateparts::Tip(TextOf("-300302"), 2);
  }
}

// Sends nothing itself: the request hangs on the OK button through OnResetConfirmed. Without the
// constants the question names a price of 0.
void WinPetPropertyAwakeAddPractice::OnResetClick() {
  const auto constants = Config::GameConstant::GetItemDefault();
  auto manager = WindowManager::Instance();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(TextOf("-1004103"),
                                            Localization::StrFormat("-1004128", constants ? constants->Reset_Pop : 0),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinPetPropertyAwakeAddPractice::OnResetConfirmed));
}

// The box may have been open for a while, so pet, price and diamonds are read anew.
void WinPetPropertyAwakeAddPractice::OnResetConfirmed() {
  const Model::Pet* pet = Pet();
  if (!pet) return;
  const auto constants = Config::GameConstant::GetItemDefault();
  const int32_t price = constants ? constants->Reset_Pop : 0;
  // This test comes before the diamond test, so a pet refused here gets a tip and not the recharge
  // prompt.
  if (!pet->practiceData.IsResetPracticePoints()) {
    templateparts::Tip(TextOf("-300299"), 2);
  } else if (!Model::User::Me || Model::User::Me->Diamond < price) {
    if (auto manager = WindowManager::Instance()) manager->DiamondShortageJumpRecharge();
  } else {
    Pb::Practice_ResetPropLevel msg;
    msg.set_petid(static_cast<int32_t>(pet->Id));
    if (NDCPractice* practice = modelPractice.get()) practice->SendPracticeResetPropLevel(msg);
  }
}
