/*
 * Compares the player's value with a milestone's threshold and drives the row's claim button and
 * claimed mark from the result. Init supplies the table row and its kind; Start then finds the
 * parts, calls UpdatePanel and registers for the server's answer. A click runs OnGetAward, which
 * sends a request without touching the display, and RecActivityWelFare later switches the button
 * for the mark. Threshold, player's value and claimed set are read afresh from the tables and the
 * user model at each check, so nothing here needs to be kept in step with them.
 */
#include "items/WinRewardItem.h"

#include <string>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "items/WinRewardDetail.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCWelfare.h"
#include "protocol/activity/welfare.pb.h"
#include "tables/ActivityTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using Kind = Config::ActivityReward::ActivityRewardType;

// The tip of a kind below its threshold; none for kinds the row does not
// handle.
const char* BelowTip(int32_t kind) {
  switch (kind) {
    case Kind::UpdateGrade: return "-300217";
    case Kind::Power: return "-300218";
    case Kind::Gashapon: return "30005";
    default: return nullptr;
  }
}

// Kinds outside these three get no button state and send no claim, though UpdatePanel still shows
// their description and cells.
bool Handled(int32_t kind) { return kind == Kind::UpdateGrade || kind == Kind::Power || kind == Kind::Gashapon; }

}  // namespace

// Has to come before Start, which stops early without a row and then neither draws nor registers
// for answers.
void WinRewardItem::Init(std::shared_ptr<const Config::ActivityReward> AR, int32_t type) {
  activityReward = std::move(AR);
  activityRewardType = type;
}

void WinRewardItem::Awake() {
  MainWin::Awake();
  Receive(NDCWelfare::kRecActivityWelFare, &WinRewardItem::RecActivityWelFare);
}

void WinRewardItem::FindParts() {
  // Start and UpdatePanel both come through here, so UpdatePanel also works on a row that has not
  // started yet; the flag keeps the lookup to one run.
  if (found_) return;
  found_ = true;
  engine::SceneObject* root = gameObject();
  desc = engine::Ref<engine::SceneObject>(root->Find("Describe"));
  AwardContent = engine::Ref<engine::SceneObject>(root->Find("Award/ViewPort/Content"));
  AwardTemplate = engine::Ref<engine::SceneObject>(AwardContent ? AwardContent->FindChild("AwardItem") : nullptr);
  getAward = engine::Ref<engine::SceneObject>(root->Find("GetAward"));
  Got = engine::Ref<engine::SceneObject>(root->Find("Got"));
}

void WinRewardItem::Start() {
  MainWin::Start();
  _NDCWelfare = engine::Ref<NDCWelfare>(NetDataControllerManager::Singleton().GetModel<NDCWelfare>());
  FindParts();
  if (engine::SceneObject* button = getAward.get()) {
    const engine::Ref<WinRewardItem> self(this);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnGetAward(); }), UIType::Other);
  }
  if (!activityReward) return;
  UpdatePanel();
  // The red dot's check captures plain copies of the id and kind, so it does not reach back into
  // this row when it runs. A kind that is neither grade nor power is checked as a gashapon one.
  const int32_t id = activityReward->activity_id;
  const int32_t kind = activityRewardType;
  using E = GlobalEvent_Type;
  if (RPP::RPPListener* dot = RPP::RPPListener::Watch(
          getAward.get(), {E::福利_扭蛋_可领, E::福利_超能力_可领, E::福利_升级_可领}, [id, kind] {
            if (kind == Kind::UpdateGrade) return Model::Welfare::IsGradeReward(id);
            if (kind == Kind::Power) return Model::Welfare::IsPowerReward(id);
            return Model::Welfare::IsGashaponReward(id);
          }))
    dot->UpdateEvent();
  if (NDCWelfare* welfare = _NDCWelfare.get()) welfare->AddView(NDCWelfare::kRecActivityWelFare, gameObject());
}

void WinRewardItem::OnDestroy() {
  // Undoes the AddView in Start, so the controller does not keep a destroyed row among its views.
  if (NDCWelfare* welfare = _NDCWelfare.get()) welfare->RemoveView(NDCWelfare::kRecActivityWelFare, gameObject());
  MainWin::OnDestroy();
}

// Takes the second value of the limit's first condition: a first condition of {7, 40} gives 40. No
// value and zero mean different things to callers: no value makes them stop, while zero is a
// threshold that a player at zero already meets. The tip appears on any call with a missing limit
// row, including one made through the HaveGot checks.
std::optional<int64_t> WinRewardItem::Threshold() const {
  const auto limit = activityReward ? Config::GameLimitItem::GetItem(activityReward->limit) : nullptr;
  if (!limit) {
    templateparts::Tip(kNoLimitTip, WinRewardItem::kTipSeconds);
    return std::nullopt;
  }
  // Guard: a limit row without a first condition has no threshold to reach.
  if (limit->limit_condit.size() == 0 || limit->limit_condit[0].size() < 2) return 0;
  return limit->limit_condit[0][1];
}

int64_t WinRewardItem::PlayersValue() const {
  const auto& me = Model::User::Me;
  if (!me) return 0;
  switch (activityRewardType) {
    case Kind::UpdateGrade: return me->Lv();
    // Power thresholds are compared in units of 10000, with the remainder dropped: 259999 counts
    // as 25 and so does not reach a threshold of 26.
    case Kind::Power: return me->superPower() / 10000;
    case Kind::Gashapon: return me->m_WelfareData ? me->m_WelfareData->GashaponCount : 0;
    default: return 0;
  }
}

bool WinRewardItem::Claimed() const {
  const auto& me = Model::User::Me;
  if (!me || !me->m_WelfareData || !activityReward) return false;
  const Model::Welfare& welfare = *me->m_WelfareData;
  // Any kind but grade and power ends at the gashapon set; UpdatePanel tests Handled before it
  // asks.
  const auto& taken = activityRewardType == Kind::UpdateGrade ? welfare.UpgradeData
                      : activityRewardType == Kind::Power     ? welfare.SuperAbilityData
                                                              : welfare.GashaponData;
  return taken.count(activityReward->activity_id) > 0;
}

bool WinRewardItem::HaveGot() const {
  const auto threshold = Threshold();
  // A row counts as got only when the threshold is met as well as the id recorded, so a recorded
  // claim below the threshold reads as not got.
  if (!threshold || PlayersValue() < *threshold) return false;
  return Claimed();
}

// The three checks differ only in the kind the row was given.
bool WinRewardItem::IsGradeHaveGot() const { return HaveGot(); }
bool WinRewardItem::IsPowerHaveGot() const { return HaveGot(); }
bool WinRewardItem::IsGashaponHaveGot() const { return HaveGot(); }

void WinRewardItem::UpdatePanel() {
  FindParts();
  if (!activityReward) return;
  const auto threshold = Threshold();
  // Without a threshold the row keeps whatever it showed before: neither the text, the cells nor
  // the button are touched.
  if (!threshold) return;
  if (auto* label = desc ? desc->GetComponent<engine::Text>() : nullptr)
    label->SetText(Localization::GetString(activityReward->activity_string).value_or(activityReward->activity_string));
  ShowAllReward(activityReward->reward_id);
  if (!Handled(activityRewardType)) return;
  auto* button = getAward ? getAward->GetComponent<engine::Button>() : nullptr;
  // Below the threshold the claimed set is not consulted: the grey button shows and the mark stays
  // hidden.
  if (PlayersValue() < *threshold) {
    templateparts::Show(getAward.get(), true);
    templateparts::Show(Got.get(), false);
    if (button) button->SetInteractable(false);
    return;
  }
  const bool claimed = Claimed();
  templateparts::Show(getAward.get(), !claimed);
  templateparts::Show(Got.get(), claimed);
  // Undoes the grey state set by an earlier call made before the milestone was reached.
  if (button && !claimed) button->SetInteractable(true);
}

void WinRewardItem::ShowAllReward(int32_t RewardID) {
  if (const auto group = Config::Game_Reward::GetGameReward(RewardID)) CreatRewardCell(*group);
}

void WinRewardItem::CreatRewardCell(const Config::Game_Reward& GR) {
  engine::SceneObject* templ = AwardTemplate.get();
  engine::SceneObject* content = AwardContent.get();
  if (!templ || !content) return;
  // Nested groups come expanded in place, in order.
  for (const auto& entry : WinRewardDetail::Entries(GR)) {
    engine::SceneObject* cell = engine::Instantiate(templ, content);
    // Turned on explicitly, so the copy shows whether or not the template itself is active.
    cell->SetActive(true);
    cell->AddComponent<ChestRewardItem>()->InitCell(entry);
  }
}

void WinRewardItem::OnGetAward() {
  if (!activityReward) return;
  const auto threshold = Threshold();
  if (!threshold) return;
  if (!Handled(activityRewardType)) return;
  // Checks the threshold again at the click instead of relying on the button's state, since the
  // player's value may have changed after the last UpdatePanel.
  if (PlayersValue() < *threshold) {
    if (const char* tip = BelowTip(activityRewardType)) templateparts::Tip(tip, WinRewardItem::kTipSeconds);
    return;
  }
  NDCWelfare* welfare = _NDCWelfare.get();
  if (!welfare) return;
  Pb::RequestReward request;
  request.set_ntype(activityReward->activity_type);
  request.set_id(activityReward->activity_id);
  welfare->SendReward(request);
}

void WinRewardItem::RecActivityWelFare(std::shared_ptr<Pb::RequestReward> RR) {
  // Rows register under the same message, so an answer can concern another milestone; the id picks
  // out the row it belongs to.
  if (!RR || !activityReward || RR->id() != activityReward->activity_id) return;
  templateparts::Show(getAward.get(), false);
  templateparts::Show(Got.get(), true);
  gameObject()->SetAsLastSibling();
}
