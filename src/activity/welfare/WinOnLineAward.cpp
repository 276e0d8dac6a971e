/*
 * Runs a prize wheel whose draws are earned by online time. A loop calls ShowAllTime to switch
 * between the draw button, a countdown and the "next day" node. A tap on the draw button sends the
 * request and sets IsInCD; the answer passes from RecOnlineDraw, which finds the winning cell, to
 * SetThisAward, which turns the wheel, and to EndSpin, which shows the reward and calls Release.
 * OnBuss tells its listener when a draw starts and when it is over. IsClose stops the loop, on
 * destruction or once no countdown is left.
 */
#include "activity/welfare/WinOnLineAward.h"

#include <cmath>
#include <string>
#include <vector>

#include "activity/welfare/WelfareParts.h"
#include "engine/core/Routine.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "model/Welfare.h"
#include "protocol/activity/NDCWelfare.h"
#include "protocol/activity/welfare.pb.h"
#include "qz/Format.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/TemplateParts.h"

namespace {

constexpr int32_t kWheelConstantRow = 1;
constexpr const char* kAllTimeText = "-300215";
constexpr const char* kTimesText = "-300216";
constexpr const char* kNoMoreToday = "-300209";
constexpr float kWheelPass = 0.1f;


}  // namespace

WinOnLineAward::WinOnLineAward() {
  Receive(NDCWelfare::kRecOnlineDraw, &WinOnLineAward::RecOnlineDraw);
  Receive(NDCWelfare::kRecOnlineDrawfault, &WinOnLineAward::RecOnlineDrawfault);
}

void WinOnLineAward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  auto ref = [root](const char* path) { return templateparts::NodeRef(root, path); };
  AwardList = ref("bg/ZhuanPan/AwardList");
  Zhou = ref("bg/ZhuanPan/Zhou");
  CD = ref("bg/ZhuanPan/CD");
  RemainTime = ref("bg/ZhuanPan/CD/RemainTime");
  Choujiang = ref("bg/ZhuanPan/Choujiang");
  NextDay = ref("bg/ZhuanPan/NextDay");
  TimesDesc = ref("bg/TimesDesc");
  DescButton = ref("bg/Describe");
  AllTime = ref("bg/AllTime");
  LawDesc = ref("bg/Law");
  CanUseTimes = ref("bg/CanUseTimes");
  SkipAnimation = ref("bg/SkipAnimation");
  Checkmark = ref("bg/SkipAnimation/Background/Checkmark");
  OnlineActivitys = Config::ActivityReward::GetActivityRewardsByType(Config::ActivityReward::Online);
  MaxLuckyDrawTimes = static_cast<int32_t>(OnlineActivitys.size());

  const Config::Ptr<Config::ActivityConstant>* constant =
      Config::ActivityConstant::ActivityConstantDic.Find(kWheelConstantRow);
  // Find gives a pointer to a pointer, so both a missing key and an empty row are ruled out before
  // the row is used.
  if (constant && *constant) {
    welfareparts::SetLabel(LawDesc.get(),
                          Qz::Format("{0}", Localization::GetString((*constant)->online_reward_rules2).value_or("")));
    if (const auto prizes = Config::Game_Reward::GetGameReward((*constant)->online_reward_id)) {
      for (int i = 0; AwardList && i < AwardList->childCount(); ++i) {
        // The shorter of the two lists sets the end: with 8 cells and 6 prizes, cells 0 to 5 are
        // filled, and the other two stay as they are and out of rewardDic.
        if (static_cast<size_t>(i) >= prizes->props_id.size()) break;
        engine::SceneObject* cell = AwardList->GetChild(i);
        auto* item = cell->GetComponent<ChestRewardItem>();
        if (!item) item = cell->AddComponent<ChestRewardItem>();
        const auto& prize = prizes->props_id[static_cast<size_t>(i)];
        item->InitCell(std::vector<int32_t>(prize.begin(), prize.end()));
        // RecOnlineDraw searches this map for the prize won, so it must hold the very cells that
        // were given their items here.
        rewardDic[i] = engine::Ref<ChestRewardItem>(item);
      }
      // The loop runs on Main, so a hub hidden for a while does not end it;
      // the page's close ends it at its next step.
      const engine::Ref<WinOnLineAward> self(this);
      // The page is passed as a parameter so that the routine's frame owns a copy; a capture would
      // end with this temporary lambda at the first suspension.
      loop_ = WindowManager::StartOnMain([](engine::Ref<WinOnLineAward> page) -> engine::Routine {
        static const engine::WaitForSeconds pass{kWheelPass};
        while (page && !page->IsClose) {
          page->ShowAllTime();
          co_await pass;
        }
      }(self));
    }
  }
  welfareparts::OnTap(this, Choujiang.get(), [this] { OnChoujiang(); });
  welfareparts::OnTap(this, NextDay.get(), [this] { OnNextDay(); });
  welfareparts::OnTap(this, DescButton.get(), [this] { OnDescButton(); });
  welfareparts::OnTap(this, SkipAnimation.get(), [this] { OnSkipAnimation(); });
  if (NDCWelfare* controller = welfareparts::Controller()) {
    controller->AddView(NDCWelfare::kRecOnlineDraw, root);
    controller->AddView(NDCWelfare::kRecOnlineDrawfault, root);
  }
  // With nothing stored the member keeps its default; otherwise 1 means skip and any other number
  // means spin.
  if (engine::PlayerPrefs::HasKey(kSkipKey)) IsSkipAnimation = engine::PlayerPrefs::GetInt(kSkipKey) == 1;
  if (Checkmark) Checkmark->SetActive(IsSkipAnimation);
}

void WinOnLineAward::OnDestroy() {
  if (NDCWelfare* controller = welfareparts::Controller()) controller->RemoveView(gameObject());
  IsClose = true;
  loop_.Stop();
  MainWin::OnDestroy();
}

int32_t WinOnLineAward::AvailableDraws() const {
  const int64_t t = welfareparts::OnlineSeconds();
  int32_t reached = 0;
  for (size_t i = 0; i < OnlineActivitys.size(); ++i) {
    const auto minutes = welfareparts::LimitMinutes(OnlineActivitys[i]->limit);
    // Takes the position of the last row whose limit has passed, so the rows must stand in rising
    // order of their limits. With limits of 5, 10 and 30 minutes at 700 s, 300 and 600 have passed
    // and 1800 has not, so reached is 2.
    if (minutes && static_cast<int64_t>(*minutes) * 60 < t) reached = static_cast<int32_t>(i) + 1;
  }
  const Model::Welfare* welfare = welfareparts::Welfare();
  // Count holds draws already made and is therefore subtracted: 2 reached and 1 made leaves 1. A
  // negative result, possible when the count runs ahead of the online time, becomes 0.
  const int64_t available = int64_t{reached} - (welfare ? welfare->onlineDrawReward.Count : 0);
  return available < 0 ? 0 : engine::SaturateCast<int32_t>(available);
}

void WinOnLineAward::ShowAllTime() {
  const int64_t t = welfareparts::OnlineSeconds();
  // Whole minutes, rounded down: 719 s shows as 11.
  welfareparts::SetLabel(AllTime.get(), Localization::StrFormat(kAllTimeText, t / 60));
  const int32_t available = AvailableDraws();
  welfareparts::SetLabel(CanUseTimes.get(), Localization::StrFormat(kTimesText, available));
  // From here on, each way out leaves exactly one of Choujiang, CD and NextDay visible.
  if (available >= 1) {
    templateparts::Show(Choujiang, true);
    templateparts::Show(CD, false);
    templateparts::Show(NextDay, false);
    return;
  }
  templateparts::Show(Choujiang, false);
  int64_t c = 0;
  for (const auto& row : OnlineActivitys) {
    const auto minutes = welfareparts::LimitMinutes(row->limit);
    if (!minutes) continue;
    // The first limit still ahead gives the countdown: at 700 s with limits of 5, 10 and 30
    // minutes the differences are -400, -100 and 1100, so 1100 s is shown.
    const int64_t left = static_cast<int64_t>(*minutes) * 60 - t;
    if (left > 0) {
      c = left;
      break;
    }
  }
  if (c < 1) {
    templateparts::Show(CD, false);
    templateparts::Show(NextDay, true);
    IsClose = true;
    return;
  }
  templateparts::Show(NextDay, false);
  templateparts::Show(CD, true);
  welfareparts::SetLabel(RemainTime.get(), welfareparts::Countdown(c));
}

void WinOnLineAward::OnChoujiang() {
  // Between sending a draw and Release, further taps do nothing, so two spins cannot overlap.
  if (IsInCD) return;
  if (NDCWelfare* controller = welfareparts::Controller()) controller->SendOnlineChoujiang(Pb::OnlineDrawReward());
  IsInCD = true;
  if (OnBuss) OnBuss(true);
}

void WinOnLineAward::OnNextDay() { welfareparts::Tip(kNoMoreToday, 2); }

void WinOnLineAward::OnDescButton() {
  if (WindowManager* manager = WindowManager::Instance().get())
    if (auto info = manager->CreateWindow(BundlePath::welfare_ui, MainWinFile::OnLineRuleTips, "WinOnlineRuleTip")) {
      info->SetShowCoverBack(false);
      info->Open();
    }
}

void WinOnLineAward::OnSkipAnimation() {
  // Saved at once for the next time the page opens. A spin already running is not cut short,
  // because SetThisAward reads the flag when it begins.
  IsSkipAnimation = !IsSkipAnimation;
  engine::PlayerPrefs::SetInt(kSkipKey, IsSkipAnimation ? 1 : 0);
  if (Checkmark) Checkmark->SetActive(IsSkipAnimation);
}

void WinOnLineAward::RecOnlineDraw(const std::shared_ptr<OnlineDrawAnswer>& answer) {
  if (!answer || answer->items.empty()) return;
  const auto& items = answer->items;
  const auto& [id, count] = items.front();
  for (const auto& [index, cell] : rewardDic) {
    const ChestRewardItem* item = cell.get();
    // The answer names a prize but no cell, so the cell is found by comparing its item id (second
    // number) and count (third) with the first item won. If two cells hold the same prize, the
    // first one met is used.
    if (!item || item->rewards.size() < 3 || item->rewards[1] != id || item->rewards[2] != count) continue;
    const std::string& name = item->gameObject()->name();
    int d = index;
    // A node name made up of digits overrides the child index: a child at index 2 named "7" gives
    // cell 7. The digits test keeps a name such as "cell" away from stoi, which would throw.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) d = std::stoi(name);
    SetThisAward(d, items);
    return;
  }
}

// The controller has shown the refusal; only the hub is released. The draw
// stays under way, so the button stays inert while the page is open.
void WinOnLineAward::RecOnlineDrawfault(uint32_t) {
  if (OnBuss) OnBuss(false);
}

void WinOnLineAward::SetThisAward(int cell, const std::vector<std::pair<int32_t, int64_t>>& items) {
  engine::SceneObject* zhou = Zhou.get();
  // Without a wheel node there is nothing to turn, so the reward is shown and the draw released
  // straight away.
  if (!zhou) {
    EndSpin(items);
    return;
  }
  engine::Vector3 now = zhou->localEulerAngles();
  // Drops full turns left from earlier spins while keeping the resting position: 765 becomes 45.
  now.z = std::fmod(now.z, 360.0f);
  zhou->SetLocalEulerAngles(now);
  // Each cell lies kCellDegrees further in the negative direction, and kSpinOffset shifts them all
  // alike. Cell 0 ends at the offset and cell 3 at three steps below it; the kTurns part adds the
  // visible extra turns, which leave the resting angle unchanged if their number is whole.
  spinTarget = engine::Vector3{0, 0, cell * -kCellDegrees - kTurns * 360 + kSpinOffset};
  if (IsSkipAnimation) {
    zhou->SetLocalEulerAngles(spinTarget);
    EndSpin(items);
    return;
  }
  // FastBeyond360 makes the tween run through the full angle; the default mode would take the
  // shortest way and lose the extra turns.
  engine::DOLocalRotate(zhou, spinTarget, kSpinSeconds, engine::RotateMode::FastBeyond360);
  const engine::Ref<WinOnLineAward> self(this);
  // The reward waits on its own sum of frame times, not on the tween, so both must use
  // kSpinSeconds. The items are copied because the caller's answer may be gone before the wheel
  // stops.
  spin_ = StartRoutine([self, items]() -> engine::Routine {
    float spun = 0;
    while (spun < kSpinSeconds) {
      co_await engine::Yield;
      spun += engine::Time::deltaTime();
    }
    if (self) self->EndSpin(items);
  });
}

void WinOnLineAward::EndSpin(const std::vector<std::pair<int32_t, int64_t>>& items) {
  // The draw is released even when there is no reward manager to show the items.
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(items);
  Release();
}

void WinOnLineAward::Release() {
  // The one place that clears IsInCD, so a path that should allow another draw has to come through
  // here.
  IsInCD = false;
  if (OnBuss) OnBuss(false);
}
