/*
 * Runs both timed gift pages through one base class: the subclasses answer which gift it is,
 * whether its window is open and whether it is taken, and the base does the display and the claim.
 * Start draws the button state, hooks the refresh onto the red point's event and lists the reward
 * cells. OnGet sends the claim without changing the page; the button changes to "Got" when
 * UpdatePanel next finds the gift taken in the model.
 */
#include "activity/welfare/WinGiftPages.h"

#include <vector>

#include "activity/welfare/WelfareParts.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "items/RewardCells.h"
#include "model/Welfare.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/NDCWelfare.h"
#include "protocol/activity/welfare.pb.h"
#include "tables/TableHooks.h"
#include "ui/redpoint/RPPListener.h"

namespace {

constexpr const char* kOutsideWindow = "-300213";
constexpr const char* kNoGiftRow = "-300214";
constexpr float kGiftTipSeconds = 5;
constexpr int32_t kGiftStage = 1;

}  // namespace

WelfareGiftPage::WelfareGiftPage() { Receive(NDCWelfare::kRecActivityWelFare, &WelfareGiftPage::RecActivityWelFare); }

Config::Ptr<Config::ActivityReward> WelfareGiftPage::GiftRow() const {
  // Both gifts use the row of stage 1 and differ by kind alone.
  return Config::ActivityReward::GetActivityReward(Kind(), kGiftStage);
}

void WelfareGiftPage::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  auto ref = [root](const char* path) { return engine::Ref<engine::SceneObject>(root->Find(path)); };
  Desc = ref("bg/Desc");
  Get = ref("bg/Get");
  Got = ref("bg/Got");
  RewardContent = ref("bg/RewardList/ViewPort/Content");
  RewardItem = engine::Ref<engine::SceneObject>(RewardContent ? RewardContent->Find("RewardItem") : nullptr);
  welfareparts::OnTap(this, Get.get(), [this] { OnGet(); });
  UpdatePanel();
  if (engine::SceneObject* get = Get.get()) {
    const engine::Ref<WelfareGiftPage> self(this);
    auto* listener = get->AddComponent<RPP::RPPListener>();
    // The callback does two jobs: it refreshes the button, then returns whether the red point
    // shows. The reference guards against an event that arrives after the page is gone.
    listener->RegRPPEvents({Event()}, [self] {
      if (!self) return false;
      self->UpdatePanel();
      return self->RedPoint();
    });
    listener->OnUpdateEvent();
  }
  if (NDCWelfare* controller = welfareparts::Controller()) controller->AddView(NDCWelfare::kRecActivityWelFare, root);
  ShowReward();
}

void WelfareGiftPage::OnDestroy() {
  if (NDCWelfare* controller = welfareparts::Controller()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WelfareGiftPage::UpdatePanel() {
  // Taken picks which of the two nodes is visible, while the window decides separately whether the
  // claim button reacts. Without a welfare model Taken is false, so the claim button is the one
  // shown.
  const bool taken = Taken();
  if (Get) Get->SetActive(!taken);
  if (Got) Got->SetActive(taken);
  welfareparts::SetInteractable(Get.get(), InWindow());
}

void WelfareGiftPage::ShowReward() {
  const auto row = GiftRow();
  if (!row) {
    welfareparts::Tip(MissingRowTip(), kGiftTipSeconds);
    return;
  }
  engine::SceneObject* templ = RewardItem.get();
  engine::SceneObject* content = RewardContent.get();
  if (!templ || !content) return;
  // Adds cells without removing earlier ones. Start calls this once; a second call would list the
  // same items twice.
  for (const auto& item : welfareparts::RewardItems(row->reward_id)) {
    engine::SceneObject* cell = engine::Instantiate(templ, content);
    cell->SetActive(true);
    auto* reward = cell->GetComponent<ChestRewardItem>();
    if (!reward) reward = cell->AddComponent<ChestRewardItem>();
    reward->InitCell(item);
  }
}

void WelfareGiftPage::OnGet() {
  // Tested again at the tap, because the button's state dates from the last UpdatePanel and the
  // window may have closed since then.
  if (!InWindow()) {
    welfareparts::Tip(kOutsideWindow, kGiftTipSeconds);
    return;
  }
  const auto row = GiftRow();
  if (!row) {
    welfareparts::Tip(kNoGiftRow, kGiftTipSeconds);
    return;
  }
  Pb::RequestReward request;
  request.set_ntype(row->activity_type);
  request.set_id(row->activity_id);
  if (NDCWelfare* controller = welfareparts::Controller()) controller->SendReward(request);
}

void WelfareGiftPage::RecActivityWelFare(const std::shared_ptr<Pb::RequestReward>& answer) {
  // The answer's type is compared with this page's kind, so a claim of the other gift causes no
  // refresh here.
  if (answer && answer->ntype() == Kind()) UpdatePanel();
}

// --- Monday ---

int32_t WinMondayWelfare::Kind() const { return Config::ActivityReward::WeekAward; }
bool WinMondayWelfare::InWindow() const {
  // Uses the server's date, so a changed device clock does not open the gift.
  return Config::TableHooks::ServerDateTime().GetDayOfWeek() == engine::DayOfWeek::Monday;
}
bool WinMondayWelfare::Taken() const {
  const Model::Welfare* welfare = welfareparts::Welfare();
  return welfare && welfare->MondayWelFareData;
}
bool WinMondayWelfare::RedPoint() const {
  const Model::Welfare* welfare = welfareparts::Welfare();
  return welfare && welfare->IsMondayRewardRPP();
}
GlobalEvent_Type WinMondayWelfare::Event() const { return GlobalEvent_Type::福利_周一_可领; }

// --- Evening ---

int32_t WinNightWelfare::Kind() const { return Config::ActivityReward::MidNight; }
bool WinNightWelfare::InWindow() const {
  const engine::TimeSpan timeOfDay = Config::TableHooks::ServerDateTime().TimeOfDay();
  // Two negated comparisons keep both ends inside: 19:00:00 and 22:00:00 pass, 18:59:59 and
  // 22:00:01 do not.
  return !(timeOfDay > engine::TimeSpan(22, 0, 0)) && !(timeOfDay < engine::TimeSpan(19, 0, 0));
}
bool WinNightWelfare::Taken() const {
  const Model::Welfare* welfare = welfareparts::Welfare();
  return welfare && welfare->NightWelFareData;
}
bool WinNightWelfare::RedPoint() const {
  const Model::Welfare* welfare = welfareparts::Welfare();
  return welfare && welfare->IsNightRewardRPP();
}
GlobalEvent_Type WinNightWelfare::Event() const { return GlobalEvent_Type::福利_夜间_可领; }
