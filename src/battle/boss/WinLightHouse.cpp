/*
 * Runs the light house screen: a scrolling tower of floors on the left, the chosen floor's
 * enemies, rewards and first passer on the right. The page answer sets the current floor, builds
 * the tower once and starts the routines that place and clamp the scroll. Clicking a floor refills
 * the right side and asks for that floor's first passer. A challenge hides the window;
 * HomeLightHouseResult, a separate component, hears the battle's end, shows the window again and
 * passes a result with data to RiseTower. Vector position ties the tower together: towerAll[i] is
 * the slot of floor i + 1.
 */
#include "battle/boss/WinLightHouse.h"

#include <algorithm>

#include "boot/sdk/SDKInterface.h"
#include "net/Messenger.h"
#include "world/MapGuideEvents.h"

#include "protocol/common/NDCBag.h"
#include "model/User.h"
#include "protocol/lighthouse/NDCLightHouse.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "qz/Logger.h"
#include "tables/BossTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "qz/Format.h"
#include "tables/BattleTables.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"

namespace {
}

// --- The tower ---

int32_t LightHouseTower::BodyCount(int32_t c, int32_t floors) {
  // The count of middle segments, two floors each, between foot and head. For c = 9, half is 5 and
  // k is 4: with the two slots each of foot and head that makes 12 slots. For c = 1 or 2, half - 1
  // is 0 and is raised to 1. AtTop takes one off, and the result never goes below 0.
  if (floors < 5) return 4;
  const int32_t half = (c + 1) / 2;
  int32_t k = half - 1 == 0 ? 1 : half - 1;
  if (AtTop(c, floors)) --k;
  return k < 0 ? 0 : k;
}

void LightHouseTower::Build(int32_t c, int32_t floorCount) {
  // Only the first call counts; after that bodyCount changes through Rise alone, so it stays in
  // step with the segments on screen.
  if (built) return;
  floors = floorCount;
  bodyCount = BodyCount(c, floors);
  built = true;
}

// Adds at most one segment per call and returns true when the caller has to create its node. Going
// from c = 4 to 5 raises BodyCount from 1 to 2 unless AtTop holds, while 5 to 6 leaves it at 2.
bool LightHouseTower::Rise(int32_t c) {
  if (!built || floors < 5) return false;
  if (BodyCount(c, floors) <= bodyCount) return false;
  ++bodyCount;
  return true;
}

std::vector<LightHouseTower::Slot> LightHouseTower::Slots(int32_t c, bool allPassed) const {
  std::vector<Slot> out;
  const int32_t count = SlotCount();
  out.reserve(static_cast<size_t>(count));
  for (int32_t f = 1; f <= count; ++f) {
    Slot slot;
    slot.floor = f;
    // A slot past the last floor reads no row and stays hidden.
    slot.shown = f <= floors;
    slot.locked = f > c;
    // The current floor itself turns grey only once everything is passed; until then it is neither
    // locked nor grey.
    slot.grey = f < c || (f == c && allPassed);
    out.push_back(slot);
  }
  return out;
}

// The order of the tests matters: with every floor passed, the shown floor no longer plays a part,
// and even the current one gets the same set as a floor already behind the player.
LightHouseTower::Buttons LightHouseTower::ButtonsFor(int32_t shown, int32_t current, bool allPassed) {
  if (allPassed) return {true, true, false};
  if (shown == current) return {false, false, true};
  if (shown < current) return {true, true, false};
  return {false, true, false};
}

std::vector<int32_t> LightHouseTower::RewardParam(const std::vector<int32_t>& row) {
  // A row of kind 4 needs all seven values, because indexes 4 to 6 are read. {4, 101, 1, 0, 7, 8,
  // 9} gives {101, 7, 8, 9}; the same row cut to six values falls through and gives {101}. A row
  // with fewer than two values gives {0}.
  if (!row.empty() && row[0] == 4 && row.size() >= 7) return {row[1], row[4], row[5], row[6]};
  return {row.size() > 1 ? row[1] : 0};
}

// --- The window ---

namespace {
constexpr const char* kSlotLower = "Num_Item_D";
constexpr const char* kSlotUpper = "Num_Item_U";
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// An id without a translation is shown as it is, so a label is not left blank by a missing text.
std::string HouseText(const char* id) { return Localization::GetString(id).value_or(id); }

engine::Image* ImageOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

template <class T, class F>
UIPointerCallback HouseCall(T* owner, F action) {
  // The callback holds a Ref instead of the bare pointer and looks the owner up at each click, so
  // a click that arrives after the owner is gone does nothing.
  const engine::Ref<T> self(owner);
  return UIPointerCallback(self, [self, action](engine::PointerEventData&) {
    if (T* live = self.get()) action(*live);
  });
}

void HouseClick(engine::SceneObject* node, UIPointerCallback callback, WinBase::UIType kind = WinBase::UIType::CommonButton) {
  if (node) WinBase::AddEventCallBack(node, engine::EventTriggerType::PointerClick, std::move(callback), kind);
}

int32_t Floors() { return static_cast<int32_t>(Config::LightHouseData::LightHouseConfigDic.Count()); }

std::string QualityBundle() {
  return MainWin::GetBundlePathName(static_cast<int>(BundlePath::prop_quality)).value_or("prop_quality");
}

// Loads a picture onto `image` when there is one to load (a cell whose row
// names no icon keeps its frame).
void HousePicture(WinBase* owner, const std::string& bundle, const std::string& asset, engine::Image* image, bool fill,
                  bool adjust) {
  if (image && !asset.empty()) owner->ChangeSpriteAsync(bundle, asset, image, fill, adjust);
}

engine::RectTransform* RectOf(engine::SceneObject* node) {
  return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void WinLightHouse::FindParts() {
  engine::SceneObject* root = gameObject();
  _root = engine::Ref<engine::SceneObject>(root);
  using templateparts::NodeRef;
  engine::SceneObject* tower = root->Find("Bg/Left/Tower");
  _towerView = engine::Ref<engine::SceneObject>(tower);
  content_Tower = NodeRef(tower, "Viewport/Content");
  _head = NodeRef(content_Tower.get(), "Head");
  _foot = NodeRef(content_Tower.get(), "Foot");
  // The body template sits beside Content, not in it, so it takes no place in the tower. The enemy
  // and award templates do sit inside their lists and must stay inactive, since DeletEnmey_Award
  // destroys each active child there.
  _bodyTemplate = NodeRef(tower, "Viewport/Body");
  engine::SceneObject* body = root->Find("Bg/Right/Body");
  content_enemy = NodeRef(body, "Enemy/Scroll View/Viewport/Content");
  _enemyTemplate = NodeRef(content_enemy.get(), "Item");
  content_award = NodeRef(body, "Award/Scroll View/Viewport/Content");
  _awardTemplate = NodeRef(content_award.get(), "Item");
  _pass = NodeRef(root, "Bg/Right/Pass");
  _challenge = NodeRef(body, "Chanllenge");
  _challengeNo = NodeRef(body, "Chanllenge_no");
  engine::SceneObject* bottom = root->Find("Bg/Right/Bottom");
  _infoName = NodeRef(bottom, "Name");
  _iconHead = NodeRef(bottom, "Head_icon");
  _noWay = NodeRef(bottom, "NoWay");
  _rankNum = NodeRef(bottom, "MyNum/Num");
  if (engine::SceneObject* head = _iconHead.get()) _playerIcon = engine::Ref<PlayerIcon>(head->AddComponent<PlayerIcon>());
  HouseClick(root->Find("Bg/Btn_back"), HouseCall(this, [](WinLightHouse& w) { w.OnClose(); }));
  HouseClick(bottom ? bottom->Find("MyNum/Rank") : nullptr, HouseCall(this, [](WinLightHouse& w) { w.OnRank(); }));
  HouseClick(body ? body->Find("Refresh") : nullptr, HouseCall(this, [](WinLightHouse& w) { w.GoRefresh(); }));
  HouseClick(_challenge.get(), HouseCall(this, [](WinLightHouse& w) { w.GoChanllenge(); }));
  HouseClick(_iconHead.get(), HouseCall(this, [](WinLightHouse& w) { w.OnHead(); }));
}

void WinLightHouse::Start() {
  MainWin::Start();
  FindParts();
  // Both handlers and both view registrations come before the request, so the answer has a
  // receiver whenever it arrives.
  Receive(NDCLightHouse::kGetLightHousePageInfo_Resp, &WinLightHouse::GetLightHousePageInfo_Resp);
  Receive(NDCLightHouse::kGetLightHouseFirstPassInfo_Resp, &WinLightHouse::GetLightHouseFirstPassInfo_Resp);
  if (NDCLightHouse* controller = NDCLightHouse::Instance()) {
    controller->AddView(NDCLightHouse::kGetLightHousePageInfo_Resp, gameObject());
    controller->AddView(NDCLightHouse::kGetLightHouseFirstPassInfo_Resp, gameObject());
    controller->GetLightHousePageData_Req();
  }
  // The first visit's guide, not while the game is under publication review.
  if (const Model::User* me = Model::User::Me.get(); me && !SDKInterface::banShuReview) {
    const auto& done = me->CompleteGuidesList;
    if (std::find(done.begin(), done.end(), kFirstVisitGuide) == done.end())
      Messenger::Broadcast(MapGuideEvents::kStartGuide, int32_t{kFirstVisitGuide});
  }
}

// Stops the two endless loops, which have no exit of their own. The placement routine is not among
// them; OnDestroy stops that one as well.
void WinLightHouse::StopRoutines() {
  _clamp.Stop();
  _tip.Stop();
}

void WinLightHouse::OnDestroy() {
  StopRoutines();
  _placement.Stop();
  if (NDCLightHouse* controller = NDCLightHouse::Instance()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinLightHouse::OnClose() {
  StopRoutines();
  Close();
}

// Takes a copy of the data, so the window does not depend on the answer staying alive. A null
// pointer means nobody has passed the floor, and a rank of -1 means the player is not ranked.
void WinLightHouse::ShowFirstPasser(const Pb::LightHouseFirstPassData* data, int32_t rank) {
  firstPass = data ? std::make_shared<Pb::LightHouseFirstPassData>(*data) : nullptr;
  curMyRank = rank;
  SetFirstKill_Rank();
}

void WinLightHouse::SetFirstKill_Rank() {
  // "NoWay" shows while nobody passed the shown floor.
  const bool noWay = !firstPass;
  templateparts::Show(_iconHead.get(), !noWay);
  templateparts::Show(_infoName.get(), !noWay);
  templateparts::Show(_noWay.get(), noWay);
  if (firstPass) {
    if (PlayerIcon* icon = _playerIcon.get())
      icon->SetPlayer(firstPass->headframe(), firstPass->headimage(), firstPass->level(), 0);
    if (engine::SceneObject* head = _iconHead.get()) head->SetName(std::to_string(firstPass->userid()));
    // Player names are free text; escaping keeps markup characters in a name from being read as
    // rich text tags.
    templateparts::SetLabel(_infoName.get(), engine::RichText::Escape(firstPass->username()));
  }
  templateparts::SetLabel(_rankNum.get(), curMyRank == -1 ? HouseText(kNotRankedText) : std::to_string(curMyRank));
}

void WinLightHouse::GetLightHousePageInfo_Resp(std::shared_ptr<Pb::GetLightHousePageData_Resp> answer) {
  if (!answer) return;
  const auto& me = Model::User::Me;
  currentLayer = answer->layer();
  // The user data holds the last floor passed, the answer the floor to play next, so normally they
  // differ by one. They meet only at the end: with 40 floors, 39 passed gives 39 against 40, and
  // 40 passed gives 40 against 40.
  isPassedAll = me && me->m_LightHouseUserData && me->m_LightHouseUserData->layer() == answer->layer();
  curPageNum = currentLayer;
  ShowFirstPasser(answer->has_data() ? &answer->data() : nullptr, answer->rankindex());
  // Guard: a second page answer would list the floor's enemies again beside
  // the first set (two bosses for one floor); it replaces them instead.
  DeletEnmey_Award();
  SetEnmey_Award(curPageNum);
  // The tower has to be built before the placement starts, because SetCurTower gives up at once on
  // a tower that is not built.
  SetTower(curPageNum, isPassedAll);
  StartPlacement(false);
  SetChanllengeBtnState(curPageNum, isPassedAll);
}

// Answers the request made by GoSelectTower. Only the passer is replaced; the player's own rank
// stays as the page answer or the last battle left it.
void WinLightHouse::GetLightHouseFirstPassInfo_Resp(std::shared_ptr<Pb::GetLightHouseFirstPassInfo_Resp> answer) {
  if (!answer) return;
  firstPass = answer->has_data() ? std::make_shared<Pb::LightHouseFirstPassData>(answer->data()) : nullptr;
  SetFirstKill_Rank();
}

// Lower slot first: towerAll runs from the bottom floor upwards, and the floor numbers are taken
// from that order.
void WinLightHouse::AddBodySlots(engine::SceneObject* segment, std::vector<engine::Ref<engine::SceneObject>>& into) {
  into.push_back(templateparts::NodeRef(segment, kSlotLower));
  into.push_back(templateparts::NodeRef(segment, kSlotUpper));
}

void WinLightHouse::SetTower(int32_t c, bool allPassed) {
  // Later page answers leave the standing tower alone; from here on it grows through RiseTower.
  if (tower.built) return;
  tower.Build(c, Floors());
  towerAll.clear();
  engine::SceneObject* content = content_Tower.get();
  engine::SceneObject* prefab = _bodyTemplate.get();
  if (tower.floors < 5 || !content || !prefab) {
    // A small tower has no middle segments: the foot holds floors 1 and 2, the head 3 and 4. The
    // same layout serves when the content or the template node is not found.
    AddBodySlots(_foot.get(), towerAll);
    AddBodySlots(_head.get(), towerAll);
  } else {
    std::vector<engine::SceneObject*> bodies;
    for (int32_t i = 0; i < tower.bodyCount; ++i) {
      engine::SceneObject* body = engine::Instantiate(prefab, content, false);
      body->SetActive(true);
      bodies.push_back(body);
    }
    // New bodies are appended behind the foot, so the foot is moved back to the end, the bottom of
    // the tower.
    if (engine::SceneObject* foot = _foot.get()) foot->SetAsLastSibling();
    AddBodySlots(_foot.get(), towerAll);
    // The body created last stands directly above the foot and so holds the lowest middle floors,
    // hence the reverse walk. With four bodies the foot has floors 1 and 2, the bodies 3 to 10 and
    // the head 11 and 12.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) AddBodySlots(*it, towerAll);
    AddBodySlots(_head.get(), towerAll);
  }
  InitTowerData(c, allPassed);
}

// Fills each slot from its floor's config row. It runs again after every battle that RiseTower
// handles, when a slot may stand for another floor than before, so name, lock, colour and click
// are all set anew.
void WinLightHouse::InitTowerData(int32_t c, bool allPassed) {
  slots = tower.Slots(c, allPassed);
  for (size_t i = 0; i < towerAll.size(); ++i) {
    engine::SceneObject* slot = towerAll[i].get();
    if (!slot) continue;
    const int32_t f = static_cast<int32_t>(i) + 1;
    // A slot past the last floor (an odd floor count) reads no row.
    const auto row = Config::LightHouseData::GetItemByLayer(f);
    if (!row || f > tower.floors) {
      slot->SetActive(false);
      continue;
    }
    templateparts::SetLabel(slot->Find("Text"), Localization::StrFormat(kFloorText, f));
    engine::Image* image = ImageOf(slot->Find("Image"));
    const int32_t bossId = !row->boss_info.empty() && !row->boss_info[0].empty() ? row->boss_info[0][0] : 0;
    if (const auto boss = Config::MonsterData::GetMonsterData(bossId); boss && image) {
      // The map picture's name is the monster's icon name with its first two characters replaced
      // by 14: an icon "120035" gives "140035". An icon of two characters or fewer gives just
      // "14".
      const std::string asset = "14" + (boss->prop_icon.size() > 2 ? boss->prop_icon.substr(2) : std::string());
      HousePicture(this, "petillustrationinmap_icon", asset, image, false, false);
    }
    slot->SetActive(true);
    slot->SetName(std::to_string(f));
    if (engine::SceneObject* pic = slot->Find("Pic")) {
      // Values other than 0, 1 and 2 leave the picture node as it was.
      if (row->isCheckpoint == 0 || row->isCheckpoint == 1) {
        pic->SetActive(false);
      } else if (row->isCheckpoint == 2) {
        pic->SetActive(true);
        HousePicture(this, kBundle, "dengta_jinbi", ImageOf(pic), false, false);
      }
    }
    // Without this, each refill would add another callback and one click would select the floor
    // several times.
    RemoveAllEventCallBack(slot);
    const engine::Ref<engine::SceneObject> clicked(slot);
    const engine::Ref<WinLightHouse> self(this);
    AddEventCallBack(slot, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self, clicked](engine::PointerEventData&) {
                       WinLightHouse* window = self.get();
                       engine::SceneObject* node = clicked.get();
                       if (!window || !node) return;
                       int32_t floor = 0;
                       // The floor is read back from the node's name, set above. A name with
                       // anything but digits is ignored, and the limit of 1000000 stops the number
                       // long before it could overflow.
                       for (char ch : node->name()) {
                         if (ch < '0' || ch > '9') return;
                         floor = floor * 10 + (ch - '0');
                         if (floor > 1000000) return;
                       }
                       window->GoSelectTower(floor);
                     }),
                     WinBase::UIType::CommonButton);
    const bool grey = f < c || (f == c && allPassed);
    templateparts::Show(slot->Find("Lock"), f > c);
    // White is set explicitly because a refilled slot keeps the colour of its previous state.
    if (image) image->SetColor(grey ? kGrey : engine::Color::white());
  }
}

// Moves the selection mark. The old slot is switched off first, so clicking the same floor again
// leaves it on. A floor without a slot, such as 0, clears the mark and leaves nothing selected.
void WinLightHouse::SetEffectClick(int32_t floor) {
  templateparts::Show(curTowerClick ? curTowerClick->Find("LightHouse") : nullptr, false);
  const size_t index = static_cast<size_t>(floor - 1);
  engine::SceneObject* slot = floor >= 1 && index < towerAll.size() ? towerAll[index].get() : nullptr;
  templateparts::Show(slot ? slot->Find("LightHouse") : nullptr, true);
  curTowerClick = engine::Ref<engine::SceneObject>(slot);
}

void WinLightHouse::SetChanllengeBtnState(int32_t shown, bool allPassed) {
  buttons = LightHouseTower::ButtonsFor(shown, currentLayer, allPassed);
  templateparts::Show(_pass.get(), buttons.pass);
  templateparts::Show(_challengeNo.get(), buttons.challengeDisabled);
  templateparts::Show(_challenge.get(), buttons.challenge);
}

// Shows any clicked floor, even one above the current floor; such a floor only adds a tip and
// cannot be challenged. The old cells go before the new ones are made, as SetEnmey_Award only adds
// enemies.
void WinLightHouse::GoSelectTower(int32_t floor) {
  curPageNum = floor;
  if (currentLayer < floor) templateparts::Tip(HouseText(kAboveTip));
  DeletEnmey_Award();
  SetEnmey_Award(floor);
  SetEffectClick(floor);
  if (NDCLightHouse* controller = NDCLightHouse::Instance()) controller->GetLightHouseFirstPassInfo_Req(floor);
  const auto& me = Model::User::Me;
  SetChanllengeBtnState(floor, me && me->m_LightHouseUserData && me->m_LightHouseUserData->layer() == currentLayer);
}

void WinLightHouse::SetEnmey_Award(int32_t floor) {
  const auto row = Config::LightHouseData::GetItemByLayer(floor);
  if (!row) return;
  auto enemy = [&](int32_t id, bool boss) {
    engine::SceneObject* prefab = _enemyTemplate.get();
    if (!prefab || !content_enemy) return;
    engine::SceneObject* cell = engine::Instantiate(prefab, content_enemy.get(), false);
    cell->SetActive(true);
    // InitCell has to run before the cell's Start, which reads the id and the boss flag to draw
    // the cell.
    cell->AddComponent<LightHouseItem>()->InitCell(id, boss);
  };
  if (!row->boss_info.empty() && !row->boss_info[0].empty()) enemy(row->boss_info[0][0], true);
  for (const auto& monster : row->monster_info)
    if (!monster.empty()) enemy(monster[0], false);
  CreateAwardItem(row->reward_id);
}

void WinLightHouse::CreateAwardItem(int32_t rewardId) {
  // Removes the cells of an earlier call, if they are still tracked. After DeletEnmey_Award the
  // list is already empty and this does nothing.
  for (auto& [cell, row] : rewardDic)
    if (engine::SceneObject* live = cell.get()) engine::Destroy(live);
  rewardDic.clear();
  const auto reward = Config::Game_Reward::GetGameReward(rewardId);
  engine::SceneObject* prefab = _awardTemplate.get();
  if (!reward || !prefab || !content_award) return;
  for (const auto& values : reward->props_id) {
    // values[1] is the prop id and values[2] the amount, so shorter rows cannot make a cell.
    if (values.size() < 3) continue;
    engine::SceneObject* cell = engine::Instantiate(prefab, content_award.get(), false);
    cell->SetActive(true);
    cell->SetName(std::to_string(values[1]));
    templateparts::SetLabel(cell->Find("Bg/Num"), std::to_string(values[2]));
    if (const auto item = Config::PropData::GetItem(values[1])) {
      HousePicture(this, "prop_icon", item->prop_icon, ImageOf(cell->Find("Bg/Icon")), false, false);
      HousePicture(this, QualityBundle(), Qz::Format("p_{0}_s", item->prop_quality), ImageOf(cell->Find("Bg")), false,
                        false);
    }
    // Keeps the whole config row beside its cell; OnReward finds it by node and builds the next
    // window's argument from it.
    rewardDic.emplace_back(engine::Ref<engine::SceneObject>(cell), std::vector<int32_t>(values.begin(), values.end()));
    const engine::Ref<engine::SceneObject> clicked(cell);
    const engine::Ref<WinLightHouse> self(this);
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self, clicked](engine::PointerEventData&) {
                       if (WinLightHouse* window = self.get()) window->OnReward(clicked.get());
                     }),
                     WinBase::UIType::CommonButton);
  }
}

void WinLightHouse::OnReward(engine::SceneObject* cell) {
  for (const auto& [node, row] : rewardDic) {
    // The null test matters because a Ref to a destroyed cell may also yield null and would then
    // match a null click target.
    if (node.get() != cell || !cell) continue;
    if (auto windows = WindowManager::Instance())
      if (auto info = windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")) {
        info->SetParam(std::any(LightHouseTower::RewardParam(row)));
        info->SetShowCoverBack(true);
        info->Open();
      }
    return;
  }
}

void WinLightHouse::DeletEnmey_Award() {
  // Walks backwards so that removing a child cannot shift those still to be visited. Inactive
  // children are the templates and must survive, or no further cells could be made.
  for (engine::SceneObject* list : {content_enemy.get(), content_award.get()})
    for (int i = list ? list->childCount() - 1 : -1; i >= 0; --i)
      if (engine::SceneObject* child = list->GetChild(i); child->activeSelf()) engine::Destroy(child);
  rewardDic.clear();
}

void WinLightHouse::OnRank() {
  if (auto windows = WindowManager::Instance())
    if (auto info = windows->CreateWindow(BundlePath::rank_ui, MainWinFile::Rank, "WinRank")) {
      info->SetParam(std::any(int32_t{8}));
      info->SetShowCoverBack(false);
      info->Open();
    }
}

// The Refresh button opens the pet window; it does not reload this one.
void WinLightHouse::GoRefresh() {
  if (auto windows = WindowManager::Instance())
    if (auto info = windows->CreateWindow(BundlePath::pet_ui, MainWinFile::pet, "WinPet")) {
      info->SetFullScreen(true).SetShowCoverBack(true);
      info->Open();
    }
}

void WinLightHouse::GoChanllenge() {
  // The window is switched on again by HomeLightHouseResult when the battle's finish message
  // arrives.
  if (NDCLightHouse* controller = NDCLightHouse::Instance()) controller->StartChallengeLightHouse();
  // It stays open, hidden, while the battle runs.
  gameObject()->SetActive(false);
}

void WinLightHouse::OnHead() {
  engine::SceneObject* head = _iconHead.get();
  if (!head || !firstPass) return;
  const int64_t id = firstPass->userid();
  // A negative user id has no player panel, so the click ends in a tip.
  if (id < 0) return templateparts::Tip(HouseText(kNoPlayerPanelTip), 2);
  if (auto windows = WindowManager::Instance())
    if (auto info = windows->CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserSocialInfor, "WinSocialPanel")) {
      info->SetParam(std::any(id));
      info->SetShowCoverBack(false);
      info->Open();
    }
}

void WinLightHouse::StartPlacement(bool afterRise) {
  // An earlier placement may still be waiting for its frame; stopping it keeps two from moving the
  // content. The floor and the top flag are computed now, so later changes to the members do not
  // reach a routine already started.
  _placement.Stop();
  // The placement, the scroll clamp and the tip run on Main: they outlive
  // the window hidden during a challenge, and the window stops them when it
  // goes.
  _placement = WindowManager::StartOnMain(
      SetCurTower(LightHouseTower::AtTop(currentLayer, tower.floors), curPageNum, afterRise));
}

// Scrolls the tower to floor c, marks it and, below the top, starts the clamp and tip loops around
// the new position.
engine::Routine WinLightHouse::SetCurTower(bool top, int32_t c, bool afterRise) {
  if (!tower.built) co_return;
  // Lets the frame in which segments were added finish before the content's position is read.
  co_await engine::NextFrame{};
  engine::RectTransform* content = RectOf(content_Tower.get());
  if (!content) co_return;
  float y = content->anchoredPosition().y;
  // Floors 1 to 3, and towers under five floors, need no scrolling. The present position is saved
  // all the same, because the next rise counts from it.
  if (tower.floors < 5 || c <= 3) {
    vecContent = content->anchoredPosition();
    _clamp.Stop();
  } else {
    engine::RectTransform* foot = RectOf(_foot.get());
    const int32_t h = LightHouseTower::FloorHeight(foot ? foot->sizeDelta().y : 0);
    float x = content->anchoredPosition().x;
    if (afterRise) {
      // After a win the tower moves down one floor from the saved position, not from the present
      // one, which the player may have scrolled. Without a rise the shift is counted from floor 3:
      // c = 10 with h = 200 moves the content down by 7 * 200 = 1400.
      y = vecContent.y - static_cast<float>(h);
      x = vecContent.x;
    } else {
      y = content->anchoredPosition().y - static_cast<float>((c - 3) * h);
    }
    content->SetAnchoredPosition({x, y});
    vecContent = {x, y};
    // At the top the routine ends here without starting a new clamp or tip loop.
    if (top) {
      SetEffectClick(c);
      co_return;
    }
    _clamp.Stop();
  }
  _clamp = WindowManager::StartOnMain(CreatScrollView(y));
  _tip.Stop();
  _tip = WindowManager::StartOnMain(CreatTip());
  SetEffectClick(c);
}

// Endless loop that keeps the player from scrolling far above the current floor. It acts only if
// the view was moving in the previous pass, so a resting tower is left alone. isShowTip is its
// signal to CreatTip.
engine::Routine WinLightHouse::CreatScrollView(float targetY) {
  bool moving = false;
  for (;;) {
    engine::RectTransform* content = RectOf(content_Tower.get());
    auto* view = _towerView ? _towerView->GetComponent<engine::ScrollRect>() : nullptr;
    if (moving && content) {
      const engine::Vector2 at = content->anchoredPosition();
      // Scrolled towards the floors above the current one: pulled back.
      if (at.y < targetY) {
        // Covers 70 percent of the remaining distance per frame, which gives a soft pull: with a
        // target of -1400, a position of -1500 becomes -1430, then -1409.
        content->SetAnchoredPosition({at.x, at.y + (targetY - at.y) * 0.7f});
        isShowTip = true;
      } else {
        isShowTip = false;
      }
    }
    moving = view && view->velocity().y != 0;
    co_await engine::NextFrame{};
  }
}

// Turns the clamp's signal into a tip. The flag can be raised on many frames in a row, so the
// three second pause after each one keeps the tips from piling up.
engine::Routine WinLightHouse::CreatTip() {
  static const engine::WaitForSeconds pause{3.0f};
  for (;;) {
    if (isShowTip) {
      auto* view = _towerView ? _towerView->GetComponent<engine::ScrollRect>() : nullptr;
      if (view && view->velocity().y != 0) templateparts::Tip(HouseText(kAboveTip));
      co_await pause;
      isShowTip = false;
    }
    co_await engine::NextFrame{};
  }
}

// May return null, at the least when there is no window manager, so callers have to check.
WinLightHouse* WinLightHouse::Open() {
  auto windows = WindowManager::Instance();
  return windows ? windows->GetWindow<WinLightHouse>() : nullptr;
}

// Applies a won battle to the window. The caller must have checked that the message has data. The
// members are set first, since the drawing calls below read them.
void WinLightHouse::RiseTower(const Pb::OnLIghtHouseBattleFinish& finish) {
  if (auto& me = Model::User::Me) me->m_LightHouseUserData = finish.data();
  const int32_t layers = Floors();
  // The message names the floor just passed. With 40 floors, passing 39 makes 40 current; passing
  // 40 gives 41, which marks everything as passed and is set back to 40, the last floor with a
  // row.
  currentLayer = finish.data().layer() + 1;
  isPassedAll = currentLayer > layers;
  if (isPassedAll) currentLayer = layers;
  firstPass = finish.has_nextfirstpass() ? std::make_shared<Pb::LightHouseFirstPassData>(finish.nextfirstpass()) : nullptr;
  curPageNum = currentLayer;
  curMyRank = finish.rankindex();
  if (tower.Rise(currentLayer)) {
    engine::SceneObject* prefab = _bodyTemplate.get();
    engine::SceneObject* content = content_Tower.get();
    engine::SceneObject* head = _head.get();
    if (prefab && content && head) {
      engine::SceneObject* body = engine::Instantiate(prefab, content, false);
      body->SetActive(true);
      // The new segment goes right under the head on screen and, below, just before the head's two
      // slots in towerAll. Both places must agree: when one body becomes two, the new one takes
      // floors 5 and 6 and the head moves from 5 and 6 to 7 and 8.
      body->SetSiblingIndex(head->GetSiblingIndex() + 1);
      std::vector<engine::Ref<engine::SceneObject>> added;
      AddBodySlots(body, added);
      const auto at = towerAll.size() >= 2 ? towerAll.end() - 2 : towerAll.end();
      towerAll.insert(at, added.begin(), added.end());
    }
  }
  // If the battle ends before the page answer has built the tower, there are no slots to fill and
  // nothing to scroll; the right side is updated all the same.
  if (tower.built) InitTowerData(curPageNum, isPassedAll);
  DeletEnmey_Award();
  SetEnmey_Award(curPageNum);
  SetFirstKill_Rank();
  SetChanllengeBtnState(curPageNum, isPassedAll);
  std::vector<std::pair<int32_t, int64_t>> rewards;
  for (const auto& entry : finish.getitems()) rewards.emplace_back(entry.key(), entry.value());
  if (NDCBag::Hooks::RewardManager_SetReward) NDCBag::Hooks::RewardManager_SetReward(rewards);
  if (tower.built) StartPlacement(true);
}

// --- The enemy cell ---

void LightHouseItem::InitCell(int32_t id, bool boss) {
  monsterId = id;
  isBoss = boss;
}

void LightHouseItem::Start() {
  WinBase::Start();
  engine::SceneObject* bg = gameObject()->Find("Bg");
  const auto monster = Config::MonsterData::GetMonsterData(monsterId);
  if (monster && bg) {
    HousePicture(this, "prop_icon", monster->prop_icon, ImageOf(bg->Find("Icon")), false, false);
    // The frame pictures count from one above the stage: stage 2 loads "p_3_s". The frame is drawn
    // on the background node itself, the icon on its child.
    HousePicture(this, QualityBundle(), Qz::Format("p_{0}_s", monster->pet_stage + 1), ImageOf(bg), false, false);
  }
  templateparts::Show(bg ? bg->Find("Boss") : nullptr, isBoss);
  HouseClick(gameObject(), HouseCall(this, [](LightHouseItem& cell) { cell.OnSelect(); }));
}

// Opens the item window for the prop whose id is the monster's icon name. An icon name with other
// characters than digits, or an id without an item row, makes the click do nothing.
void LightHouseItem::OnSelect() {
  const auto monster = Config::MonsterData::GetMonsterData(monsterId);
  if (!monster) return;
  int32_t propId = 0;
  for (char ch : monster->prop_icon) {
    // The limit is tested before multiplying: at most 100000000 * 10 + 9 is reached, which still
    // fits an int32_t.
    if (ch < '0' || ch > '9' || propId > 100000000) return;
    propId = propId * 10 + (ch - '0');
  }
  const auto item = Config::PropData::GetItem(propId);
  if (!item) return;
  if (auto windows = WindowManager::Instance())
    if (auto info = windows->CreateWindow(BundlePath::explore_ui, MainWinFile::RewardItemInfo, "CopyMonsterItemInfo")) {
      info->SetParam(std::any(item));
      info->Open();
    }
}

// The handler is registered in Awake, ahead of the view registration in Start, so it is in place
// once messages can reach this object.
void HomeLightHouseResult::Awake() {
  Receive(NDCLightHouse::kOnLIghtHouseBattleFinish, &HomeLightHouseResult::OnLIghtHouseBattleFinish);
}

void HomeLightHouseResult::Start() {
  if (NDCLightHouse* controller = NDCLightHouse::Instance())
    controller->AddView(NDCLightHouse::kOnLIghtHouseBattleFinish, gameObject());
}

// Takes back the registration made in Start, for this one message only.
void HomeLightHouseResult::OnDestroy() {
  if (NDCLightHouse* controller = NDCLightHouse::Instance())
    controller->RemoveView(NDCLightHouse::kOnLIghtHouseBattleFinish, gameObject());
}

void HomeLightHouseResult::OnLIghtHouseBattleFinish(std::shared_ptr<Pb::OnLIghtHouseBattleFinish> finish) {
  Qz::Logger::Log("收到灯塔战结束返回");
  WinLightHouse* window = WinLightHouse::Open();
  // Comes before the data check on purpose of order: a finish message without data must also bring
  // back the window that GoChanllenge hid, only with its contents unchanged.
  if (engine::SceneObject* object = window ? window->gameObject() : nullptr; object && !object->activeSelf())
    object->SetActive(true);
  if (!finish || !finish->has_data()) return;
  Qz::Logger::LogFormat("灯塔战胜利返回已通关层数:{0}", finish->data().layer());
  if (window) window->RiseTower(*finish);
}
