#include "tasks/WinTaskShow.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// The halls' object names, halls 1 to 8.
constexpr const char* kHalls[8] = {"tessmar", "gaddon", "lostrel", "merrith", "ombrel", "ulvane", "welbury", "yarrin"};
// The order the club cells stand in the button list: halls 2, 3, 6, 5, 7, 4, 8, 1.
constexpr int kClubOrder[8] = {2, 3, 6, 5, 7, 4, 8, 1};

engine::SceneObject* At(engine::SceneObject* parent, const std::string& path) {
  return parent ? parent->Find(path) : nullptr;
}

template <class T>
engine::Ref<T> Part(engine::SceneObject* parent, const std::string& path) {
  engine::SceneObject* node = At(parent, path);
  return engine::Ref<T>(node ? node->GetComponent<T>() : nullptr);
}

engine::Ref<engine::SceneObject> Node(engine::SceneObject* parent, const std::string& path) {
  return engine::Ref<engine::SceneObject>(At(parent, path));
}

engine::Ref<engine::SceneObject> Hidden(engine::SceneObject* parent, const std::string& path) {
  engine::Ref<engine::SceneObject> node = Node(parent, path);
  if (node) node->SetActive(false);
  return node;
}

// The cells live with the screens that fill them; a class not registered
// leaves the template as it is.
void AttachByName(engine::SceneObject* node, const char* type) {
  if (node && engine::ComponentRegistry::Find(type) && !node->GetComponent(type)) node->AddComponent(type);
}

}  // namespace

void WinTaskShow::Register() {
  if (!engine::ComponentRegistry::Find(kClassName)) engine::ComponentRegistry::Register<WinTaskShow>(kClassName);
  if (!engine::ComponentRegistry::Find(TalkRewardItemGrid::kClassName))
    engine::ComponentRegistry::Register<TalkRewardItemGrid>(TalkRewardItemGrid::kClassName);
}

void WinTaskShow::OnInit(std::any param) {
  if (param.has_value()) {
    const auto& items = std::any_cast<const std::vector<std::any>&>(param);  // anything else is the caller's fault
    if (items.size() > 0) curr_BtnType_one = std::any_cast<Btn_type>(items[0]);
    if (items.size() > 1) curr_BtnType_two = std::any_cast<Btn_type>(items[1]);
  }
  MainWin::OnInit(std::move(param));
}

void WinTaskShow::Awake() {
  MainWin::Awake();
  bgRect = Node(gameObject(), "Root/bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinTaskShow::Start() {
  MainWin::Start();
  // The layout's answers have no handlers here, so it registers as no view.
  engine::SceneObject* root = gameObject();
  exitBtn = Node(root, "Root/bg/Top/exitBtn");
  mainBtn = Node(root, "Root/bg/left/bg/BtnArr/item/mainBtn");
  branchBtn = Node(root, "Root/bg/left/bg/BtnArr/item (1)/branchBtn");
  RunningBtn = Node(root, "Root/bg/left/bg/BtnArr/item (2)/RunningBtn");
  dailyBtn = Hidden(root, "Root/bg/left/bg/BtnArr/item (3)/dailyBtn");
  right_main = Node(root, "Root/bg/right_main");
  right_branch = Node(root, "Root/bg/right_branch");
  right_daily = Node(root, "Root/bg/right_daily");
  right_Run = Node(root, "Root/bg/right_Run");
  engine::SceneObject* page = right_main.get();
  mainTaskScrollbar = Part<engine::Scrollbar>(page, "ClubInfo/mid/left/Scroll View/Scrollbar Vertical");
  AllMainTaskGridsRoot = Node(page, "ClubInfo/mid/left/Scroll View/Viewport/Content");
  main_clone = Hidden(AllMainTaskGridsRoot.get(), "item");
  AllBranchTaskGridsRoot = Node(right_branch.get(), "Scroll View/Viewport/Content");
  branch_clone = Node(AllBranchTaskGridsRoot.get(), "item");
  AttachByName(branch_clone.get(), "BranchTaskItem");
  if (branch_clone) branch_clone->SetActive(false);
  AllDailyTaskGridsRoot = Node(right_daily.get(), "Scroll View/Viewport/Content");
  daily_clone = Hidden(AllDailyTaskGridsRoot.get(), "item");
  dorwBtn = Hidden(page, "top/dorwBtn");
  upBtn = Node(page, "top/showTip/upBtn");
  showTip = Hidden(page, "top/showTip");
  introduce = Part<engine::Text>(showTip.get(), "describe");
  introduce_count = Part<engine::Text>(showTip.get(), "describe/count");
  RoadHallRewardTran = Node(showTip.get(), "reward");
  introduce_reward = Part<engine::Text>(RoadHallRewardTran.get(), "Text");
  RoadHallReward_clone = Hidden(RoadHallRewardTran.get(), "grid");
  for (int hall = 0; hall < 8; ++hall) {
    Hall& h = halls[hall];
    const std::string name = kHalls[hall];
    h.top = Node(page, "top/" + name);
    h.displayToggle = Part<engine::Toggle>(page, "top/" + name + "/displayToggle_" + name);
    if (engine::Toggle* toggle = h.displayToggle.get()) toggle->SetIsOnWithoutNotify(false);
    h.club = Node(page, "left/Bottom/ViewPort/Content/" + name + "_club");
    h.club_finish_image = Hidden(h.club.get(), "clearance");
    h.club_slider = Part<engine::Slider>(h.club.get(), "ProgressBar/Slider");
    h.club_Text = Part<engine::Text>(h.club.get(), "ProgressBar/Text");
    top_names[hall] = h.top;
    displayToggle_arr[hall] = h.displayToggle;
  }
  engine::SceneObject* ring = right_Run.get();
  PickBgTran = Node(ring, "begin");
  RunContent = Node(ring, "content");
  engine::SceneObject* pick = PickBgTran.get();
  engine::SceneObject* run = RunContent.get();
  runSurplusNum = Part<engine::Text>(pick, "top/count/Text");
  joinBtn = Node(pick, "down/joinBtn");
  begin_reward = Node(pick, "down/grids");
  runReward_grid_Clone = Node(begin_reward.get(), "grid");
  fullStarBtn = Node(run, "top/schedule/fullStarBtn");
  goldRefBtn = Node(run, "top/left/goldRefBtn");
  DiamondsBtn = Node(run, "top/left/DiamondsBtn");
  CompleteBtn = Node(run, "down/CompleteBtn");
  TrackBtn = Node(run, "mid/bg/TrackBtn");
  RingTrackToggle = Part<engine::Toggle>(run, "mid/bg/Toggle");
  if (engine::SceneObject* toggle = At(run, "mid/bg/Toggle")) toggle->SetActive(false);
  schedule = Part<engine::Text>(run, "top/schedule/Text");
  goldnum = Part<engine::Text>(run, "top/left/goldnum/Text");
  DiamondsNum = Part<engine::Text>(run, "top/left/DiamondsNum/Text");
  featText = Part<engine::Text>(run, "top/feats/Text");
  featsAdd = Part<engine::Text>(run, "top/feats/add");
  taskName = Part<engine::Text>(run, "mid/bg/taskName");
  Explain = Part<engine::Text>(run, "mid/bg/taskName/Explain");
  super = Part<engine::Text>(run, "mid/bg/taskName/Text/super");
  CompleteCost = Part<engine::Text>(run, "down/inputBg/Text");
  RefreshTran = Node(run, "top/left");
  if (RefreshTran) RefreshTran->SetActive(true);
  alradyMax = Hidden(run, "top/AlreadyFull");
  taskReward_clone = Node(run, "down/grids/grid");
  AttachByName(taskReward_clone.get(), "ShowRewardGridData");
  taskReward_ParentNode = Node(run, "down/grids");
  star_lightTran = Node(run, "top/quality/starArr_light");
  medalSlider = Part<engine::Slider>(run, "top/feats/Slider");
  sliderText = Part<engine::Text>(run, "top/feats/Slider/Text");
  medalAddNum = Part<engine::Text>(run, "top/feats/add");
  if (engine::Text* add = medalAddNum.get()) add->SetText("");
  RewardboxContent = Node(run, "left/bg/Scroll View/Viewport/Content");
  rewardBox_clone = Node(RewardboxContent.get(), "item");
  AttachByName(rewardBox_clone.get(), "RunRewardBoxGrid");
  AttachByName(At(page, "ClubInfo/mid/left/Scroll View"), "ScrollTest");
  btnsTaskTypeArray = {mainBtn, branchBtn, dailyBtn, RunningBtn};
  btnsBtnArray = {dorwBtn, upBtn};
  for (int hall : kClubOrder) btnsBtnArray.push_back(halls[hall - 1].club);
  for (const auto* button : {&joinBtn, &fullStarBtn, &goldRefBtn, &DiamondsBtn, &CompleteBtn, &TrackBtn})
    btnsBtnArray.push_back(*button);
  lastMedalLv = Model::User::Me ? Model::User::Me->MedalLv : 0;
}

// --- Reward cell ---

void TalkRewardItemGrid::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = Node(root, std::to_string(i + 1));
  item = Part<engine::Image>(root, "Item");
  num = Part<engine::Text>(root, "num");
  item_btn = engine::Ref<engine::SceneObject>(root);
  const engine::Ref<TalkRewardItemGrid> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickItem(); }), UIType::CommonButton);
  if (!game_prop_id.empty()) showInit();
}

void TalkRewardItemGrid::showInit() {
  if (game_prop_id.size() < 3) return;
  engine::SceneObject* root = gameObject();
  for (size_t i = 0; i < levels.size() && i < root->childCount(); ++i) root->GetChild(i)->SetActive(false);
  auto row = Config::PropData::GetItem(game_prop_id[1]);
  if (!row) return;
  // A quality outside the seven frames shows none of them.
  if (row->prop_quality >= 1 && row->prop_quality <= static_cast<int32_t>(levels.size()) &&
      static_cast<size_t>(row->prop_quality - 1) < root->childCount())
    root->GetChild(row->prop_quality - 1)->SetActive(true);
  if (engine::Text* count = num.get()) count->SetText(Qz::Format("{0}", game_prop_id[2]));
  if (engine::Image* icon = item.get()) ChangeSpriteAsync("prop_icon", row->prop_icon, icon);
}

void TalkRewardItemGrid::OnClickItem() {
  if (game_prop_id.size() < 2) return;  // an empty cell leads nowhere
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::vector<int32_t>{game_prop_id[1]}))
      .SetShowCoverBack(true)
      .Open();
}
