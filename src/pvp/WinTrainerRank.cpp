/*
 * Shows one ranking answer at a time and lets the player jump to their own row. Start finds the
 * nodes, subscribes RecRankSuperpowerResponse and then asks for page 1. The answer replaces rows,
 * and Bind hands the scroll list pointers into rows. The list comes back through the registered
 * InstantiateMethod to fill its cells. Locate puts the rows of its own answer back and binds from
 * the player's place, so rows, selectedPlace and the bound entries have to change together.
 */
#include "pvp/WinTrainerRank.h"

#include <cmath>
#include <string>

#include "boot/main/Main.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "model/DynamicActivity.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/rank/NDCRank.h"
#include "protocol/rank/rank.pb.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "ui/controls/LoopScroll.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"

namespace {

using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;

}  // namespace

WinTrainerRank::WinTrainerRank() = default;
WinTrainerRank::~WinTrainerRank() = default;

void WinTrainerRank::Register() {
  pvpparts::RegisterOnce<WinTrainerRank>(kClassName);
  // Bind passes the same two names to InitfillCells, so a rename here has to be made there too.
  LoopScrollBinders::Register(kClassName, "InstantiateMethod", &WinTrainerRank::InstantiateMethod);
}

// The data is passed on untouched: it holds a const Pb::PowerRankInfo pointer, as Bind stored it.
// The cell component is added when the row lacks it, so a row used again keeps the one it has.
void WinTrainerRank::InstantiateMethod(engine::SceneObject* row, const std::any& data, int index) {
  if (!row) return;
  engine::Component* cell = row->GetComponent("ActiRankItem");
  if (!cell) cell = row->AddComponent("ActiRankItem");
  if (cell) cell->Invoke("SetData", std::pair<std::any, int>(data, index));
}

std::string WinTrainerRank::CountdownText(int64_t seconds) {
  // Each unit is what the larger one leaves over: 93780 seconds give 1 day, 2 hours and 3 minutes.
  const int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
  if (days >= 1) return Localization::StrFormat("-1005058", days, hours, minutes);
  // Under a day the minutes decide, not the hours.
  if (minutes >= 1) return Localization::StrFormat("-1005059", hours, minutes);
  return Localization::StrFormat("-1005060", minutes);
}

void WinTrainerRank::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A parameter of another type leaves dynamicID as it was. The id has to be set before Start,
  // whose InitActivity looks the activity up by it.
  if (const auto* id = engine::ParamCast<int32_t>(&param)) dynamicID = *id;
}

void WinTrainerRank::Start() {
  MainWin::Start();
  instance_ = engine::Ref<WinTrainerRank>(this);
  engine::SceneObject* root = gameObject();
  closeBtn = NodeRef(root, "bg/close");
  nameText = NodeRef(root, "bg/center/name");
  list = NodeRef(root, "bg/right/list");
  content = NodeRef(list.get(), "Viewport/Content");
  rowTemplate = NodeRef(list.get(), "RankItem");
  countdown = NodeRef(root, "bg/top/time");
  ownRank = NodeRef(root, "bg/top/rank");
  ownPower = NodeRef(root, "bg/top/power");
  locateBtn = NodeRef(root, "bg/top/locateBtn");
  Show(rowTemplate.get(), false);
  if (engine::SceneObject* image = root->Find("bg/center/UIModel/roleimg"))
    preview.Start(this, image, image->FindChild("Camera"), "new:WinTrainerRank-roleimg", 16);
  if (engine::SceneObject* view = list.get()) {
    // Bind does nothing while scroll is empty, so the list component is added here when the node
    // has none.
    auto* rect = view->GetComponent<VerticalScrollRect>();
    if (!rect) rect = view->AddComponent<VerticalScrollRect>();
    rect->threshold = 100;
    if (content) rect->content = engine::Ref<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
    scroll = engine::Ref<VerticalScrollRect>(rect);
  }
  auto* rank = NetDataControllerManager::Singleton().GetModel<NDCRank>();
  if (rank) rank->AddView(NDCRank::kSuperpowerView, root);
  // Subscribed before the request at the end of Start, so the answer finds its receiver.
  Receive(NDCRank::kSuperpowerView, &WinTrainerRank::RecRankSuperpowerResponse);
  templateparts::OnTap(this, closeBtn.get(), [this] { WinClose(); }, UIType::UICloseButton);
  InitActivity();
  Pb::Rank_Search ask;
  ask.set_page(1);
  if (rank) rank->PowerRankSearch(ask);
}

void WinTrainerRank::OnDestroy() {
  if (auto* rank = NetDataControllerManager::Singleton().GetModel<NDCRank>()) rank->RemoveView(gameObject());
  // A newer window may have put itself in instance_ during its own Start; that entry must survive
  // the end of this one.
  if (instance_.get() == this) instance_ = {};
  preview.Destroy();
  MainWin::OnDestroy();
}

void WinTrainerRank::InitActivity() {
  auto* activities = NetDataControllerManager::Singleton().GetModel<NDCActivity>();
  trainerRankActivityData = activities ? activities->FindDynamicActivity(dynamicID) : nullptr;
  // Without the activity the countdown label keeps its text; the ranking is still requested.
  if (!trainerRankActivityData) return;
  const int64_t left = trainerRankActivityData->endTime - static_cast<int64_t>(std::floor(Main::ServerTime()));
  SetLabel(countdown.get(), CountdownText(left));
}

void WinTrainerRank::RecRankSuperpowerResponse(std::shared_ptr<Pb::Rank_GetSuperpowerRank_Response> reply) {
  if (!reply) return;
  // The rows are copied out of the reply, so they outlive it.
  rows.assign(reply->ranks().begin(), reply->ranks().end());
  SetLabel(ownPower.get(), Qz::Format("{0}", Model::User::Me ? Model::User::Me->SuperPower : 0));
  const auto& own = reply->userrank();
  // An own data value of -1 marks a player without a place. Otherwise 1999 is printed as it is,
  // while 2000 and negative ranks read "2000+".
  if (own.data() == -1) SetLabel(ownRank.get(), pvpparts::TextOf("-400695"));
  else SetLabel(ownRank.get(), own.rank() >= 2000 || own.rank() < 0 ? std::string("2000+") : std::to_string(own.rank()));
  // Each answer adds a locate listener that holds that answer's place and rows.
  if (engine::SceneObject* button = locateBtn.get()) {
    const int32_t place = own.data() == -1 ? -1 : own.rank();
    // A separate copy, so a later answer that replaces rows doesn't change what this listener
    // shows.
    auto held = std::make_shared<const std::vector<Pb::PowerRankInfo>>(rows);
    templateparts::OnTap(this, button, [this, place, held] { Locate(place, *held); }, UIType::CommonButton);
  }
  if (!rows.empty()) UpdatePowerRankUIModel(rows[0]);
  // Reset before Bind, so cells filled by the new binding find no place selected.
  selectedPlace = -1;
  Bind(0);
}

// The start is a zero-based index into rows. The entries are pointers to the elements of rows, not
// copies, so every change to rows needs a new Bind before cells read them again.
void WinTrainerRank::Bind(int start) {
  std::vector<std::any> entries;
  entries.reserve(rows.size());
  for (const auto& row : rows) entries.emplace_back(&row);
  if (VerticalScrollRect* rect = scroll.get())
    rect->InitfillCells(std::move(entries), rowTemplate.get(), kClassName, "InstantiateMethod", start);
}

void WinTrainerRank::Locate(int32_t place, const std::vector<Pb::PowerRankInfo>& answerRows) {
  // Places count from 1, so place 3 is rows[2] and binds from index 2. The value -1 of a player
  // without a place fails the lower bound, and a place beyond the rows of the answer is turned
  // away as well.
  if (place > kLocateLimit || place < 1 || place > static_cast<int32_t>(answerRows.size())) {
    if (WindowManager* windows = pvpparts::Windows()) windows->ShowTip(pvpparts::TextOf("-400695"), 3);
    return;
  }
  // Cleared before rows is replaced, because the bound entries point into storage that the
  // assignment may free or overwrite.
  if (VerticalScrollRect* rect = scroll.get()) rect->ClearContent();
  rows = answerRows;
  UpdatePowerRankUIModel(rows[static_cast<size_t>(place - 1)]);
  // Set before Bind, since the cells read the shared selection when they are filled.
  selectedPlace = place;
  Bind(place - 1);
}

void WinTrainerRank::UpdatePowerRankUIModel(const Pb::PowerRankInfo& entry) {
  const auto& user = entry.user();
  SetLabel(nameText.get(), pvpparts::PlainName(user.nick()));
  preview.ShowRole(user.sex(), std::vector<int32_t>(user.equipfashiondresses().begin(), user.equipfashiondresses().end()),
                   user.followpetheterochrome(), user.followpetid());
}
