/*
 * Binds the controls of a task window layout to refs by node path and sets which of them start
 * hidden, and runs a small reward cell that shows an item and opens a window for it when tapped.
 * The window works in stages: OnInit reads up to two button choices from the parameter, Awake
 * starts the background's move, and Start resolves pages first and then the nodes below them.
 * Start also gathers the buttons into two lists whose order is fixed here. The cell is driven by
 * game_prop_id, which its owner fills before Start or before calling showInit itself.
 */
#include "tasks/WinTaskShow.h"

#include "tasks/TaskItemCells.h"
#include "tasks/TaskWindowParts.h"

#include <memory>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "items/RewardCells.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

// The halls' object names, halls 1 to 8.
constexpr const char* kHalls[8] = {"tessmar", "gaddon", "lostrel", "merrith", "ombrel", "ulvane", "welbury", "yarrin"};
// The order the club cells stand in the button list: halls 2, 3, 6, 5, 7, 4, 8, 1.
constexpr int kClubOrder[8] = {2, 3, 6, 5, 7, 4, 8, 1};

using taskparts::Child;
using taskparts::NodeRef;
using taskparts::PartRef;

// Looks the node up and switches it off in one step, still returning the ref so that it can be
// shown or cloned later. A path that finds nothing gives back an empty ref and changes nothing.
engine::Ref<engine::SceneObject> Hidden(engine::SceneObject* parent, const std::string& path) {
  engine::Ref<engine::SceneObject> node = NodeRef(parent, path);
  if (node) node->SetActive(false);
  return node;
}

// The cells live with the screens that fill them; a class not registered
// leaves the template as it is.
void AttachByName(engine::SceneObject* node, const char* type) {
  // The GetComponent test keeps a template that already carries the component from getting a
  // second one.
  if (node && engine::ComponentRegistry::Find(type) && !node->GetComponent(type)) node->AddComponent(type);
}

}  // namespace

// Has to run before Start, because AttachByName finds cell classes through the registry and
// silently skips a name that is not there yet.
void WinTaskShow::Register() {
  taskparts::RegisterOnce<WinTaskShow>(kClassName);
  taskparts::RegisterOnce<TalkRewardItemGrid>(TalkRewardItemGrid::kClassName);
  TaskItemCells::Register();  // the branch cell this layout attaches
}

void WinTaskShow::OnInit(std::any param) {
  // Guard: a parameter that is not an array of buttons would crash the
  // window's opening as an invalid cast; it is left unread instead (the
  // window manager's reading logs the type sent) and both buttons stay COUNT.
  if (const auto* items = engine::ParamCast<std::vector<std::any>>(&param)) {
    // The two entries are read independently: an array with one button sets curr_BtnType_one and
    // leaves the second at COUNT, and an entry of another type leaves just its own field at COUNT.
    if (const auto* one = items->size() > 0 ? engine::ParamCast<Btn_type>(&(*items)[0]) : nullptr)
      curr_BtnType_one = *one;
    if (const auto* two = items->size() > 1 ? engine::ParamCast<Btn_type>(&(*items)[1]) : nullptr)
      curr_BtnType_two = *two;
  }
  // param is moved away here, so the items pointer into it must not be used after this call.
  MainWin::OnInit(std::move(param));
}

void WinTaskShow::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "Root/bg");
  if (bgRect) DoMoveUI({0, -800}, bgRect.get(), true, 1);
}

void WinTaskShow::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // The layout stands on the task and account controllers' lists like the
  // task panel, though it takes none of those notices itself.
  if (NDCTask* task = NDCTask::Instance()) {
    task->AddView(NDCTask::kRecTaskTaskStateChanged, root);
    task->AddView(NDCTask::kRecTaskRefreshRingStar, root);
    task->AddView(NDCTask::kRecTaskFastCompleteRingTask, root);
  }
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
    account->AddView(NDCAccount::kOnUserMedalChanged_Notify, root);
  exitBtn = NodeRef(root, "Root/bg/Top/exitBtn");
  mainBtn = NodeRef(root, "Root/bg/left/bg/BtnArr/item/mainBtn");
  branchBtn = NodeRef(root, "Root/bg/left/bg/BtnArr/item (1)/branchBtn");
  RunningBtn = NodeRef(root, "Root/bg/left/bg/BtnArr/item (2)/RunningBtn");
  dailyBtn = Hidden(root, "Root/bg/left/bg/BtnArr/item (3)/dailyBtn");
  right_main = NodeRef(root, "Root/bg/right_main");
  right_branch = NodeRef(root, "Root/bg/right_branch");
  right_daily = NodeRef(root, "Root/bg/right_daily");
  right_Run = NodeRef(root, "Root/bg/right_Run");
  // Paths from here on are relative to a page, so the page refs above must be resolved first. The
  // same holds further down for showTip, the content roots and the ring page's two halves.
  engine::SceneObject* page = right_main.get();
  mainTaskScrollbar = PartRef<engine::Scrollbar>(page, "ClubInfo/mid/left/Scroll View/Scrollbar Vertical");
  AllMainTaskGridsRoot = NodeRef(page, "ClubInfo/mid/left/Scroll View/Viewport/Content");
  main_clone = Hidden(AllMainTaskGridsRoot.get(), "item");
  AllBranchTaskGridsRoot = NodeRef(right_branch.get(), "Scroll View/Viewport/Content");
  branch_clone = NodeRef(AllBranchTaskGridsRoot.get(), "item");
  // The component goes on the template itself, so the copies made from it later bring the
  // component along.
  AttachByName(branch_clone.get(), "BranchTaskItem");
  if (branch_clone) branch_clone->SetActive(false);
  AllDailyTaskGridsRoot = NodeRef(right_daily.get(), "Scroll View/Viewport/Content");
  daily_clone = Hidden(AllDailyTaskGridsRoot.get(), "item");
  dorwBtn = Hidden(page, "top/dorwBtn");
  upBtn = NodeRef(page, "top/showTip/upBtn");
  showTip = Hidden(page, "top/showTip");
  introduce = PartRef<engine::Text>(showTip.get(), "describe");
  introduce_count = PartRef<engine::Text>(showTip.get(), "describe/count");
  RoadHallRewardTran = NodeRef(showTip.get(), "reward");
  introduce_reward = PartRef<engine::Text>(RoadHallRewardTran.get(), "Text");
  RoadHallReward_clone = Hidden(RoadHallRewardTran.get(), "grid");
  // Node paths are built from the hall's name: index 0 gives "top/tessmar",
  // "top/tessmar/displayToggle_tessmar" and "left/Bottom/ViewPort/Content/tessmar_club". Renaming
  // a node in the layout therefore means changing kHalls too.
  for (int hall = 0; hall < 8; ++hall) {
    Hall& h = halls[hall];
    const std::string name = kHalls[hall];
    h.top = NodeRef(page, "top/" + name);
    h.displayToggle = PartRef<engine::Toggle>(page, "top/" + name + "/displayToggle_" + name);
    // Switched off without raising the toggle's change event, so setting the starting state does
    // not look like a tap to its listeners.
    if (engine::Toggle* toggle = h.displayToggle.get()) toggle->SetIsOnWithoutNotify(false);
    h.club = NodeRef(page, "left/Bottom/ViewPort/Content/" + name + "_club");
    h.club_finish_image = Hidden(h.club.get(), "clearance");
    h.club_slider = PartRef<engine::Slider>(h.club.get(), "ProgressBar/Slider");
    h.club_Text = PartRef<engine::Text>(h.club.get(), "ProgressBar/Text");
    // top_names and displayToggle_arr repeat the refs held in halls at the same index; whoever
    // replaces one must replace the other.
    top_names[hall] = h.top;
    displayToggle_arr[hall] = h.displayToggle;
  }
  engine::SceneObject* ring = right_Run.get();
  PickBgTran = NodeRef(ring, "begin");
  RunContent = NodeRef(ring, "content");
  engine::SceneObject* pick = PickBgTran.get();
  engine::SceneObject* run = RunContent.get();
  runSurplusNum = PartRef<engine::Text>(pick, "top/count/Text");
  joinBtn = NodeRef(pick, "down/joinBtn");
  begin_reward = NodeRef(pick, "down/grids");
  runReward_grid_Clone = NodeRef(begin_reward.get(), "grid");
  fullStarBtn = NodeRef(run, "top/schedule/fullStarBtn");
  goldRefBtn = NodeRef(run, "top/left/goldRefBtn");
  DiamondsBtn = NodeRef(run, "top/left/DiamondsBtn");
  CompleteBtn = NodeRef(run, "down/CompleteBtn");
  TrackBtn = NodeRef(run, "mid/bg/TrackBtn");
  RingTrackToggle = PartRef<engine::Toggle>(run, "mid/bg/Toggle");
  // The toggle's object is hidden while RingTrackToggle keeps pointing at the component on it.
  if (engine::SceneObject* toggle = Child(run, "mid/bg/Toggle")) toggle->SetActive(false);
  schedule = PartRef<engine::Text>(run, "top/schedule/Text");
  goldnum = PartRef<engine::Text>(run, "top/left/goldnum/Text");
  DiamondsNum = PartRef<engine::Text>(run, "top/left/DiamondsNum/Text");
  featText = PartRef<engine::Text>(run, "top/feats/Text");
  featsAdd = PartRef<engine::Text>(run, "top/feats/add");
  taskName = PartRef<engine::Text>(run, "mid/bg/taskName");
  Explain = PartRef<engine::Text>(run, "mid/bg/taskName/Explain");
  super = PartRef<engine::Text>(run, "mid/bg/taskName/Text/super");
  CompleteCost = PartRef<engine::Text>(run, "down/inputBg/Text");
  RefreshTran = NodeRef(run, "top/left");
  if (RefreshTran) RefreshTran->SetActive(true);
  alradyMax = Hidden(run, "top/AlreadyFull");
  taskReward_clone = NodeRef(run, "down/grids/grid");
  AttachByName(taskReward_clone.get(), "ShowRewardGridData");
  taskReward_ParentNode = NodeRef(run, "down/grids");
  star_lightTran = NodeRef(run, "top/quality/starArr_light");
  medalSlider = PartRef<engine::Slider>(run, "top/feats/Slider");
  sliderText = PartRef<engine::Text>(run, "top/feats/Slider/Text");
  // This is the same text that featsAdd already refers to, so clearing it below also clears what
  // featsAdd shows.
  medalAddNum = PartRef<engine::Text>(run, "top/feats/add");
  if (engine::Text* add = medalAddNum.get()) add->SetText("");
  RewardboxContent = NodeRef(run, "left/bg/Scroll View/Viewport/Content");
  rewardBox_clone = NodeRef(RewardboxContent.get(), "item");
  AttachByName(rewardBox_clone.get(), "RunRewardBoxGrid");
  AttachByName(Child(page, "ClubInfo/mid/left/Scroll View"), "ScrollTest");
  // The four page buttons stand in the order of Btn_type, mainBtn to RunningBtn, so index 0 here
  // is enum value 1.
  btnsTaskTypeArray = {mainBtn, branchBtn, dailyBtn, RunningBtn};
  btnsBtnArray = {dorwBtn, upBtn};
  // kClubOrder holds hall numbers counted from 1, hence the minus one: its first entry, 2, picks
  // halls[1], gaddon. The clubs fill places 2 to 9 of the list in this order, which is not the
  // order of the club values in Btn_type, so an index cannot be turned into a Btn_type by adding
  // an offset.
  for (int hall : kClubOrder) btnsBtnArray.push_back(halls[hall - 1].club);
  for (const auto* button : {&joinBtn, &fullStarBtn, &goldRefBtn, &DiamondsBtn, &CompleteBtn, &TrackBtn})
    btnsBtnArray.push_back(*button);
  // The medal level at the time the window starts; with no user present it is 0.
  lastMedalLv = Model::User::Me ? Model::User::Me->MedalLv : 0;
}

// --- Reward cell ---

void TalkRewardItemGrid::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // The frames' node names count from 1, so levels[0] is the node "1" and levels[6] the node "7".
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = NodeRef(root, std::to_string(i + 1));
  item = PartRef<engine::Image>(root, "Item");
  num = PartRef<engine::Text>(root, "num");
  item_btn = engine::Ref<engine::SceneObject>(root);
  const engine::Ref<TalkRewardItemGrid> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickItem(); }), UIType::CommonButton);
  // With no item set yet the cell stays as the layout has it; an owner that sets game_prop_id
  // later has to call showInit itself.
  if (!game_prop_id.empty()) showInit();
}

// Reads the item id from index 1 and the count from index 2; index 0 is not used here. With {0,
// 1001, 5} the cell shows the icon of item 1001 and the text "5".
void TalkRewardItemGrid::showInit() {
  if (game_prop_id.size() < 3) return;  // guard: no item and count to read
  engine::SceneObject* root = gameObject();
  // Frames are switched by child position, not through levels, so they must remain the first
  // children of the cell in order of quality. Hiding them first clears the frame of an item shown
  // before.
  for (size_t i = 0; i < levels.size() && i < static_cast<size_t>(root->childCount()); ++i) root->GetChild(i)->SetActive(false);
  auto row = Config::PropData::GetItem(game_prop_id[1]);
  // For an item without a table row the frames stay hidden, while the count and icon keep what
  // they had.
  if (!row) return;
  // A quality outside the seven frames shows none of them.
  if (row->prop_quality >= 1 && row->prop_quality <= static_cast<int32_t>(levels.size()) &&
      static_cast<size_t>(row->prop_quality - 1) < static_cast<size_t>(root->childCount()))
    root->GetChild(row->prop_quality - 1)->SetActive(true);
  if (engine::Text* count = num.get()) count->SetText(Qz::Format("{0}", game_prop_id[2]));
  engine::Image* icon = item.get();
  if (!icon) return;
  taskparts::LoadItemIcon(*this, icon, row->prop_icon);
}

// Needs just the item id at index 1, so two entries are enough here where showInit asks for three.
void TalkRewardItemGrid::OnClickItem() {
  if (game_prop_id.size() < 2) return;  // an empty cell leads nowhere
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // The id travels as a one-element list inside std::any, so the receiving window has to read
  // exactly std::vector<int32_t>. The parameter is set before Open is called.
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::vector<int32_t>{game_prop_id[1]}))
      .SetShowCoverBack(true)
      .Open();
}
