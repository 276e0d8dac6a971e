/*
 * Draws the small event windows and the rows of the trainer ranking. The named event's window
 * takes its id in OnInit, looks the activity up in Start and closes itself when there is none. A
 * ranking row gets its data either from the SetData message or through ReUseCell, and both end in
 * SetUserInfo, which binds the nodes on first use and then redraws the row. The selected place and
 * the weak handle to the selected row are shared by the rows, so a tap on one can unmark another.
 */
#include "activity/events/EventWindows.h"

#include <cmath>

#include "activity/events/EventParts.h"
#include "activity/events/WinAllTogether.h"
#include "activity/events/WinCarveDiamond.h"
#include "actors/HomeWindow.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "items/RewardCells.h"
#include "model/DynamicActivity.h"
#include "model/Pet.h"
#include "model/TrainerRankActivity.h"
#include "pets/roster/WinPet.h"
#include "protocol/activity/NDCActivity.h"
#include "pvp/WinTrainerRank.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using eventparts::Child;
using eventparts::SetLabel;
using eventparts::Show;
using UIType = UIPointerEventTrigger::UIType;

// Gives the icon number of the decoration worn in `slot`. An empty slot, an unknown item and an
// icon text that std::stoi cannot read or fit in an int give 0.
int EventDecorationIcon(const google::protobuf::Map<int32_t, int32_t>& decorations, int32_t slot) {
  const auto found = decorations.find(slot);
  const auto row = found == decorations.end() ? nullptr : Config::DecorateItem::GetItem(found->second);
  if (!row) return 0;
  try {
    return std::stoi(row->prop_icon1);
  } catch (...) {
    return 0;
  }
}

}  // namespace

// WinAllTogether::Register also registers its task cell and its donation dialog, so these have no
// line here.
void EventWindows::Register() {
  WinCarveDiamond::Register();
  WinAllTogether::Register();
  eventparts::RegisterOnce<WinStrongestMirvale>(WinStrongestMirvale::kClassName);
  eventparts::RegisterOnce<WinLuckyWheel>(WinLuckyWheel::kClassName);
  eventparts::RegisterOnce<WinAddFrequency>(WinAddFrequency::kClassName);
  eventparts::RegisterOnce<ActiRankItem>(ActiRankItem::kClassName);
}

// --- The named event ---

std::string WinStrongestMirvale::TimeLeftText(int64_t seconds) {
  // Guard: a span already over would read a negative count of minutes.
  if (seconds <= 0) return Localization::StrFormat(kMinutesText, 0);
  // Each part is what the larger unit leaves over: 93784 seconds give 1 day, 2 hours and 3
  // minutes, and the last 4 seconds are dropped.
  const int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
  if (days >= 1) return Localization::StrFormat(kDaysText, days, hours, minutes);
  // Under a day the minutes part decides, not the hours: whole hours read
  // the minutes text with 0.
  if (minutes >= 1) return Localization::StrFormat(kHoursText, hours, minutes);
  return Localization::StrFormat(kMinutesText, minutes);
}

void WinStrongestMirvale::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A parameter of another type leaves the id at 0, and Start then looks up that id.
  if (const auto* id = engine::ParamCast<int32_t>(&param)) _dynamicID = *id;
}

void WinStrongestMirvale::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  close = eventparts::NodeRef(root, "bg/close");
  JoinRankBtn = eventparts::NodeRef(root, "bg/Button");
  time = eventparts::NodeRef(root, "bg/time");
  eventparts::OnTap(
      this, close.get(), [this] { Close(); }, UIType::Other);
  eventparts::OnTap(
      this, JoinRankBtn.get(), [this] { JoinRank(); }, UIType::Other);
  // The taps are bound before this lookup. Without a record there is no end time to show, so the
  // window closes before the label is written.
  NDCActivity* controller = eventparts::Activities();
  const auto activity = controller ? controller->FindDynamicActivity(_dynamicID) : nullptr;
  if (!activity) {
    Qz::Logger::LogError(kMissing);
    Close();
    return;
  }
  SetLabel(time.get(), TimeLeftText(activity->endTime - static_cast<int64_t>(eventparts::Now())));
}

void WinStrongestMirvale::JoinRank() {
  WindowManager* manager = eventparts::Windows();
  if (MainWin* home = manager ? manager->GetWindow(HomeWindow::kClass) : nullptr) {
    // std::any keeps the exact type it is given, so the zeros are spelled int32_t and the empty
    // pet is a typed null pointer; a bare nullptr would be held as std::nullptr_t.
    std::vector<std::any> page = {std::any(WinPet::PET_MENU::btn_property), std::any(int32_t{0}), std::any(int32_t{0}),
                                  std::any(int32_t{0}),  std::any(WinPet::JUMP_PAGE::WinPetRank),
                                  std::any(static_cast<Model::Pet*>(nullptr))};
    home->Invoke(HomeWindow::kOpenWinPetPage, std::any(page));
  }
  // The window closes even when no home window was there to take the request.
  Close();
}

// --- The add-frequency dialog ---

void WinAddFrequency::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  bgBtn = eventparts::NodeRef(root, "bgBtn");
  giveUpBtn = eventparts::NodeRef(root, "bg/giveUpBtn");
  enterBtn = eventparts::NodeRef(root, "bg/enterBtn");
  fristText = eventparts::NodeRef(root, "bg/Text");
  secendText = eventparts::NodeRef(root, "bg/Text (1)");
  Remainder = eventparts::NodeRef(root, "bg/Remainder/Text");
  // The slots follow the values of Btn_type: 0 gives up, 1 enters, 2 is the background.
  ObjBtns[0] = giveUpBtn;
  ObjBtns[1] = enterBtn;
  ObjBtns[2] = bgBtn;
  for (const auto& button : ObjBtns) {
    SceneObject* node = button.get();
    if (!node) continue;
    // The name is copied when the tap is bound. ShowMenuUI compares it with fixed texts, so
    // renaming one of these nodes in the layout cuts its button off.
    eventparts::OnTap(this, node, [this, name = node->name()] { ShowMenuUI(name); }, UIType::CommonButton);
  }
}

void WinAddFrequency::Close() { MainWin::Close(); }

void WinAddFrequency::ShowMenuUI(const std::string& buttonName) {
  if (buttonName == "giveUpBtn") OnClick(Btn_type::giveUpBtn);
  else if (buttonName == "enterBtn") OnClick(Btn_type::enterBtn);
  else if (buttonName == "bgBtn") OnClick(Btn_type::bgBtn);
}

void WinAddFrequency::OnClick(Btn_type type) {
  if (type == Btn_type::giveUpBtn || type == Btn_type::bgBtn) Close();
}

// --- The trainer ranking's row ---

int32_t& ActiRankItem::Currentrank() { return WinTrainerRank::selectedPlace; }

void ActiRankItem::Awake() {
  WinBase::Awake();
  Receive(kSetData, &ActiRankItem::SetDataCall);
}

// A message carries one value, so the data and the list index travel as a pair and are taken apart
// here.
void ActiRankItem::SetDataCall(std::pair<std::any, int> call) { SetData(call.first, call.second); }

void ActiRankItem::Init() {
  SceneObject* root = gameObject();
  rank = eventparts::NodeRef(root, "rank");
  head = eventparts::NodeRef(root, "head_icon");
  FamilyIcon = eventparts::NodeRef(root, "Family_icon");
  userName = eventparts::NodeRef(root, "Name");
  userValue = eventparts::NodeRef(root, "Value");
  choosed = eventparts::NodeRef(root, "Choosed");
  RewardTran = eventparts::NodeRef(root, "reward/root");
  if (SceneObject* icon = head.get())
    if (!icon->GetComponent<PlayerIcon>()) icon->AddComponent<PlayerIcon>();
  eventparts::OnTap(this, root, [this] { OnDefaultThis(); }, UIType::Other);
  eventparts::OnTap(
      this, head.get(), [this] { Onhead(); }, UIType::Other);
  // Keeps SetUserInfo from running Init again, which would bind the taps anew each time the row is
  // reused.
  IsInit = true;
}

// `index` counts from 0 and places count from 1, so index 0 is drawn as place 1.
void ActiRankItem::SetData(const std::any& data, int index) {
  const Pb::PowerRankInfo* entry = nullptr;
  if (const auto* held = engine::ParamCast<const Pb::PowerRankInfo*>(&data)) entry = *held;
  SetUserInfo(entry, index + 1);
  // With no place selected yet (-1), the first row takes the selection. This follows SetUserInfo,
  // which has just hidden the mark because 1 is not -1. The player's model is not requested from
  // here.
  if (index == 0 && Currentrank() == -1) {
    Currentrank() = 1;
    Show(choosed.get(), true);
    CurrentrankItem = engine::Ref<ActiRankItem>(this);
  }
}

void ActiRankItem::SetUserInfo(const Pb::PowerRankInfo* entry, int32_t mrank) {
  if (!IsInit) Init();
  // A reused row may still show the medal of its former place, and UpdateRanking only switches one
  // on.
  if (SceneObject* medals = rank.get())
    for (int i = 0; i < medals->childCount(); ++i) medals->GetChild(i)->SetActive(false);
  // The mark follows the place, not the cell, so it is right again when another cell comes to show
  // the selected place.
  const bool selected = mrank == Currentrank();
  Show(choosed.get(), selected);
  if (selected) CurrentrankItem = engine::Ref<ActiRankItem>(this);
  ranking = mrank;
  // Without an entry only the place and the mark are updated; the texts, the id and the reward
  // cells are left alone.
  if (!entry) return;
  // The row keeps its own copy, which a later tap hands to the ranking window.
  powerRankInfo = *entry;
  const auto& user = entry->user();
  Initialize(user.nick(), Localization::StrFormat(kPowerText, entry->power()), user.lv(), user.equipdecorates());
  id = user.roleid();
  SceneObject* rewards = RewardTran.get();
  if (!rewards) return;
  // Hidden before the early returns below, so a row without a reward does not show those of its
  // former place.
  for (int i = 0; i < rewards->childCount(); ++i) rewards->GetChild(i)->SetActive(false);
  WinTrainerRank* window = WinTrainerRank::Instance();
  const auto* activity =
      window ? dynamic_cast<const Model::TrainerRankActivity*>(window->trainerRankActivityData.get()) : nullptr;
  if (!activity) return;
  const auto* reward = activity->GetRewardInfoById(activity->GetCurrRankAwards(mrank));
  if (!reward) return;
  // Stops at the shorter of the two lists. An entry with fewer than three values leaves its cell
  // hidden: if entry 1 is short, cells 0 and 2 are shown.
  for (size_t k = 0; k < reward->props_id.size() && static_cast<int>(k) < rewards->childCount(); ++k) {
    const auto& item = reward->props_id[k];
    if (item.size() < 3) continue;
    SceneObject* cell = rewards->GetChild(static_cast<int>(k));
    cell->SetActive(true);
    auto* data = cell->GetComponent<PropRewardData>();
    if (!data) data = cell->AddComponent<PropRewardData>();
    data->InitPropData(item[1], item[2], false);
  }
}

void ActiRankItem::Initialize(const std::string& nick, const std::string& desc, int32_t lv,
                              const google::protobuf::Map<int32_t, int32_t>& decorations) {
  UpdateRanking();
  SetLabel(userName.get(), engine::RichText::Escape(nick));
  SetLabel(userValue.get(), desc);
  if (auto* icon = head ? head->GetComponent<PlayerIcon>() : nullptr)
    icon->SetPlayer(EventDecorationIcon(decorations, 1), EventDecorationIcon(decorations, 5), lv, 0);
}

// Place 2 shows the child named "2"; place 4 writes "4" into the child "Text". It relies on
// SetUserInfo having set `ranking` and hidden the children.
void ActiRankItem::UpdateRanking() {
  SceneObject* medals = rank.get();
  if (!medals) return;
  if (ranking >= 1 && ranking <= 3) {
    Show(Child(medals, std::to_string(ranking)), true);
    return;
  }
  SceneObject* text = Child(medals, "Text");
  SetLabel(text, std::to_string(ranking));
  Show(text, true);
}

void ActiRankItem::OnDefaultThis() {
  // The old mark goes off before the new one comes on, so a tap on the row already selected ends
  // with its mark shown.
  if (ActiRankItem* old = CurrentrankItem.get()) Show(old->choosed.get(), false);
  CurrentrankItem = engine::Ref<ActiRankItem>(this);
  Show(choosed.get(), true);
  // Compares places rather than rows, so the selected place does not load its model again even
  // when a different cell shows it.
  if (ranking == Currentrank()) return;
  Currentrank() = ranking;
  ++modelLoads;
  if (WinTrainerRank* window = WinTrainerRank::Instance()) window->UpdatePowerRankUIModel(powerRankInfo);
}

void ActiRankItem::Onhead() {
  if (id < 0) {
    eventparts::Tip(kHiddenPlayerText, 2);
    return;
  }
  if (WindowManager* manager = eventparts::Windows())
    manager->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, "WinSocialPanel")
        ->SetParam(std::any(id))
        .SetShowCoverBack(false)
        .Open();
}

// `mrank` is already a place counted from 1, unlike the index SetData takes.
void ActiRankItem::ReUseCell(const Pb::PowerRankInfo* entry, int32_t mrank) {
  gameObject()->SetActive(true);
  SetUserInfo(entry, mrank);
}

// The shared selection is left as it is, so the selected place gets its mark back when SetUserInfo
// next draws it.
void ActiRankItem::ResetCell() {
  if (SceneObject* medals = rank.get())
    for (int i = 0; i < medals->childCount(); ++i) medals->GetChild(i)->SetActive(false);
  gameObject()->SetActive(false);
  Show(choosed.get(), false);
}
