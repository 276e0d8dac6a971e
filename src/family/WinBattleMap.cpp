/*
 * Draws who holds each city on the family battle's map and sends the player's map, join and exit
 * requests. Awake collects the city nodes, binds the buttons and subscribes to two messenger
 * events; Start and Update send the map requests. No answer is handled here: the holders are read
 * from the family controller's city table whenever its map event fires. The buttons follow a
 * separate battle-state event, so cities and buttons refresh independently.
 */
#include "family/WinBattleMap.h"
#include "model/Family.h"

#include <charconv>
#include <cmath>
#include <string>

#include "actors/Player.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/ids/FamilyIds.h"
#include "qz/Tools.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/WindowManager.h"
#include "world/MapObjectHooks.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kCityRoot = "Map/GuildBattleCity";
constexpr const char* kDetail = "Map/GuildBattleCity/fullInfo";
constexpr const char* kReviewCity = "Map/City/BT_City_22";
constexpr const char* kScoreText = "-1004904";
constexpr const char* kFreeInBattleText = "-1004905";
constexpr const char* kDaysText = "-1004906";
constexpr const char* kFreeText = "-1004907";
constexpr const char* kDetailDaysText = "-1004908";
constexpr const char* kLeaveTitle = "-1004103";
constexpr const char* kLeaveAsk = "-1004903";
constexpr const char* kRulesText = "-300632";
constexpr std::string_view kCityPrefix = "BT_City_";

// The map, join and exit requests all send this same default-constructed message as their body;
// the message id alone tells them apart.
void SendEmpty(PbID::MessageId id) { ClientNetManager::SendPB(ClientType::Game, id, Pb::Family_Battle_ClearReviveCd()); }

// An entry whose family id is 0 counts as a free city, the same as no entry at all. The pointer
// leads into the controller's own table, so use it at once and do not keep it across an update.
const Pb::Family_Battle_CityInfo* HeldCity(int32_t cityId) {
  NDCFamily* family = NDCFamily::Instance();
  if (!family) return nullptr;
  auto it = family->familyBattleCitysDic.find(cityId);
  if (it == family->familyBattleCitysDic.end() || it->second.familyid() == 0) return nullptr;
  return &it->second;
}

bool TakingPart() {
  const Player* me = MapObjectHooks::Me();
  return NDCActivity::GuildBattleOpen && me && me->IsInFamilyBattle();
}

}  // namespace

void WinBattleMap::Register() { engine::ComponentRegistry::Register<WinBattleMap>(kClassName); }

// The whole rest of the name must be a number from 1 to 11. "BT_City_7" gives 7; "BT_City_22"
// parses but is out of range, "BT_City_7a" stops before the end and "BT_City_" has no digits, so
// these three give 0.
int32_t WinBattleMap::CityOfName(std::string_view name) {
  if (!name.starts_with(kCityPrefix)) return 0;
  const std::string_view digits = name.substr(kCityPrefix.size());
  int32_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  if (id < static_cast<int32_t>(CityType::BT_City_1) || id > static_cast<int32_t>(CityType::BT_City_11)) return 0;
  return id;
}

// Both times are in seconds. With a start of 1000, now 87400 is exactly 86400 s later and gives 1,
// while 87401 already gives 2; at the start itself the result is 0.
int64_t WinBattleMap::DaysHeld(double now, int64_t occupyStart) {
  return static_cast<int64_t>(std::ceil((now - static_cast<double>(occupyStart)) / 3600.0 / 24.0));
}

void WinBattleMap::Awake() {
  FamilyWin::Awake();
  if (SDKInterface::IsBanShuReview()) {
    // The review build's map has one city, which names no city id: it
    // reads as a free city and its badge opens no detail.
    if (engine::SceneObject* city = Child(gameObject(), kReviewCity)) cities_.emplace_back(city);
  } else if (engine::SceneObject* root = Child(gameObject(), kCityRoot)) {
    // A button whose name names no city is skipped.
    for (int i = 0; i < root->childCount(); ++i)
      if (engine::SceneObject* child = root->GetChild(i); child && CityOfName(child->name()) != 0)
        cities_.emplace_back(child);
  }
  OnPlainTap(this, Child(gameObject(), "RightDown/Join/Button_Join"), [this] { Join(); });
  OnPlainTap(this, Child(gameObject(), "RightDown/Join/Button_Exit"), [this] { AskLeave(); });
  OnPlainTap(this, Child(gameObject(), "RightDown/BT_Rule"), [this] { ShowRules(); });
  OnPlainTap(this, Child(gameObject(), "rule/Button_Close"), [this] { Show(Child(gameObject(), "rule"), false); });
  Show(Child(gameObject(), "rule"), false);
  // A tap on the open panel hides it; detailCity is cleared along with it so that it keeps
  // matching what is shown.
  OnPlainTap(this, Child(gameObject(), kDetail), [this] {
    Show(Child(gameObject(), kDetail), false);
    detailCity = 0;
  });
  using Cb = Messenger::Callback<>;
  listener_.AddListener(NDCFamily::kBattleMapEvent, Cb(this, &WinBattleMap::RefreshCities));
  listener_.AddListener<>(Model::kGuildBattleStateEvent, Cb(this, &WinBattleMap::RefreshButtons));
}

void WinBattleMap::Start() {
  FamilyWin::Start();
  RefreshButtons();
  // Sent whether or not a battle is running, since Update polls only during one and the holders
  // are also shown between battles.
  SendMap();
  OnTap(
      this, Child(gameObject(), "BT_Back"), [this] { Close(); }, UIType::UICloseButton, EarlierTaps::Replace);
  for (auto& ref : cities_) {
    engine::SceneObject* city = ref.get();
    if (!city) continue;
    // Tips and badges stay hidden until RefreshCities has the controller's table to draw from, so
    // no placeholder text or badge shows while the first answer is awaited.
    Show(city->Find("GuildBattleCitySimpleTip"), false);
    Show(city->Find("GuildIcon"), false);
    const int32_t id = CityOfName(city->name());
    OnPlainTap(this, city->Find("GuildIcon"), [this, id] { ToggleDetail(id); });
  }
}

void WinBattleMap::Update() {
  FamilyWin::Update();
  const float now = engine::Time::time();
  // The timer moves on even while no battle runs, so the poll picks up a newly opened battle
  // within about one interval. For example, a pass at 10.0 sets 11.5, and the next pass is the
  // first frame later than 11.5.
  if (now <= nextRequest_) return;
  nextRequest_ = now + kPollSeconds;
  if (NDCActivity::GuildBattleOpen) SendMap();
}

void WinBattleMap::OnDestroy() {
  // The callbacks registered in Awake are bound to this window, so they are removed before
  // teardown; a later broadcast would otherwise call into a destroyed object.
  listener_.RemoveAllListener();
  FamilyWin::OnDestroy();
}

void WinBattleMap::SendMap() { SendEmpty(PbID::Message::FamilyBattleMap); }

void WinBattleMap::RefreshButtons() {
  const bool inBattle = TakingPart();
  Show(Child(gameObject(), "RightDown/Join/Button_Join"), !inBattle);
  Show(Child(gameObject(), "RightDown/Join/Button_Exit"), inBattle);
}

void WinBattleMap::RefreshCities() {
  const bool open = NDCActivity::GuildBattleOpen;
  const double now = Qz::Tools::ServerTime();
  for (auto& ref : cities_) {
    engine::SceneObject* city = ref.get();
    if (!city) continue;
    const Pb::Family_Battle_CityInfo* held = HeldCity(CityOfName(city->name()));
    engine::SceneObject* icon = city->Find("GuildIcon");
    Show(icon, held != nullptr);
    if (held && icon)
      if (auto* image = icon->GetComponent<engine::Image>())
        ChangeSpriteAsync("guild_icon", std::to_string(held->familyicon()), image, true);
    engine::SceneObject* tip = city->Find("GuildBattleCitySimpleTip");
    if (!tip) continue;
    engine::SceneObject* score = tip->Find("score");
    // One label serves two meanings: the score while the battle is open, the days held otherwise.
    // For a free city it is hidden below rather than cleared. The family name is player text and
    // goes through Inert, while the free-city text is a localized string.
    if (held) {
      SetLabel(tip->Find("GuildName"), Inert(held->familyname()));
      SetLabel(score, open ? Localization::StrFormat(kScoreText, held->score())
                          : Localization::StrFormat(kDaysText, DaysHeld(now, held->occupystart())));
    } else {
      SetLabel(tip->Find("GuildName"), TextOfId(open ? kFreeInBattleText : kFreeText));
    }
    Show(score, held != nullptr);
    Show(tip, true);
  }
}

// Called from a city's badge, which RefreshCities shows only for a held city, so this checks for a
// table entry but not for a family id of 0. A city without a config row or an entry changes
// nothing, not even an open panel.
void WinBattleMap::ToggleDetail(int32_t cityId) {
  const Config::Ptr<Config::CityData> row = Config::CityData::GetCityData(cityId);
  NDCFamily* family = NDCFamily::Instance();
  if (!row || !family) return;
  auto it = family->familyBattleCitysDic.find(cityId);
  if (it == family->familyBattleCitysDic.end()) return;
  engine::SceneObject* panel = Child(gameObject(), kDetail);
  if (!panel) return;
  // An open panel closes whichever city was tapped: with city 3 shown, a tap on city 5 just hides
  // it, and a second tap opens city 5.
  if (panel->activeSelf()) {
    Show(panel, false);
    detailCity = 0;
    return;
  }
  // The texts are filled once on opening; RefreshCities does not touch the panel, so a change of
  // holder shows the next time it is opened.
  SetLabel(panel->Find("GuildBattleCityTip/cityName"), TextOfId(row->city_name));
  SetLabel(panel->Find("GuildBattleCityTip/nametip/GuildName"), Inert(it->second.familyname()));
  SetLabel(panel->Find("GuildBattleCityTip/timetip/time"),
          Localization::StrFormat(kDetailDaysText, DaysHeld(Qz::Tools::ServerTime(), it->second.occupystart())));
  Show(panel, true);
  detailCity = cityId;
}

void WinBattleMap::Join() { SendEmpty(PbID::Message::FamilyBattleJoin); }

void WinBattleMap::AskLeave() {
  WindowManager* windows = WindowManager::Instance().get();
  MessageBox* box = windows ? windows->ShowMessageBox(TextOfId(kLeaveTitle), TextOfId(kLeaveAsk),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  if (!box) return;
  // The exit request goes out only on OK. The callback captures nothing, so it does not depend on
  // this window still being open when the player answers.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([] { SendEmpty(PbID::Message::FamilyBattleExit); }));
}

void WinBattleMap::ShowRules() {
  SetLabel(Child(gameObject(), "rule/Scroll View/Viewport/Content"), TextOfId(kRulesText));
  Show(Child(gameObject(), "rule"), true);
}
