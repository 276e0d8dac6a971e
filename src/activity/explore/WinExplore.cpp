/*
 * Fills a three-page collection window from the player's explore record and turns its taps into
 * page changes, reward previews or claims sent to NDCProbe. OnInit picks the opening page; Start
 * then resolves the nodes, binds the taps, registers for two answers, fills the labels and shows
 * that page. Selecting a tab switches the visible panel and lets SetMenueToggleOn build that
 * page's cells once. PostNum and BaoxiangNum cache the progress, and the award buttons compare
 * them with a stage's target. The answer handlers take their numbers from the record, not from the
 * answer.
 */
#include "activity/explore/WinExplore.h"

#include <string>

#include "activity/explore/ExploreParts.h"
#include "activity/explore/WinAddChance.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "items/ChestWindows.h"
#include "model/Explore.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "protocol/activity/explore.pb.h"
#include "social/photo/PostcardCells.h"
#include "tables/ConstantTables.h"
#include "tables/MapObjectTables.h"
#include "tables/PracticeTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "net/GlobalEvent.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using namespace exploreparts;

namespace {
// Components are fractions of 1, so the channel values are divided by 255.0f; an integer division
// such as 150 / 255 would give 0.
constexpr engine::Color kSelectedOutline(150 / 255.0f, 89 / 255.0f, 48 / 255.0f);
constexpr engine::Color kIdleLabel(0, 82 / 255.0f, 159 / 255.0f);
constexpr engine::Color kIdleOutline(192 / 255.0f, 192 / 255.0f, 192 / 255.0f);

// Null when there is no current user or the user has no explore data. The pointer is borrowed, so
// callers fetch it anew and test it each time instead of storing it.
Model::Explore* ExploreRecord() { return Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr; }

// Size of a configuration table, used as the divisor for the tab percentages.
template <class Dict>
int32_t RowCount(const Dict& dict) {
  return static_cast<int32_t>(dict.Values().size());
}

// A page's cell: a clone of the content's template, shown, named by its row.
engine::SceneObject* Cell(engine::SceneObject* content, const char* templateName, int32_t id) {
  // Without a template the result is null, and the page builders stop their loop on it, since no
  // later row could get a cell either.
  engine::SceneObject* itemTemplate = Child(content, templateName);
  if (!itemTemplate) return nullptr;
  engine::SceneObject* cell = engine::Instantiate(itemTemplate, content);
  cell->SetName(std::to_string(id));
  cell->SetActive(true);
  return cell;
}
}  // namespace

void WinExplore::Register() { RegisterOnce<WinExplore>(kClassName); }

// The cast cuts the fraction: 2 of 3 gives 66, and 199 of 200 gives 99, so rounding does not show
// an unfinished collection as complete. A count above the total is not capped. The test on total
// keeps an empty table from dividing by zero.
int32_t WinExplore::Percent(int32_t collected, int32_t total) {
  if (total <= 0) return 0;
  return static_cast<int32_t>(static_cast<float>(collected) * 100.0f / static_cast<float>(total));
}

void WinExplore::OnInit(std::any param) {
  // The page as the enumeration, or its number (the jump table writes numbers).
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param); list && !list->empty()) {
    // Both forms are tried because std::any matches exact types only: a stored int32_t does not
    // read back as the enumeration. A number has to be 1 to 3, since Start's switch opens no page
    // for another value. Without a usable first element the default page stays.
    if (const auto* page = engine::ParamCast<Menue_TYPE>(&list->front()))
      menue_TYPE = *page;
    else if (const auto* number = engine::ParamCast<int32_t>(&list->front()))
      menue_TYPE = static_cast<Menue_TYPE>(*number);
  }
  // The base call comes last because it moves param away, and the list read above points into it.
  MainWin::OnInit(std::move(param));
}

// The order matters: nodes are resolved before they are bound, objarry is filled before a tab is
// selected, and Init sets the progress counts before the player can tap an award button.
void WinExplore::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (auto* bg = Child(root, "bg"); bg && bg->GetComponent<engine::Image>())
    SetCaptureScreenBg(bg->GetComponent<engine::Image>());
  engine::SceneObject* image = Child(root, "ExploreRoot/Image");
  // The paths have to match the node names in the window's scene tree. Panels are resolved before
  // their contents, because the later lookups start from the panel references.
  Exit = NodeRef(image, "Top/Close");
  _rule_btn = NodeRef(image, "Top/Rule");
  engine::SceneObject* left = Child(image, "Left");
  DiscoverCount = NodeRef(left, "Discover/Count");
  BaoxiangCount = NodeRef(left, "Baoxiang/Count");
  ShareCount = NodeRef(left, "Share/Count");
  DiscoverAdd = NodeRef(left, "DiscoverAdd/Text");
  BaoxiangAdd = NodeRef(left, "BaoxiangAdd/Text");
  Postcard_toggle = NodeRef(left, "ToggleGroup/Postcard");
  Baozang_toggle = NodeRef(left, "ToggleGroup/Baozang");
  Huaxu_toggle = NodeRef(left, "ToggleGroup/Huaxu");
  postcardPanel = NodeRef(image, "Postcard");
  chestPanel = NodeRef(image, "Baozang");
  huaxuPanel = NodeRef(image, "Huaxu");
  PostcardContent = NodeRef(postcardPanel.get(), "Top/ViewPort/Content");
  BaozangContent = NodeRef(chestPanel.get(), "Top/ViewPort/Content");
  HuaxuContent = NodeRef(huaxuPanel.get(), "Top/ViewPort/Content");
  PostcardLeftDescribe = NodeRef(postcardPanel.get(), "Bottom/LeftDescribe");
  BaozangLeftDescribe = NodeRef(chestPanel.get(), "Bottom/LeftDescribe");
  PostcardAward = NodeRef(postcardPanel.get(), "Bottom/Award");
  BaozangAward = NodeRef(chestPanel.get(), "Bottom/Award");
  AllPostcardReward = NodeRef(postcardPanel.get(), "Bottom/Diamond");
  AllBaozangReward = NodeRef(chestPanel.get(), "Bottom/Diamond");
  HuaxuDiamon = NodeRef(huaxuPanel.get(), "Bottom/Diamond/Count");
  // SetMenueToggleOn walks this array to repaint the tabs, so a new tab has to be added here as
  // well as to the page switch.
  objarry = {Postcard_toggle, Baozang_toggle, Huaxu_toggle};
  for (const auto& tab : objarry) {
    engine::SceneObject* node = tab.get();
    // The node is captured by value, so each tab's handler keeps its own node after the loop
    // variable is gone.
    OnTap(this, node, [this, node] { OnselectPage(node); }, UIType::CommonButton);
  }
  OnTap(
      this, Exit.get(), [this] { Closewin(); }, UIType::CommonButton);
  OnTap(this, DiscoverAdd.get(), [this] { AddChance(WinAddChance::kPostcard); }, UIType::CommonButton);
  OnTap(this, BaoxiangAdd.get(), [this] { AddChance(WinAddChance::kChest); }, UIType::CommonButton);
  OnTap(this, PostcardAward.get(), [this] { OnPostcardAward(); }, UIType::CommonButton);
  OnTap(this, BaozangAward.get(), [this] { OnBaozangAward(); }, UIType::CommonButton);
  OnTap(this, AllPostcardReward.get(), [this] { OnAllPostcardAward(); }, UIType::CommonButton);
  OnTap(this, AllBaozangReward.get(), [this] { OnAllBaozangAward(); }, UIType::CommonButton);
  OnTap(this, _rule_btn.get(), [this] { OpenRuleDic(); }, UIType::CommonButton);
  // The root registers as a view for the two answers this window handles. OnDestroy has to remove
  // the same object again.
  if (NDCProbe* probe = NDCProbe::Instance()) {
    probe->AddView(NDCProbe::kAddChanceView, root);
    probe->AddView(NDCProbe::kTotalAwardView, root);
  }
  Receive(NDCProbe::kAddChanceView, &WinExplore::RecAddChanceResponse);
  Receive(NDCProbe::kTotalAwardView, &WinExplore::OnRecProbeGetTotleAward_Response);
  Init();
  // Opens the page chosen by OnInit. As in OnselectPage, the panel is switched first and then the
  // tab is painted, which also builds the cells on this first selection.
  switch (menue_TYPE) {
    case Menue_TYPE::Chest:
      ShowPage(Menue_TYPE::Chest);
      SetMenueToggleOn(Baozang_toggle.get());
      break;
    case Menue_TYPE::Huaxu:
      ShowPage(Menue_TYPE::Huaxu);
      SetMenueToggleOn(Huaxu_toggle.get());
      break;
    case Menue_TYPE::Postcard:
      ShowPage(Menue_TYPE::Postcard);
      SetMenueToggleOn(Postcard_toggle.get());
      break;
  }
  using G = GlobalEvent_Type;
  // Wraps a const test method of the record into a callable. The record is looked up at each
  // evaluation, not captured, so a watcher holds no pointer to a replaced record; without a record
  // the test is false.
  const auto check = [](bool (Model::Explore::*test)() const) {
    return [test] {
      const Model::Explore* record = ExploreRecord();
      return record && (record->*test)();
    };
  };
  // The tab, the stage button and the final reward of a page watch the same two events but may
  // differ in their test: the final reward uses the last-stage check, so it can stay unmarked
  // while an earlier stage is marked.
  const std::vector<G> postcards{G::红点_明信片_可采集, G::红点_明信片_完成};
  const std::vector<G> chests{G::红点_宝箱_可采集, G::红点_宝箱_完成};
  RPP::RPPListener::Watch(Postcard_toggle.get(), postcards, check(&Model::Explore::RPPCheckPostcard));
  RPP::RPPListener::Watch(Baozang_toggle.get(), chests, check(&Model::Explore::RPPCheckChest));
  RPP::RPPListener::Watch(PostcardAward.get(), postcards, check(&Model::Explore::RPPCheckPostcard));
  RPP::RPPListener::Watch(BaozangAward.get(), chests, check(&Model::Explore::RPPCheckChest));
  RPP::RPPListener::Watch(AllPostcardReward.get(), postcards, check(&Model::Explore::RPPCheckLastPostcardStage));
  RPP::RPPListener::Watch(AllBaozangReward.get(), chests, check(&Model::Explore::RPPCheckLastChestStage));
}

// The view is removed while the window's object is still at hand, before the base class tears
// down. The probe is tested because it may not exist at this point.
void WinExplore::OnDestroy() {
  if (NDCProbe* probe = NDCProbe::Instance()) probe->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Refreshes the cached counts and the labels. Without a record it returns at once, leaving the
// counts and texts as they were.
void WinExplore::Init() {
  const Model::Explore* record = ExploreRecord();
  if (!record) return;
  // The number of unlocked postcards is the length of the unlock list; missing postcard data
  // counts as 0.
  PostNum = record->postcardInfo ? static_cast<int32_t>(record->postcardInfo->UnlockList.size()) : 0;
  SetLabel(PostcardLeftDescribe.get(), Localization::StrFormat("-300047", PostNum, record->GetTargetPostCount(PostNum)));
  BaoxiangNum = record->GetOpenedChestCount();
  SetLabel(BaozangLeftDescribe.get(),
           Localization::StrFormat("-300048", BaoxiangNum, record->GetTargetChestCount(BaoxiangNum)));
  ChestCounter();
  SetLabel(ShareCount.get(), Localization::StrFormat("-400519", 1, 1));
  // Shows what is left today against the daily maximum: with a maximum of 5 and 2 unlocked today
  // the label gets 3 and 5. The subtraction is widened to 64 bits.
  if (const auto& postcard = record->postcardInfo)
    SetLabel(DiscoverCount.get(),
             Localization::StrFormat("-400519", int64_t{postcard->EveryDayFreeMaxCount} - postcard->TodayUnlockCount,
                                     postcard->EveryDayFreeMaxCount));
  const auto constant = Config::GameConstant::GetItemDefault();
  const auto reward = constant && constant->Practice_Tidbit__reward != 0
                          ? Config::Game_Reward::GetGameReward(constant->Practice_Tidbit__reward)
                          : nullptr;
  // Takes the third value of the reward's first row: a first row of {7, 20, 50} shows 50. A
  // missing constant, reward or row, or a row that is too short, shows 0.
  const int32_t count = reward && !reward->props_id.empty() && reward->props_id[0].size() >= 3 ? reward->props_id[0][2] : 0;
  SetLabel(HuaxuDiamon.get(), std::to_string(count));
  UpdatePageTabState();
}

// Kept apart from Init so that an answer to a chance request can refresh this one label without
// touching the rest.
void WinExplore::ChestCounter() {
  const Model::Explore* record = ExploreRecord();
  if (!record || !record->chestInfo) return;
  const Model::ChestInfo& chest = *record->chestInfo;
  SetLabel(BaoxiangCount.get(), Localization::StrFormat("-400519", chest.OpensLeft(), chest.EveryDayFreeMaxCount));
}

// Missing data counts as 0 collected, so the tabs still get a text. The chest share uses
// GetUnlockChestCount, while the stage bar uses GetOpenedChestCount; the two are separate measures
// and should not be swapped.
void WinExplore::UpdatePageTabState() {
  const Model::Explore* record = ExploreRecord();
  const int32_t postcards = record && record->postcardInfo ? static_cast<int32_t>(record->postcardInfo->UnlockList.size()) : 0;
  const int32_t chests = record && record->chestInfo ? record->chestInfo->GetUnlockChestCount() : 0;
  // The conditional yields a temporary, and binding it to a const reference keeps it alive to the
  // end of the function.
  const auto& practice = Model::User::Me ? Model::User::Me->m_PracticeData : nullptr;
  const int32_t tidbits = practice ? practice->GetUnlockTibitCount() : 0;
  SetLabel(Child(Postcard_toggle.get(), "Label"),
           Localization::StrFormat("-300049", Percent(postcards, RowCount(Config::PostCardData::PostCardConfigDic))));
  SetLabel(Child(Baozang_toggle.get(), "Label"),
           Localization::StrFormat("-300050", Percent(chests, RowCount(Config::ChestItem::ChestItemConfigDic))));
  SetLabel(Child(Huaxu_toggle.get(), "Label"),
           Localization::StrFormat("-300051", Percent(tidbits, RowCount(Config::PetPracticeTidbit::Configs))));
}

// Repaints all tabs, not just the chosen one, so the earlier selection loses its mark without
// being remembered.
void WinExplore::SetMenueToggleOn(engine::SceneObject* tab) {
  for (const auto& each : objarry) {
    engine::SceneObject* node = each.get();
    if (!node) continue;
    const bool on = node == tab;
    Show(Child(node, "Background/Checkmark"), on);
    engine::SceneObject* label = Child(node, "Label");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
      text->SetColor(on ? engine::Color::white() : kIdleLabel);
    const auto outlines = label ? label->GetComponents<engine::Outline>() : std::vector<engine::Outline*>{};
    // The two outlines swap roles: a selected label has the coloured one first and white second,
    // an idle one has white first and grey second. The size tests let a label have fewer outlines.
    if (outlines.size() >= 1) outlines[0]->SetEffectColor(on ? kSelectedOutline : engine::Color::white());
    if (outlines.size() >= 2) outlines[1]->SetEffectColor(on ? engine::Color::white() : kIdleOutline);
  }
  // The flags keep a second visit from adding every cell again. They are set after the builder
  // returns, even if it stopped early for lack of a template, so a page is not retried while the
  // window lives.
  if (tab == Postcard_toggle.get() && !isInitializePostcard) {
    InitPostCard();
    isInitializePostcard = true;
  } else if (tab == Baozang_toggle.get() && !isInitializeChest) {
    InitChest();
    isInitializeChest = true;
  } else if (tab == Huaxu_toggle.get() && !isInitializeHuaxu) {
    InitHuaxu();
    isInitializeHuaxu = true;
  }
}

// Changes visibility only; the cells are built by SetMenueToggleOn, so the two calls belong
// together.
void WinExplore::ShowPage(Menue_TYPE page) {
  Show(postcardPanel.get(), page == Menue_TYPE::Postcard);
  Show(chestPanel.get(), page == Menue_TYPE::Chest);
  Show(huaxuPanel.get(), page == Menue_TYPE::Huaxu);
}

void WinExplore::OnselectPage(engine::SceneObject* tab) {
  if (!tab) return;
  const std::string& name = tab->name();
  // The page is found by the tab's node name, which has to equal the last part of the path used in
  // Start. Renaming a tab node means changing both places.
  if (name == "Postcard") ShowPage(Menue_TYPE::Postcard);
  else if (name == "Baozang") ShowPage(Menue_TYPE::Chest);
  else if (name == "Huaxu") ShowPage(Menue_TYPE::Huaxu);
  SetMenueToggleOn(tab);
}

// Cells follow the table's order and are named by the row's own id. An empty row is skipped, while
// a missing template ends the build.
void WinExplore::InitPostCard() {
  for (const auto& [id, row] : Config::PostCardData::PostCardConfigDic) {
    if (!row) continue;
    engine::SceneObject* cell = Cell(PostcardContent.get(), "PostcardItem", row->Postcard_id);
    if (!cell) return;
    cell->AddComponent<PostCardItem>()->InitPostcard(row);
  }
}

void WinExplore::InitChest() {
  for (const auto& [id, row] : Config::ChestItem::ChestItemConfigDic) {
    if (!row) continue;
    engine::SceneObject* cell = Cell(BaozangContent.get(), "BaozangItem", row->chest_id);
    if (!cell) return;
    if (auto* chest = cell->AddComponent<BaoxiangItem>()) chest->InitBaoxiang(row);
  }
}

void WinExplore::InitHuaxu() {
  for (const auto& [id, row] : Config::PetPracticeTidbit::Configs) {
    if (!row) continue;
    engine::SceneObject* cell = Cell(HuaxuContent.get(), "HuaxuItem", row->Tidbit_id);
    if (!cell) return;
    cell->AddComponent<HuaxuItem>()->Initialize(row);
  }
}

// Shows the contents of a reward without claiming it. Without a window manager nothing happens.
void WinExplore::Preview(int32_t rewardId) {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")
        ->SetParam(Config::Game_Reward::GetGameReward(rewardId))
        .SetShowCoverBack(true)
        .Open();
}

// One button serves two purposes. With 7 postcards and a target of 10 it previews the row keyed
// 10; with 10 and a target of 10 it sends a claim for stage 10. The target is asked for again at
// each tap, using the cached PostNum.
void WinExplore::OnPostcardAward() {
  const Model::Explore* record = ExploreRecord();
  if (!record) return;
  const int32_t target = record->GetTargetPostCount(PostNum);
  if (PostNum < target) {
    auto row = Config::PostcardReward::PostcardRewardConfigDIC.Get(target);
    // A target without a row of its own falls back to the final stage, so the tap still has
    // something to preview.
    if (!row) row = Config::PostcardReward::LastPostcardReward;
    if (row) Preview(row->Postcard_reward);
    return;
  }
  if (NDCProbe* probe = NDCProbe::Instance()) probe->ProbeTotalAward(NDCProbe::kPostcardStage, target);
}

// Same choice as for postcards, with the opened chests as progress and the chest stage as the
// claim's type.
void WinExplore::OnBaozangAward() {
  const Model::Explore* record = ExploreRecord();
  if (!record) return;
  const int32_t target = record->GetTargetChestCount(BaoxiangNum);
  if (BaoxiangNum < target) {
    auto row = Config::ChestReward::ChestRewardConfigDic.Get(target);
    if (!row) row = Config::ChestReward::LastChestReward;
    if (row) Preview(row->Chest_reward);
    return;
  }
  if (NDCProbe* probe = NDCProbe::Instance()) probe->ProbeTotalAward(NDCProbe::kChestStage, target);
}

// Works on the final stage whatever the current target is. If that stage needs 100, a player with
// 99 gets the preview and one with 100 sends the claim.
void WinExplore::OnAllPostcardAward() {
  const auto& last = Config::PostcardReward::LastPostcardReward;
  if (!last) return;
  if (PostNum < last->Postcard_num) Preview(last->Postcard_reward);
  else if (NDCProbe* probe = NDCProbe::Instance()) probe->ProbeTotalAward(NDCProbe::kPostcardStage, last->Postcard_num);
}

void WinExplore::OnAllBaozangAward() {
  const auto& last = Config::ChestReward::LastChestReward;
  if (!last) return;
  if (BaoxiangNum < last->Chest_num) Preview(last->Chest_reward);
  else if (NDCProbe* probe = NDCProbe::Instance()) probe->ProbeTotalAward(NDCProbe::kChestStage, last->Chest_num);
}

// The kind is passed as a bare int32_t, not inside a list; Start passes WinAddChance's postcard or
// chest constant.
void WinExplore::AddChance(int32_t kind) {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::explore_ui, MainWinFile::AddChance, WinAddChance::kClassName)
        ->SetParam(kind)
        .SetShowCoverBack(true)
        .Open();
}

void WinExplore::OpenRuleDic() {
  if (WindowManager* manager = Windows())
    manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
        ->SetParam(std::vector<std::any>{0, TextOf("-1004318")})
        .SetShowCoverBack(false)
        .Open();
}

// The HUD is switched on first and the window closes half a second later. The routine holds a Ref
// and tests it after the wait, because the window may have been destroyed in between.
void WinExplore::Closewin() {
  if (WindowManager* manager = Windows())
    if (auto* home = manager->GetWindow<WinHome>()) home->ControlHomeActive(true, false);
  const engine::Ref<WinExplore> self(this);
  StartRoutine([self]() -> engine::Routine {
    static const engine::WaitForSeconds wait{static_cast<float>(kCloseWaitSeconds)};
    co_await wait;
    if (self) self->Close();
  });
}

void WinExplore::RecAddChanceResponse(const std::shared_ptr<Pb::ProbeBuyChestCount_Response>&) { ChestCounter(); }

// The answer's type decides which bar is refreshed. Count and target are both read again, since a
// claim can move the target even when the count stays the same.
void WinExplore::OnRecProbeGetTotleAward_Response(const std::shared_ptr<Pb::ProbeTotalAward_Response>& response) {
  const Model::Explore* record = ExploreRecord();
  if (!response || !record) return;
  if (response->type() == NDCProbe::kPostcardStage) {
    PostNum = record->postcardInfo ? static_cast<int32_t>(record->postcardInfo->UnlockList.size()) : 0;
    SetLabel(PostcardLeftDescribe.get(), Localization::StrFormat("-300047", PostNum, record->GetTargetPostCount(PostNum)));
  } else if (response->type() == NDCProbe::kChestStage) {
    BaoxiangNum = record->GetOpenedChestCount();
    SetLabel(BaozangLeftDescribe.get(),
             Localization::StrFormat("-300048", BaoxiangNum, record->GetTargetChestCount(BaoxiangNum)));
  }
}
