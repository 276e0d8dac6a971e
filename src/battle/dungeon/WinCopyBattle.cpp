/*
 * Turns wave notices into the monster rows, wave line and reward cells of the dungeon page, and
 * runs its exit and closing count-down. Awake finds the exit area and sets the message handlers;
 * Start finds the folding panel and subscribes to waves. Each wave notice passes through
 * MapNextWaveNotify and MapNextWaveData, which rebuild the group lists, then InitCopyBattle, which
 * draws them, and last StartGuide. The group lists are the shared state: drawing, row clicks and
 * the guide depend on their order. The exit button and the count-down both end in ExitCopyBattle,
 * which refuses while a battle runs.
 */
#include "battle/dungeon/WinCopyBattle.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "battle/dungeon/CopyMidGuide.h"
#include "battle/dungeon/DungeonHooks.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/Saturate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/dungeon/NDCGameCopy.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

engine::Ref<WinCopyBattle> current;

MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }

// A null root, a missing path or a missing component all give an empty handle, so lookups can be
// chained and tested only where they are used.
template <class T>
engine::Ref<T> ComponentAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* at = root ? root->Find(path) : nullptr;
  return engine::Ref<T>(at ? at->GetComponent<T>() : nullptr);
}

engine::Ref<engine::SceneObject> ObjectAt(engine::SceneObject* root, const char* path) {
  return engine::Ref<engine::SceneObject>(root ? root->Find(path) : nullptr);
}

// Only the height changes; the width is read back and kept.
void SetHeight(engine::RectTransform* rect, float height) {
  if (rect) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

// The text of a row: on the row itself, or on its child "Text".
engine::Text* RowText(engine::SceneObject* row) {
  if (!row) return nullptr;
  // A text on the row itself wins; the child is searched only when there is none.
  if (auto* text = row->GetComponent<engine::Text>()) return text;
  engine::SceneObject* child = row->Find("Text");
  return child ? child->GetComponent<engine::Text>() : nullptr;
}

int64_t ServerSeconds() { return engine::SaturateCast<int64_t>(Qz::Tools::ServerTime()); }

// The seconds left until the map closes at `endTime`, the current one
// counted; a closing time at either end of the range is held at its bound
// rather than wrapped, so the earliest one leaves at once.
int64_t SecondsLeft(int64_t endTime) { return engine::AddSat(engine::SubSat(endTime, ServerSeconds()), int64_t{1}); }

// Puts `spot` into the group of its kind, appending a group when none fits.
void AddToGroup(std::vector<WinCopyBattle::Group>& groups, const WinCopyBattle::Spot& spot) {
  // Groups are compared by their first spot alone, which is enough because a spot only joins a
  // group of its own kind.
  const int64_t kind = WinCopyBattle::KindOf(*spot);
  for (auto& group : groups)
    if (WinCopyBattle::KindOf(*group.front()) == kind) {
      group.push_back(spot);
      return;
    }
  // A group is created with its first spot inside, so no group is empty and front() is valid
  // wherever groups are read.
  groups.push_back({spot});
}

}  // namespace

WinCopyBattle* WinCopyBattle::Current() { return current.get(); }

int64_t WinCopyBattle::KindOf(const Config::CopyBattleData& spot) {
  // Bodies and NPC ids never meet: an NPC id is kept above every body.
  if (auto npc = Config::NPCData::GetNPCData(spot.unit_show)) return npc->npc_body;
  // Example: without an NPC row, unit_show 25 gives 1099511627776 + 25 = 1099511627801.
  return (int64_t{1} << 40) + spot.unit_show;
}

std::string WinCopyBattle::TwoDigits(int64_t value) {
  // The "00" format: at least two digits, the sign before them.
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Examples: 5 gives "05", -5 gives "-05" and 123 stays "123".
  if (digits.size() < 2) digits = "0" + digits;
  return value < 0 ? "-" + digits : digits;
}

void WinCopyBattle::OnInit(std::any param) { WinPlug::OnInit(std::move(param)); }

void WinCopyBattle::Awake() {
  WinPlug::Awake();
  // The handlers are set here, before Start adds this object to the controller as a view for the
  // same three messages.
  Receive(NDCGameCopy::kRecFb_Exit_Response, &WinCopyBattle::RecFb_Exit_Response);
  Receive(NDCGameCopy::kRecFb_Finished_Notify, &WinCopyBattle::RecFb_Finished_Notify);
  Receive(NDCGameCopy::kMapClosedNotify, &WinCopyBattle::MapClosedNotify);
  engine::SceneObject* root = gameObject();
  bg = ObjectAt(root, "bg");
  right_bg0 = ComponentAt<engine::RectTransform>(bg.get(), "right/bg0");
  engine::SceneObject* exitArea = right_bg0 ? right_bg0->gameObject() : nullptr;
  for (int i = 0; i < 3; ++i) star_items[i] = ObjectAt(exitArea, ("list/item" + std::to_string(i)).c_str());
  close_obj = ObjectAt(exitArea, "Exit");
  remain_time_text = ComponentAt<engine::Text>(exitArea, "RemainTime");
  // The count-down text stays hidden, and the exit area at its lower height, until
  // EndCopyBattleTime starts.
  if (remain_time_text) remain_time_text->gameObject()->SetActive(false);
  SetHeight(right_bg0.get(), kExitAreaHeight);
}

void WinCopyBattle::Start() {
  WinPlug::Start();
  // Set before the broadcast, so that a listener can already reach this page through Current().
  current = engine::Ref<WinCopyBattle>(this);
  Messenger::Broadcast(kCopyBattleStart);
  // The cost rows are built from this helper, so it must exist first. The header declares them
  // after it, so they are also destroyed before it.
  winPetParent = std::make_unique<WinPetParent>(parentWin.get());
  costRows_ = std::make_unique<PetCostRows>(*winPetParent);
  engine::SceneObject* root = gameObject();
  bg1 = ComponentAt<engine::RectTransform>(root, "bg/right/mask/bg1");
  engine::SceneObject* panel = bg1 ? bg1->gameObject() : nullptr;
  copybattlebg = ObjectAt(panel, "copybattlebg");
  engine::SceneObject* info = copybattlebg.get();
  copy_main_name_text = ComponentAt<engine::Text>(info, "tip0");
  condition_item_tip = ComponentAt<engine::Text>(info, "item");
  condition_item_list = ObjectAt(info, "scroll0/list");
  condition_item_clone = ObjectAt(condition_item_list.get(), "item");
  reward_tip_tran = ObjectAt(info, "tip1");
  reward_item_list = ObjectAt(info, "scroll1/list");
  reward_item_clone = ObjectAt(reward_item_list.get(), "item");
  // These cells are templates for the list rows and must not show as rows themselves.
  for (auto* clone : {condition_item_clone.get(), reward_item_clone.get()})
    if (clone) clone->SetActive(false);
  if (bg1) {
    // The position found in the layout is the open one. The folded one keeps its y and moves x to
    // 260, so the panel slides only sideways.
    bg1_start_pos = bg1->anchoredPosition();
    bg1_end_pos = {260, bg1_start_pos.y};
  }

  _listener.AddListener<std::shared_ptr<Pb::Map_NextWave_Notify>>(GlobalEvent_Type::副本_波次进度,
                                                                  {this, &WinCopyBattle::MapNextWaveNotify});

  engine::Ref<WinCopyBattle> self(this);
  if (engine::SceneObject* arrow = root->Find("bg/right/arrow_btn")) {
    AddEventCallBack(arrow, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self, arrow = engine::Ref<engine::SceneObject>(arrow)](engine::PointerEventData&) {
                       WinCopyBattle* page = self.get();
                       if (!page) return;
                       // The flag flips first and then picks both targets: open means
                       // bg1_start_pos and an arrow angle of 0, folded means bg1_end_pos and 180.
                       page->isShowCopyBattlePage = !page->isShowCopyBattlePage;
                       if (page->bg1)
                         engine::DOAnchorPos(page->bg1.get(),
                                             page->isShowCopyBattlePage ? page->bg1_start_pos : page->bg1_end_pos,
                                             kPanelSlideSeconds);
                       if (engine::SceneObject* a = arrow.get()) {
                         engine::Vector3 angles = a->localEulerAngles();
                         angles.z = page->isShowCopyBattlePage ? 0.f : 180.f;
                         engine::DOLocalRotate(a, angles, kArrowTurnSeconds);
                       }
                     }));
  }

  ndc_ = NDCGameCopy::Instance();
  if (ndc_) {
    ndc_->AddView(NDCGameCopy::kRecFb_Exit_Response, root);
    ndc_->AddView(NDCGameCopy::kRecFb_Finished_Notify, root);
    ndc_->AddView(NDCGameCopy::kMapClosedNotify, root);
  }
  if (close_obj)
    AddEventCallBack(close_obj.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [self](engine::PointerEventData&) {
                       if (WinCopyBattle* page = self.get()) page->OnExit();
                     }));

  // A wave announced before this page subscribed is drawn from the scene's stored notice. This
  // comes last because drawing needs the handles and cost rows set above.
  if (MapScene* scene = Scene(); scene && scene->monsterWaveInfo) MapNextWaveNotify(scene->monsterWaveInfo);
}

void WinCopyBattle::OnDestroy() {
  // The wave listener was registered with a plain this pointer, so it must be gone before the page
  // is.
  _listener.RemoveAllListener();
  // Cleared only if it still names this page; when another page has started meanwhile, that one
  // stays current.
  if (current.get() == this) current = {};
  WinPlug::OnDestroy();
}

void WinCopyBattle::MapNextWaveNotify(std::shared_ptr<Pb::Map_NextWave_Notify> notice) {
  MapScene* scene = Scene();
  if (!notice) return;
  // The notice gives the wave and the remaining spots; the dungeon id comes from the scene, or is
  // 0 without one.
  MapNextWaveData(0, scene ? scene->fbid : 0, notice->wave(), notice.get());
}

void WinCopyBattle::MapNextWaveData(int64_t, int64_t fbid, int64_t wave, const Pb::Map_NextWave_Notify* notice) {
  // The wave's full groups and rewards are rebuilt only when the wave number changes. Further
  // notices of the same wave keep them and refresh just what is left.
  if (wave != _currWaveNum) {
    _currWaveMonsterList.clear();
    _rewardList.clear();
    _currWaveNum = wave;
    if (MapScene* scene = Scene())
      if (auto row = Config::CopyMainData::GetCopyData(static_cast<int32_t>(scene->fbid)))
        Config::Game_Reward::GetItemArray(row->Copy_rewardShow, 7, &_rewardList);
    Config::Rows<Config::CopyBattleData> spots;
    if (Config::CopyBattleData::CopyBattleConfigDic_ByCopyIdList.TryGetValue(fbid, spots) && !spots.empty()) {
      // The last wave is the highest unit_num of the dungeon's spots, type 2 included: 1, 1, 2, 3
      // gives 3. Without spots the former value stays.
      _waveMax = 0;
      for (const auto& spot : spots) _waveMax = std::max<int64_t>(_waveMax, spot->unit_num);
      for (const auto& spot : spots)
        if (spot->unit_num == wave && spot->unit_numType != 2) AddToGroup(_currWaveMonsterList, spot);
    }
  }
  // Rebuilt on every notice. A kind missing from this list counts as fully beaten when the rows
  // are drawn.
  _currWaveSurplusMonsterList.clear();
  if (notice)
    for (int32_t id : notice->remainmines()) {
      auto spot = Config::CopyBattleData::GetCopyBattleData(id);
      // Type 2 spots are skipped here as in the wave's groups; otherwise the number left could
      // exceed a row's total.
      if (!spot || spot->unit_numType == 2) continue;
      AddToGroup(_currWaveSurplusMonsterList, spot);
    }
  if (!_currWaveSurplusMonsterList.empty()) {
    // Kinds with the most spots left come first; the stable sort keeps the notice's order between
    // equals.
    std::stable_sort(_currWaveSurplusMonsterList.begin(), _currWaveSurplusMonsterList.end(),
                     [](const Group& a, const Group& b) { return a.size() > b.size(); });
    // Each match moves to the front, so walking backwards leaves the largest group on top.
    // Example: with rows A, B, C, D and C then B left, moving B gives B, A, C, D and moving C
    // gives C, B, A, D. Kinds with nothing left sink below, in their former order.
    for (auto it = _currWaveSurplusMonsterList.rbegin(); it != _currWaveSurplusMonsterList.rend(); ++it) {
      const int64_t kind = KindOf(*it->front());
      auto match = std::find_if(_currWaveMonsterList.begin(), _currWaveMonsterList.end(),
                                [&](const Group& g) { return KindOf(*g.front()) == kind; });
      if (match != _currWaveMonsterList.end()) std::rotate(_currWaveMonsterList.begin(), match, match + 1);
    }
  }
  InitCopyBattle();
}

void WinCopyBattle::InitCopyBattle() {
  MapScene* scene = Scene();
  if (scene)
    if (auto row = Config::CopyMainData::GetCopyData(static_cast<int32_t>(scene->fbid)); row && copy_main_name_text)
      copy_main_name_text->SetText(row->map_res);
  // The colour follows the count: wave 2 of 5 is "ff7f7f", wave 5 of 5 is "86ff86".
  if (condition_item_tip)
    condition_item_tip->SetText(
        Localization::StrFormat("-300014", CountColour(_currWaveNum, _waveMax), _currWaveNum, _waveMax));

  engine::SceneObject* list = condition_item_list.get();
  if (list && condition_item_clone) {
    InitListData(list, condition_item_clone.get(), static_cast<int>(_currWaveMonsterList.size()), 1);
    engine::Ref<WinCopyBattle> self(this);
    for (size_t i = 0; i < _currWaveMonsterList.size(); ++i) {
      // Group i is drawn on child i + 1, so group 0 uses child 1.
      engine::SceneObject* row = list->GetChild(static_cast<int>(i) + 1);
      if (!row) continue;
      // A row may still hold the click of an earlier draw. Left in place, it would add up with the
      // new one, or keep a beaten row clickable.
      RemoveAllEventCallBack(row, engine::EventTriggerType::PointerClick);
      const Group& group = _currWaveMonsterList[i];
      const int64_t total = static_cast<int64_t>(group.size());
      const int64_t kind = KindOf(*group.front());
      // Starts as all beaten and is lowered only if the kind is among those left: 5 spots with 2
      // left gives 3.
      int64_t beaten = total;
      for (const Group& left : _currWaveSurplusMonsterList)
        if (KindOf(*left.front()) == kind) {
          beaten = total - static_cast<int64_t>(left.size());
          break;
        }
      auto npc = Config::NPCData::GetNPCData(group.front()->unit_show);
      const std::string name = npc ? npc->npc_name : std::string();
      if (engine::Text* text = RowText(row))
        text->SetText(Localization::StrFormat("-300015", name, CountColour(beaten, total), beaten, total));
      // Only rows with spots left react to a tap. The captured index fits the present order of the
      // groups, which is why every redraw binds the clicks anew.
      if (beaten < total)
        AddEventCallBack(row, engine::EventTriggerType::PointerClick,
                         UIPointerCallback(self, [self, i](engine::PointerEventData&) {
                           if (WinCopyBattle* page = self.get()) page->OnRowClick(i);
                         }));
    }
  }

  if (costRows_) {
    std::vector<Config::Array<int32_t>> rows;
    // The cost rows take nested config arrays, so each reward triple is copied into one.
    for (const auto& reward : _rewardList) rows.emplace_back(std::vector<int32_t>(reward.begin(), reward.end()));
    const Config::Array<Config::Array<int32_t>> entries(std::move(rows));
    costRows_->RefreshConsumeItemList(nullptr, &entries, reward_item_list.get(), reward_item_clone.get(), nullptr,
                                      PetCostRows::CONSUME_PETS);
  }
  // Comes after the rows are filled, since the guide points at them.
  StartGuide();
}

void WinCopyBattle::StartGuide() {
  if (!DungeonHooks::GuideDue(CopyMidGuide::kGuideId)) return;
  // Every wave makes a new guide, with its own overlay, for the rows of this
  // wave. The client's guides' registry then runs its guide 101 (once while
  // it runs), which puts the hand on each guide's row and hears its tap.
  CopyMidGuide::Create();
  if (DungeonHooks::startGuide) DungeonHooks::StartGuide(CopyMidGuide::kGuideId);
}

NPC* WinCopyBattle::SearchCopyBattleNPC(const Config::CopyBattleData& spot) {
  if (!CharacterManager::Exists()) return nullptr;
  return CharacterManager::Singleton().GetNpcByProtoId(spot.unit_show);
}

void WinCopyBattle::OnRowClick(size_t index) {
  // The list may have become shorter since the click was bound, so the index is checked again.
  if (index >= _currWaveMonsterList.size()) return;
  NPC* target = nullptr;
  // Spots of one kind can have different NPC ids that share a body, so each is tried until one has
  // an NPC present.
  for (const auto& spot : _currWaveMonsterList[index])
    if ((target = SearchCopyBattleNPC(*spot))) break;
  if (!target) {
    Qz::Logger::LogError("npc is null");
    return;
  }
  if (auto path = MapPath::CreatePath(target->gameObject()->position(), {})) path->Go();
}

void WinCopyBattle::ShowCopyBattlePage(bool show) {
  // Hides or shows the whole page; the fold state of the panel is left as it is.
  if (bg) bg->SetActive(show);
}

void WinCopyBattle::OnExit() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  MessageBox* box = windows->ShowMessageBox(Localization::GetString("-300016"), Localization::GetString("-300017"),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  engine::Ref<WinCopyBattle> self(this);
  // The box can outlive the page, so the click looks the page up again through the handle.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [self] {
                          if (WinCopyBattle* page = self.get()) page->ExitCopyBattle();
                        }));
  // Cancelling stays in the dungeon and sets the team's captain call position to zero, if there is
  // a user with team data.
  box->SetButtonMessage(MessageBox::IDCANCEL, Dialog::ClickCallback(self, [] {
                          Model::User* me = Model::User::Me.get();
                          if (me && me->m_TeamInfoData) me->m_TeamInfoData->SetCapatinCallPos(engine::Vector3::zero());
                        }));
}

bool WinCopyBattle::ExitCopyBattle() {
  // Tested before anything is sent: a refusal shows a tip and leaves neither a close broadcast nor
  // an exit request behind.
  if (MapScene* scene = Scene(); scene && scene->IsInBattle()) {
    templateparts::Tip("220060", 3);
    return false;
  }
  // The close is announced before the request goes out, without waiting for the server's answer.
  Messenger::Broadcast(kCopyBattleClose);
  // Falls back to the shared controller when Start has not stored one.
  if (NDCGameCopy* ndc = ndc_ ? ndc_ : NDCGameCopy::Instance()) ndc->Fb_Exit(Pb::Fb_Exit());
  return true;
}

void WinCopyBattle::MapClosedNotify(std::any message) {
  const auto* notice = engine::ParamCast<Pb::Map_Closed_Notify>(&message);
  if (!notice) return;
  // Every notice starts its own count-down, each ending with its own exit.
  StartRoutine(EndCopyBattleTime(notice->endtime()));
}

engine::Routine WinCopyBattle::EndCopyBattleTime(int64_t endTime) {
  static const engine::WaitForSeconds kSecond{1};
  // With endTime 1000 and server time 990 this is 1000 - 990 + 1 = 11. If it is 0 or less, the
  // loop is skipped and the exit is tried at once.
  int64_t countdown = SecondsLeft(endTime);
  if (remain_time_text) remain_time_text->gameObject()->SetActive(true);
  // Makes the exit area taller for the text just shown.
  SetHeight(right_bg0.get(), kCountdownAreaHeight);
  while (countdown > 0) {
    // Read from the server clock on each pass rather than counted down, so late wake-ups don't add
    // up. After a pass at 1, the next usually shows 0 for one more second before the loop ends.
    countdown = SecondsLeft(endTime);
    // Example: 125 seconds gives "02" and "05".
    if (remain_time_text)
      remain_time_text->SetText(Localization::StrFormat("-300018", TwoDigits(countdown / 60), TwoDigits(countdown % 60)));
    co_await kSecond;
  }
  // Refused in a battle, the exit is not asked again: the routine ends.
  ExitCopyBattle();
}

