/*
 * Shows the family battle's two rankings, the current battleground and the countdown to the
 * player's revival. The families message replaces familyDatas, and Update redraws the rows from it
 * on one timer while a second timer drives the countdown as long as waiting is set.
 * InitPlayerReliveInfo, run from Start and again on a battle notice, decides whether the player is
 * waiting and restarts that countdown. Row filling and the selected family are shared with
 * WinGuildBattle.
 */
#include "family/FamilyParts.h"
#include "family/WinFamilyBattleResult.h"

#include <algorithm>
#include <cmath>

#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "family/WinGuildBattle.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/ids/FamilyIds.h"
#include "qz/Tools.h"
#include "tables/FamilyTables.h"
#include "tables/MapTables.h"
#include "world/MapObjectHooks.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/WinMinMap.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kReviveText = "-300760";
constexpr const char* kFamilyRows = "BG/TheFamilyWas/rankItem/Viewport/Content/item";
constexpr const char* kPlayerRows = "BG/IndividualRanking/rankItem/Viewport/Content/item";
constexpr const char* kMedals[] = {"first", "second", "third"};
constexpr float kCountdownStep = 0.5f;
constexpr const char* kBattleground = "-1006009";
constexpr int32_t kCityIcons = 9;

// The icon node of a city id (the id is its position among the nine).
std::string CityIconPath(int32_t city) { return "BG/Left/1/Icon/" + std::to_string(city + 1); }

// Reads the score back from the row's label, so the ranking follows what is displayed. A missing,
// empty, non-numeric or overflowing text counts as 0.
int ScoreShown(engine::SceneObject* row) {
  const std::string text = TextIn(row ? row->Find("score") : nullptr);
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

void WinFamilyBattleResult::Register() { engine::ComponentRegistry::Register<WinFamilyBattleResult>(kClassName); }

// The fraction is dropped: revive 100 at now 97.4 leaves 2. In the last second this returns 0
// although the wait is not yet over, so test the times themselves to learn whether it has ended.
int64_t WinFamilyBattleResult::ReviveSecondsLeft(double now, int64_t revive) {
  const double left = static_cast<double>(revive) - now;
  return left > 0 ? static_cast<int64_t>(left) : 0;
}

std::string WinFamilyBattleResult::BattlegroundName(const std::string& cityName) {
  // Two code points: skip continuation bytes of UTF-8.
  size_t end = 0;
  // Each pass takes one lead byte and then its continuation bytes, so a character is never split.
  // "ABC" keeps "AB", a name of three 3-byte characters keeps its first 6 bytes, and an empty name
  // leaves just the suffix.
  for (int taken = 0; end < cityName.size() && taken < 2; ++taken) {
    ++end;
    while (end < cityName.size() && (static_cast<unsigned char>(cityName[end]) & 0xC0) == 0x80) ++end;
  }
  return cityName.substr(0, end) + TextOfId(kBattleground);
}

void WinFamilyBattleResult::ShowCity() {
  const WinMinMap* miniMap = WinMinMap::Instance.get();
  if (!miniMap || miniMap->NowCityId() == shownCity) return;
  const int32_t city = miniMap->NowCityId();
  // The old icon has to be hidden before shownCity is overwritten, or its path would be lost and
  // two icons could show at once.
  if (shownCity >= 0 && shownCity < kCityIcons) Show(Child(gameObject(), CityIconPath(shownCity)), false);
  shownCity = city;
  const auto row = Config::CityData::GetCityData(city);
  SetLabel(Child(gameObject(), "BG/Left/1/Name"), BattlegroundName(row ? TextOfId(row->city_name) : std::string()));
  // A city beyond the nine icons shows none.
  if (city >= 0 && city < kCityIcons) Show(Child(gameObject(), CityIconPath(city)), true);
}

template <class Rows>
void WinFamilyBattleResult::ShowRankMarks(const Rows& rows) {
  std::vector<engine::SceneObject*> ordered;
  for (const auto& ref : rows)
    if (auto* row = ref.get()) ordered.push_back(row->gameObject());
  // The sort must be stable so that rows with equal scores keep their list order instead of
  // trading places. Scores 30, 50, 30 give the second row the first medal, the first row the
  // second and the third row the third. Only the marks change; the rows are not moved.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](engine::SceneObject* a, engine::SceneObject* b) { return ScoreShown(a) > ScoreShown(b); });
  for (size_t k = 0; k < ordered.size(); ++k) {
    engine::SceneObject* row = ordered[k];
    engine::SceneObject* medal = row->Find("rank");
    Show(medal, k < 3);
    if (k < 3 && medal)
      if (auto* image = medal->GetComponent<engine::Image>()) ChangeSpriteSync("camp_ui", kMedals[k], image);
    Show(row->Find("rankText"), k >= 3);
    if (k >= 3) SetLabel(row->Find("rankText"), std::to_string(k + 1));
    // The striping follows the rank, not the row's place in the list: ranks 1, 3, 5 and so on have
    // the background.
    if (auto* background = row->GetComponent<engine::Image>()) background->SetEnabled(k % 2 == 0);
  }
}

void WinFamilyBattleResult::Awake() {
  FamilyWin::Awake();
  // The HUD's task tracker reruns the revive countdown on a battle notice.
  Receive(kInitPlayerReliveInfo, &WinFamilyBattleResult::InitPlayerReliveInfo);
  const std::pair<PbID::MessageId, void (WinFamilyBattleResult::*)(const std::shared_ptr<Net::NetPacket>&)> table[] =
      {{PbID::Message::FamilyBattleFamilys, &WinFamilyBattleResult::OnPBFamilyDatas}};
  ClientNetManager::AppendCommands(commands_, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands_);
}

void WinFamilyBattleResult::Start() {
  FamilyWin::Start();
  OnPlainTap(this, Child(gameObject(), "BG/Return"), [this] {
    SelectTab(true);
    Close();
  });
  OnPlainTap(this, Child(gameObject(), "BG/Left/theFamilyWas_Btn"), [this] { SelectTab(true); });
  OnPlainTap(this, Child(gameObject(), "BG/Left/individualRanking_Btn"), [this] { SelectTab(false); });
  // Refresh hands these two item nodes to the row fillers; hiding them keeps an unfilled row from
  // showing before the first refresh.
  Show(Child(gameObject(), kFamilyRows), false);
  Show(Child(gameObject(), kPlayerRows), false);
  SelectTab(true);
  ShowCity();
  InitPlayerReliveInfo();
}

void WinFamilyBattleResult::OnDestroy() {
  // The handlers were registered with this window as their target, so they must go before it does.
  ClientNetManager::UnRegisterCommands(commands_);
  commands_.clear();
  FamilyWin::OnDestroy();
}

void WinFamilyBattleResult::SelectTab(bool families) {
  familiesTab = families;
  Show(Child(gameObject(), "BG/Left/theFamilyWas_Btn/Select"), families);
  Show(Child(gameObject(), "BG/TheFamilyWas"), families);
  Show(Child(gameObject(), "BG/Left/individualRanking_Btn/Select"), !families);
  Show(Child(gameObject(), "BG/IndividualRanking"), !families);
}

void WinFamilyBattleResult::OnPBFamilyDatas(const std::shared_ptr<Net::NetPacket>& packet) {
  auto msg = Net::DecodeOrLog<Pb::Family_Battle_Familys>(packet, "WinFamilyBattleResult.OnPBFamilyDatas");
  if (!msg) return;
  // Building a fresh map drops families absent from the new message, and a repeated id keeps its
  // last entry. A packet that fails to decode leaves the old data in place. The rows change at the
  // next Refresh, not here.
  std::map<int64_t, Pb::Family_Battle_FamilyInfo> next;
  for (const auto& family : msg->families()) next[family.id()] = family;
  familyDatas = std::move(next);
}

void WinFamilyBattleResult::InitPlayerReliveInfo() {
  const Player* me = MapObjectHooks::Me();
  reviveTime = me ? me->familyBattleReliveTime : 0;
  // Without an own character reviveTime is 0, so the player is not waiting. The Failure panel and
  // the Return button exclude each other: during the wait the window offers no Return.
  waiting = Qz::Tools::ServerTime() < static_cast<double>(reviveTime);
  Show(Child(gameObject(), "BG/Failure"), waiting);
  Show(Child(gameObject(), "BG/Return"), !waiting);
  if (!waiting) return;
  Show(Child(gameObject(), "BG/Failure/Confrim"), true);
  SetLabel(Child(gameObject(), "BG/Failure/Confrim/Text"), TextOfId(kReviveText));
  if (const Config::Ptr<Config::FamilyBattleConst> constants = Config::FamilyBattleConst::GetIConst()) {
    const auto& price = constants->ClearReviveCDcost;
    // Entry 1 names the item picture and entry 2 is the amount, so at least three entries are
    // needed; with fewer, the picture and amount are left as they are.
    if (price.size() > 2) {
      SetLabel(Child(gameObject(), "BG/Failure/Confrim/Count"), std::to_string(price[2]));
      if (engine::SceneObject* icon = Child(gameObject(), "BG/Failure/Confrim/icon"))
        if (auto* image = icon->GetComponent<engine::Image>())
          ChangeSpriteAsync("prop_icon", std::to_string(price[1]), image, true);
    }
  }
  // This method can run repeatedly, and OnPlainTap replaces earlier taps, so one press does not
  // fire several handlers.
  OnPlainTap(this, Child(gameObject(), "BG/Failure/Confrim"), [this] { PressPaidRevive(); });
  nextCountdown_ = 0;
  // Called directly so the remaining time is on screen at once rather than after the next Update.
  Countdown();
}

void WinFamilyBattleResult::Countdown() {
  const double now = Qz::Tools::ServerTime();
  if (now < static_cast<double>(reviveTime)) {
    SetLabel(Child(gameObject(), "BG/Failure/Relive/Text"),
            TextOfId(kReviveText) + "(" + std::to_string(ReviveSecondsLeft(now, reviveTime)) + ")");
    return;
  }
  // Clearing waiting stops Update from calling this again. The paid button goes away, while the
  // Failure panel stays up with the free revive, whose tap closes the window.
  waiting = false;
  Show(Child(gameObject(), "BG/Failure/Confrim"), false);
  SetLabel(Child(gameObject(), "BG/Failure/Relive/Text"), TextOfId(kReviveText));
  // The free revive takes taps once the time has come, and keeps them.
  OnTap(
      this, Child(gameObject(), "BG/Failure/Relive"), [this] { PressFreeRevive(); }, UIType::CommonButton,
      EarlierTaps::Replace);
}

void WinFamilyBattleResult::PressPaidRevive() {
  const float now = engine::Time::time();
  // Presses within kPaidReviveGap of the last accepted one are dropped, so quick repeated taps do
  // not send several paid requests. A dropped press does not extend the gap.
  if (now - lastPaidPress_ <= kPaidReviveGap) return;
  lastPaidPress_ = now;
  if (NDCFamily* family = NDCFamily::Instance()) family->SendFamilyBattleRelive();
}

void WinFamilyBattleResult::PressFreeRevive() { Close(); }

void WinFamilyBattleResult::Update() {
  FamilyWin::Update();
  const float now = engine::Time::time();
  // This step has to come before the early return below, which would otherwise hold the countdown
  // to the refresh interval. Stepping every 0.5 s keeps the whole-second text from visibly
  // skipping a number.
  if (waiting && now >= nextCountdown_) {
    nextCountdown_ = now + kCountdownStep;
    Countdown();
  }
  if (now < nextRefresh_) return;
  nextRefresh_ = now + kRefreshSeconds;
  Refresh();
}

void WinFamilyBattleResult::Refresh() {
  // Without a mini map the last known city id is kept and still used for the family rows.
  if (const WinMinMap* miniMap = WinMinMap::Instance.get()) cityId = miniMap->NowCityId();
  const Player* me = MapObjectHooks::Me();
  if (!me) return;
  engine::SceneObject* item = Child(gameObject(), kFamilyRows);
  engine::SceneObject* list = item ? item->parent() : nullptr;
  if (!list) return;
  WinGuildBattle::FillGuildRows(guildRows_, item, familyDatas, cityId);
  // The players' marks are those of the rows as they stood before this
  // second's update. With the families tab shown and a family selected,
  // only that family's players are listed.
  ShowRankMarks(playerRows_);
  const GuildBattleGuild* family = familiesTab ? GuildBattleGuild::selected() : nullptr;
  // The panel's fight button follows a dropped duel target at once.
  if (WinGuildBattle::FillPlayerRows(playerRows_, Child(gameObject(), kPlayerRows), family ? family->id : 0))
    Messenger::Broadcast(WinGuildBattle::kPlayerClickEvent);
  // Runs after FillGuildRows, so the families' marks follow the score labels as this pass left
  // them.
  ShowRankMarks(guildRows_);
}
