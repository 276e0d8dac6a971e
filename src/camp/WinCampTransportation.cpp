/*
 * Fills and drives the panel for the player's running escort: destination link, robbery prompt and
 * star row, all drawn from the user's camp data and the config tables. Init does the filling and
 * also stores the commit NPC's position, which ClickGo later walks to before OpenPlane opens the
 * hand-in window. Start subscribes the object to the camp protocol's abort and robbery messages,
 * and OnDestroy takes it off again. Visibility is switched on the BG child, so the panel's own
 * object is left alone while hidden.
 */
#include "camp/WinCampTransportation.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "family/FamilyParts.h"
#include "camp/WinCampMateriel.h"
#include "model/Camp.h"
#include "model/User.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/camp/camp.pb.h"
#include "qz/Format.h"
#include "tables/CampTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// These are text ids, resolved through the localization helpers at the time of use.
constexpr const char* kDestinationText = "-400743";
constexpr const char* kPromptText = "-1005842";
constexpr const char* kRobbedText = "-400744";
constexpr const char* kNotRobbedText = "-300029";
constexpr const char* kLostText = "-400745";
constexpr const char* kUnderlineUnit = "-400746";
constexpr const char* kRobberWon = "-300031";
constexpr const char* kRobberLost = "-300030";
constexpr const char* kRobbed = "-300032";
constexpr const char* kHeld = "-300033";

// Null when there is no user, no camp data or no transport record. The pointer is borrowed from
// the user's data, so callers fetch it anew instead of keeping it.
const Model::UserCampData::UserCampTransportData* Transport() {
  Model::User* me = Model::User::Me.get();
  return me && me->m_CampData ? me->m_CampData->CampTransportData.get() : nullptr;
}

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not replaced again. The pattern must not be empty, because an empty one matches at every
// position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace


void WinCampTransportation::Awake() {
  WinPlug::Awake();
  Receive(kControlCampTransportation, &WinCampTransportation::ControlCampTransportation);
  Receive(kCheckCampTransportation, &WinCampTransportation::CheckCampTransportation);
  Receive(NDCCamp::kCampTransAbort, &WinCampTransportation::CampTransAbort);
  Receive(NDCCamp::kCampTransRobFinished, &WinCampTransportation::CampTransRobFinished);
  gameObject()->SetLocalPosition({0, 0, 0});
  gameObject()->SetLocalRotation(engine::Quaternion::identity());
  gameObject()->SetLocalScale({1, 1, 1});
  // StarItem is the template that Init clones, so it stays hidden itself.
  Show(Child(gameObject(), "BG/StartLv/StarItem"), false);
  Show(Child(gameObject(), "BG"), false);
}

void WinCampTransportation::Start() {
  WinPlug::Start();
  // Fills the contents without showing BG; with no escort running it returns at once.
  Init();
  OnTap(this, Child(gameObject(), "BG/BT_Resign"), [this] { ClickResign(); });
  if (NDCCamp* camp = NDCCamp::Instance()) {
    camp->AddView(NDCCamp::kCampTransAbort, gameObject());
    camp->AddView(NDCCamp::kCampTransRobFinished, gameObject());
  }
}

void WinCampTransportation::OnDestroy() {
  if (NDCCamp* camp = NDCCamp::Instance()) camp->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

bool WinCampTransportation::shown() const {
  engine::SceneObject* bg = Child(gameObject(), "BG");
  return bg && bg->activeSelf();
}

void WinCampTransportation::ControlCampTransportation(bool show) {
  Show(Child(gameObject(), "BG"), show);
  // Contents are refilled on every show, so data that changed while the panel was hidden is picked
  // up.
  if (show) Init();
}

void WinCampTransportation::CheckCampTransportation() {
  Model::User* me = Model::User::Me.get();
  const auto* transport = Transport();
  // This call can show the panel but does not hide it: when a condition fails, BG keeps its
  // current state.
  if (me && me->m_CampData && me->m_CampData->Campid >= 1 && transport && transport->TransId > 0)
    ControlCampTransportation(true);
}

void WinCampTransportation::Init() {
  const auto* transport = Transport();
  // With no escort the earlier texts and destinationPos stay as they were.
  if (!transport || transport->TransId == 0) return;
  // The lookup runs from escort task to commit NPC to city, and each missing link passes null on.
  // The fallbacks are an empty city name, city id 0 and an empty destinationPos, which ClickGo
  // tests.
  auto task = Config::CampEscortTaskData::GetCampEscortTaskData(transport->TransId);
  auto npc = task ? Config::NPCData::GetNPCData(task->commit_npcId) : nullptr;
  auto city = npc ? Config::CityData::GetCityData(npc->npc_city) : nullptr;
  gotoCityID = npc ? npc->npc_city : 0;
  destinationPos.clear();
  if (npc) destinationPos.assign(npc->npc_position.begin(), npc->npc_position.end());
  SetLabel(Child(gameObject(), "BG/DestinationText"),
          Qz::Format(TextOfId(kDestinationText), city ? TextOfId(city->city_name) : std::string()));
  // Must follow the SetLabel above: the underline is cloned from this label and measured against
  // its current text.
  CreateLink([this] { ClickGo(); });
  const auto constants = Config::CampEscortConstantData::GetCampEscortConstantData();
  const int32_t robbed = transport->BeRobedCount;
  std::string prompt = TextOfId(kPromptText);
  ReplaceAll(prompt, "[0]", Qz::Format(TextOfId(kRobbedText), robbed));
  ReplaceAll(prompt, "[1]", std::to_string(constants ? constants->loot_num : 0));
  std::string lost = TextOfId(kNotRobbedText);
  if (robbed > 0) {
    // Guard: a rate list shorter than the robberies would be read past its
    // end; its last entry stands in (an empty list reads 0).
    int32_t rate = 0;
    if (constants && !constants->rob_lost_rate.empty()) {
      // Robberies count from 1 and rows from 0. Five robberies are capped to 3 and give row 2; if
      // the list holds just two entries, row 1 is used.
      const size_t row = std::min<size_t>(static_cast<size_t>(std::min(robbed, kRateRows)) - 1,
                                          constants->rob_lost_rate.size() - 1);
      rate = constants->rob_lost_rate[row];
    }
    // Integer division drops the remainder, so a rate of 1250 is shown as 12.
    lost = Localization::StrFormat(kLostText, rate / 100);
  }
  ReplaceAll(prompt, "[2]", lost);
  SetLabel(Child(gameObject(), "BG/PromptText"), prompt);
  engine::SceneObject* group = Child(gameObject(), "BG/StartLv/StarLvGroup");
  engine::SceneObject* item = Child(gameObject(), "BG/StartLv/StarItem");
  if (!group || !item) return;
  // Going backward keeps the remaining indexes valid while children are removed. The template sits
  // beside the group, not in it, and so survives.
  for (size_t i = group->childCount(); i-- > 0;) engine::DestroyImmediate(group->GetChild(i));
  const int32_t stars = WinCampMateriel::ShownStars(transport->Star);
  for (int32_t i = 0; i < stars; ++i) {
    engine::SceneObject* star = engine::Instantiate(item, group);
    star->SetName(std::to_string(i));
    star->SetLocalPosition({0, 0, 0});
    star->SetLocalRotation(engine::Quaternion::identity());
    star->SetLocalScale({1, 1, 1});
    // The clone comes from a hidden template and has to be switched on.
    star->SetActive(true);
  }
}

std::string WinCampTransportation::UnderlineText(const std::string& unit, float width, float unitWidth) {
  // Guards: a zero width would divide by zero and draws no underline; a
  // width near zero would ask for millions of copies, so the count stops
  // at 200.
  if (unitWidth <= 0 || width <= 0) return std::string();
  // For example, width 100 and unit width 8 give 12.5, which rounds to the even 12; with the
  // leading unit the text holds 13 units.
  const double ratio = std::min(static_cast<double>(width) / unitWidth, 200.0);
  // nearbyint follows the thread's current rounding mode, so it is set for this one call and then
  // restored for other code.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const auto n = static_cast<int>(std::nearbyint(ratio));
  std::fesetround(saved);
  std::string text = unit;
  for (int i = 0; i < n; ++i) text += unit;
  return text;
}

void WinCampTransportation::CreateLink(std::function<void()> action) {
  engine::SceneObject* link = Child(gameObject(), "BG/DestinationText");
  engine::Text* label = TextOf(link);
  if (!label) return;
  // The old underline must go before the label is cloned, or the clone would carry a copy of it.
  for (size_t i = link->childCount(); i-- > 0;) engine::DestroyImmediate(link->GetChild(i));
  engine::SceneObject* line = engine::Instantiate(link, link, false);
  line->SetName("Underline");
  line->SetLocalPosition({0, 0, 0});
  line->SetLocalRotation(engine::Quaternion::identity());
  line->SetLocalScale({1, 1, 1});
  // After the first fill the label has a button, which the clone copies.
  if (auto* button = line->GetComponent<engine::Button>()) engine::DestroyImmediate(button);
  if (auto* rect = line->GetComponent<engine::RectTransform>()) {
    // Anchors at opposite corners with no size delta stretch the line over the label's whole
    // rectangle.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
  }
  if (engine::Text* under = TextOf(line)) {
    const std::string unit = TextOfId(kUnderlineUnit);
    // A single unit is set first so that preferredWidth measures one unit; the repeated text then
    // replaces it.
    under->SetText(unit);
    under->SetText(UnderlineText(unit, label->preferredWidth(), under->preferredWidth()));
  }
  // The link is the label's own button, so a tap on the underline (which
  // holds no button) reaches it; one listener only, however often the panel
  // refills.
  engine::Button* button = link->GetComponent<engine::Button>();
  if (!button) button = link->AddComponent<engine::Button>();
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(engine::Delegate<void()>(engine::Ref<WinCampTransportation>(this), std::move(action)));
}

void WinCampTransportation::ClickGo() {
  // Guard: a task without its commit NPC has no place to walk to.
  if (destinationPos.size() < 3) return;
  const engine::Vector3 pos{destinationPos[0], destinationPos[1], destinationPos[2]};
  // The walk ends later, so the callback checks that the panel is still there before using it.
  const engine::Ref<WinCampTransportation> self(this);
  MapPath::CreatePath(pos, [self] {
    if (WinCampTransportation* panel = self.get()) panel->OpenPlane();
  })->SetStopDis(0.5f).Go();
}

void WinCampTransportation::OpenPlane() {
  if (WindowManager* windows = WindowManager::Instance().get())
    windows->CreateWindow(BundlePath::camp_ui, MainWinFile::CampMateriel, "WinCampMateriel")
        ->SetParam(std::any(std::vector<std::any>{std::any(int32_t{2})}))
        .SetShowCoverBack(false)
        .Open();
}

void WinCampTransportation::ClickResign() {
  if (NDCCamp* camp = NDCCamp::Instance()) camp->SendCampTransAbort();
}

void WinCampTransportation::CampTransAbort() {
  if (MainWin* home = Home()) home->gameObject()->BroadcastMessage(WinTask::kShowCampTransPanel, false);
  ControlCampTransportation(false);
}

void WinCampTransportation::CampTransRobFinished(std::any message) {
  const auto* result = engine::ParamCast<std::shared_ptr<Pb::Camp_TransRobFinish>>(&message);
  if (!result || !*result) return;
  const Pb::Camp_TransRobFinish& r = **result;
  if (r.isacter()) return Tip(r.iswin() ? kRobberWon : kRobberLost, kTipSeconds);
  if (r.iswin()) return Tip(kHeld, kTipSeconds);
  // A robber no longer on the map leaves the name empty.
  Player* robber = CharacterManager::Exists() ? CharacterManager::Singleton().GetPlayer(r.leaderid()) : nullptr;
  const auto constants = Config::CampEscortConstantData::GetCampEscortConstantData();
  Tip(Localization::StrFormat(kRobbed, robber ? Inert(robber->nickName) : std::string(), r.data().berobedcount(),
                              constants ? constants->loot_num : 0),
      kTipSeconds);
  Init();
}

namespace CampTransportationPanel {

void Register() {
  engine::ComponentRegistry::Register<WinCampTransportation>(WinCampTransportation::kClassName);
}

}  // namespace CampTransportationPanel
