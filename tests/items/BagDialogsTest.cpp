// [items][WinUseItem][WinSellItem][WinUseSpecialInfo][WinSynthesis]
// [WinSubmitItem] The dialogs the bag opens, on the sample templates and the
// fake game server: the count bounds, the requests by kind and the count-0
// rule, one use in flight until its answer or error, the sale, the
// converted-currency notice, the treasure-map synthesis and the hand-in
// panel.
#include "BagFixture.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/MapFeatureScript.h"
#include "items/ItemDialogs.h"
#include "items/WinRewardChoice.h"
#include "items/WinRewardDetail.h"
#include "items/WinSubmitItem.h"
#include "items/WinSynthesis.h"
#include "model/Task.h"
#include "model/TaskStates.h"
#include "protocol/task/TaskTalk.h"
#include "protocol/task/task.pb.h"
#include "protocol/task/task_records.pb.h"
#include "protocol/map/map_feature.pb.h"
#include "tables/FamilyTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/WindowFiles.h"

namespace {

using bagtest::BagFixture;
using Button = ItemCountDialog::Bag_useBtnType;

TEST(ItemCountDialogCounts, TheCountButtonsKeepTheirBounds) {
  struct Case {
    Button button;
    int64_t count;
    int64_t owned;
    int64_t next;
  };
  const Case cases[] = {
      {Button::maxBtn, 1, 5, 5},    {Button::minBtn, 4, 5, 1},    {Button::minBtn, 0, 5, 1},
      {Button::addBtn, 1, 5, 2},    {Button::addBtn, 5, 5, 5},    {Button::addBtn, -1, 5, -1},
      {Button::reduceBtn, 2, 5, 1}, {Button::reduceBtn, 1, 5, 0}, {Button::reduceBtn, 0, 5, 0},
      {Button::reduceBtn, 6, 5, 6}, {Button::useBtn, 3, 5, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ItemCountDialog::NextCount(c.button, c.count, c.owned), c.next)
        << static_cast<int>(c.button) << " at " << c.count << " of " << c.owned;
  for (const char* name : {"closelBtn", "useBtn", "maxBtn", "minBtn", "addBtn", "reduceBtn"})
    EXPECT_TRUE(ItemCountDialog::ParseButton(name)) << name;
  EXPECT_FALSE(ItemCountDialog::ParseButton("Text"));
}

class BagDialogsTest : public BagFixture {
 protected:
  template <class T>
  T* OpenDialog(const char* templ, const char* type, const Model::ItemPtr& item) {
    manager().CreateWindow("bag_ui", templ, type)->SetParam(std::any(item)).SetShowCoverBack(true).Open();
    T* dialog = nullptr;
    if (!StepUntil([&] { return (dialog = dynamic_cast<T*>(manager().GetWindow(type))) != nullptr; })) return nullptr;
    StepWithIo(kSlideFrames);
    return dialog;
  }
  std::string Label(MainWin* window, const std::string& path) {
    engine::SceneObject* node = window->gameObject()->Find(path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static constexpr const char* kNum = "showTip/downBtns/bg/";
  // The panel's 1 s drop, after which a finger finds its buttons still.
  static constexpr int kSlideFrames = 40;
};

TEST_F(BagDialogsTest, TheUseDialogSendsItsKindsRequestOnEveryPressZeroIncluded) {
  Row(9101, 1);   // chest
  Row(9102, 0);   // ordinary
  Row(9103, 9);   // dress
  Row(9104, 21);  // chosen-reward chest
  ASSERT_NO_FATAL_FAILURE(EnterWith({{9101, 5}, {9102, 4}, {9103, 3}, {9104, 3}}));
  AllowError("没有奖励可以选择");

  // The bag's use button on a chest stack of 5 opens the dialog at 1 of 5.
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(TapCell(bag, 9101));
  ASSERT_TRUE(Tap(bag, "bg/showTip/downBtns/useBtn"));
  WinUseItem* use = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (use = manager().GetWindow<WinUseItem>()) != nullptr; }));
  StepWithIo(kSlideFrames);
  EXPECT_EQ(Label(use, std::string(kNum) + "num/Text (1)"), "1");
  EXPECT_EQ(Label(use, std::string(kNum) + "num/Text (2)"), "5");
  // Refused answers keep the dialog open. Down to 0: the use button sends
  // num 0.
  items_->SetError(ClientType::Game, 10308, 5001);
  ASSERT_TRUE(Tap(use, std::string(kNum) + "reduceBtn"));
  EXPECT_EQ(use->currUseNum, 0);
  ASSERT_TRUE(Tap(use, "showTip/downBtns/useBtn"));
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, 10308) == 1; }));
  EXPECT_EQ(Sent<Pb::ItemOpenChest>(ClientType::Game, 10308)[0].num(), 0);
  // The whole stack: each press sends, answered or not; the dialog stays
  // open while they are under way.
  ASSERT_TRUE(Tap(use, std::string(kNum) + "maxBtn"));
  use->OnClick(Button::useBtn);
  use->OnClick(Button::useBtn);
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, 10308) == 3; }));
  StepWithIo(5);
  EXPECT_EQ(Sent<Pb::ItemOpenChest>(ClientType::Game, 10308)[2].num(), 5);
  EXPECT_EQ(manager().GetWindow<WinUseItem>(), use);
  // Now answered: the dialog closes and both bags hear "RecUseItemInfo".
  // (The error's tip goes first: it lies over the dialog's buttons.)
  manager().CloseAllTips();
  StepWithIo(2);
  items_->SetError(ClientType::Game, 10308, 0);
  ASSERT_TRUE(Tap(use, "showTip/downBtns/useBtn"));
  const engine::Ref<WinUseItem> open(use);
  ASSERT_TRUE(Pump([&] { return !open; }));
  EXPECT_EQ(SentCount(ClientType::Game, 10308), 4u);
  bag->Close();
  StepWithIo(3);

  // The other kinds, straight from the dialog.
  struct Case {
    int32_t config;
    uint32_t packet;
  };
  for (const Case& c : {Case{9102, 10302}, Case{9103, 10310}}) {
    WinUseItem* dialog = OpenDialog<WinUseItem>("use", "WinUseItem", StackOf(c.config));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Tap(dialog, std::string(kNum) + "addBtn"));
    ASSERT_TRUE(Tap(dialog, "showTip/downBtns/useBtn"));
    ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, c.packet) == 1; })) << c.config;
    if (c.packet == 10302) {
      const auto sent = Sent<Pb::UseItem>(ClientType::Game, 10302)[0];
      EXPECT_EQ(sent.num(), 2);
      EXPECT_EQ(sent.id(), 9102);
      EXPECT_EQ(sent.instanceid(), StackOf(9102)->InstanceID);
    } else {
      EXPECT_EQ(Sent<Pb::UseDressItem>(ClientType::Game, c.packet)[0].num(), 2);
    }
    // The fake server leaves plain uses unanswered; the answer comes here.
    if (c.packet == 10302) items_->Send(ClientType::Game, 10302, Pb::UseItem_Response());
    const engine::Ref<WinUseItem> gone(dialog);
    ASSERT_TRUE(Pump([&] { return !gone; })) << c.config << ": the answer closes the dialog";
  }
  // A chosen-reward chest opens the choice over the dialog, which stays.
  WinUseItem* dialog = OpenDialog<WinUseItem>("use", "WinUseItem", StackOf(9104));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Tap(dialog, std::string(kNum) + "maxBtn"));
  ASSERT_TRUE(Tap(dialog, "showTip/downBtns/useBtn"));
  WinRewardChoice* choice = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (choice = manager().GetWindow<WinRewardChoice>()) != nullptr; }));
  EXPECT_EQ(choice->ID, 9104);
  EXPECT_EQ(choice->Num, 3);
  EXPECT_EQ(manager().GetWindow<WinUseItem>(), dialog);
}

TEST_F(BagDialogsTest, TheSellDialogStartsAtNothingAndSellsTheChosenCount) {
  Row(9201, 0);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{9201, 5}}));
  WinSellItem* sell = OpenDialog<WinSellItem>("sell", "WinSellItem", StackOf(9201));
  ASSERT_NE(sell, nullptr);
  EXPECT_EQ(Label(sell, std::string(kNum) + "num/Text"), "0/5");
  // Selling at once sends num 0 and closes.
  {
    const engine::Ref<WinSellItem> first(sell);
    ASSERT_TRUE(Tap(sell, "showTip/downBtns/useBtn"));
    ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, 10303) == 1; }));
    EXPECT_EQ(Sent<Pb::SellItem>(ClientType::Game, 10303)[0].num(), 0);
    ASSERT_TRUE(StepUntil([&] { return !first; }, 120));
  }
  sell = OpenDialog<WinSellItem>("sell", "WinSellItem", StackOf(9201));
  ASSERT_NE(sell, nullptr);
  ASSERT_TRUE(Tap(sell, std::string(kNum) + "reduceBtn"));
  EXPECT_EQ(sell->currUseNum, 0);
  ASSERT_TRUE(Tap(sell, std::string(kNum) + "addBtn"));
  ASSERT_TRUE(Tap(sell, std::string(kNum) + "addBtn"));
  EXPECT_EQ(Label(sell, std::string(kNum) + "num/Text"), "2/5");
  const engine::Ref<WinSellItem> open(sell);
  ASSERT_TRUE(Tap(sell, "showTip/downBtns/useBtn"));
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, 10303) == 2; }));
  const auto sent = Sent<Pb::SellItem>(ClientType::Game, 10303)[1];
  EXPECT_EQ(sent.id(), 9201);
  EXPECT_EQ(sent.num(), 2);
  EXPECT_EQ(sent.instanceid(), StackOf(9201)->InstanceID);
  ASSERT_TRUE(StepUntil([&] { return !open; }, 120)) << "the dialog closes right after sending";
}

TEST_F(BagDialogsTest, AConvertedDressItemNamesItselfAndTheCurrencyItBecame) {
  Row(9301, 9)->Setprop_name("晚礼服");
  Row(2, 0, 1)->Setprop_name("钻石");
  ASSERT_NO_FATAL_FAILURE(EnterWith({{9301, 1}}));
  items_->SetConversion(2, 300);
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  bag->OnClick(BagWindow::Bag_BtnType::useBtn);
  WinUseSpecialInfo* info = nullptr;
  ASSERT_TRUE(Pump([&] { return (info = manager().GetWindow<WinUseSpecialInfo>()) != nullptr; }));
  StepWithIo(kSlideFrames);
  EXPECT_EQ(info->itemtype, 2);
  EXPECT_EQ(info->itemNum, 300);
  EXPECT_EQ(Label(info, "showTip/gridInfo/name"), "钻石");
  EXPECT_EQ(Label(info, "showTip/downBtns/Text"), Localization::StrFormat(WinUseSpecialInfo::kInfoText, "晚礼服", "钻石"));
  const engine::Ref<WinUseSpecialInfo> open(info);
  ASSERT_TRUE(Tap(info, "showTip/downBtns/EnterBtn"));
  ASSERT_TRUE(StepUntil([&] { return !open; }, 120));
}

TEST_F(BagDialogsTest, TheSynthesisListsTheFragmentsRecipesAndTipsEachMapMade) {
  fixtures::MapFeatureScript features(*server_);
  Row(9401, 12);                               // the fragment
  Row(9402, 2);                                // a second material, not held
  Row(9411, 13)->prop_quality = 7;             // the map recipe 31 makes
  Row(9412, 13)->prop_quality = 3;             // a second map in the answer
  auto recipe = [](int32_t id, int32_t quality, std::vector<std::vector<int32_t>> costs) {
    auto row = std::make_shared<Config::PyratsSynthesis>();
    row->Id = id;
    row->quality = quality;
    std::vector<Config::Array<int32_t>> list;
    for (auto& cost : costs) list.push_back(Config::Array<int32_t>(cost));
    row->cost_items = Config::Array<Config::Array<int32_t>>(std::move(list));
    Config::PyratsSynthesis::PyratsSynthesisConfigDic.Set(id, row);
  };
  recipe(31, 2, {{9401, 3}});
  recipe(32, 3, {{9401, 2}, {9402, 1}});
  auto made = std::make_shared<Config::PyratsMain>();
  made->pyrats_id = 9411;
  made->quality = 2;
  Config::PyratsMain::PyratsMainConfigDic.Set(9411, made);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{9401, 4}}));
  AllowError("藏宝图合成没有藏宝图");  // recipe 32's quality has no map row

  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE(bag->tipBtns[4]->activeSelf()) << "a fragment shows the compose button";
  ASSERT_TRUE(Tap(bag, "bg/showTip/downBtns/composeBtn"));
  WinSynthesis* window = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (window = manager().GetWindow<WinSynthesis>()) != nullptr; }));
  StepWithIo(3);
  engine::SceneObject* content = window->Content.get();
  ASSERT_NE(content->FindChild("0_31"), nullptr);
  ASSERT_NE(content->FindChild("1_32"), nullptr);
  EXPECT_EQ(Label(window, "background/mid/Scroll View/Viewport/Content/0_31/items/0/num"), "<color=#128FD1>4</color>/3");
  EXPECT_EQ(Label(window, "background/mid/Scroll View/Viewport/Content/1_32/items/1/num"), "<color=#FF0096>0</color>/1");

  // Short of the second material: a tip, nothing sent.
  ASSERT_TRUE(Tap(window, "background/mid/Scroll View/Viewport/Content/1_32/hecheng"));
  StepWithIo(3);
  EXPECT_TRUE(TipShown(WinSynthesis::kShortTip));
  EXPECT_EQ(SentCount(ClientType::Game, 270001), 0u);
  manager().CloseAllTips();
  StepWithIo(2);

  // Each tap is a request of its own, answered or not: with the server
  // silent, a second tap sends again.
  server_->OnPacket(ClientType::Game, 270001, [](fixtures::GameServer&, const fixtures::GameServer::Packet&) {});
  for (int tap = 0; tap < 2; ++tap)
    ASSERT_TRUE(Tap(window, "background/mid/Scroll View/Viewport/Content/0_31/hecheng"));
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, 270001) == 2u; }));
  StepWithIo(3);
  EXPECT_EQ(SentCount(ClientType::Game, 270001), 2u);

  // Two maps made: one tip each, in its quality's colour.
  fixtures::MapFeatureScript answering(*server_);
  std::vector<Pb::Item> granted(2);
  granted[0].set_configid(9411);
  granted[1].set_configid(9412);
  answering.SetSynthesisItems(granted);
  ASSERT_TRUE(Tap(window, "background/mid/Scroll View/Viewport/Content/0_31/hecheng"));
  ASSERT_TRUE(Pump([&] { return TipTexts().size() == 2u; }));
  StepWithIo(3);
  const auto sent = Sent<Pb::PyratsSynthesisReq>(ClientType::Game, 270001);
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& request : sent) {
    EXPECT_EQ(request.qualityid(), 31);
    EXPECT_EQ(request.num(), 1);
  }
  const std::string prefix = Localization::StrFormat(WinSynthesis::kMadeText);
  EXPECT_EQ(TipTexts(), (std::vector<std::string>{prefix + "<color=#CD17F9>item 9411</color>",
                                                  prefix + "<color=#2A8BD1>item 9412</color>"}));
  ExpectError("合成道具品质超出范围");
  EXPECT_EQ(WinSynthesis::QualityColour(0), "#C1C1C1") << "outside 1-7: the first colour, logged";
  Config::PyratsSynthesis::PyratsSynthesisConfigDic.Clear();
  Config::PyratsMain::PyratsMainConfigDic.Clear();
}

TEST_F(BagDialogsTest, TheHandInPanelListsTheNamedStacksAndHandsInThePicksThroughTheTaskController) {
  // The task talk's registration, as the app's: it answers the panel's submit.
  TaskTalk::Register();
  for (int32_t id : {9501, 9502, 9503}) Row(id, 0);
  ASSERT_NO_FATAL_FAILURE(EnterWith({{9501, 2}, {9503, 4}}));
  AllowError("任务配置不存在");  // a task without its table row
  // The target's condition names (item, count) pairs; 9502 is not held.
  auto limit = std::make_shared<Config::TaskLimit>();
  limit->limit_id = 7312;
  limit->limit_condit = {{5, 1}, {23, 9503, 1, 9502, 1, 9501, 2}};
  auto task = std::make_shared<Model::Task>(Pb::TaskState());
  task->TaskID = 7301;
  // The target is the second step of its task's completion list.
  auto row = std::make_shared<Config::Task>();
  row->completeValue = {7311, 7312, 7313};
  task->TaskConfig = row;
  auto target = std::make_shared<Model::TaskTargetState>(Pb::TaskTargetState());
  target->taskLimit = limit;
  target->ConditIndex = 1;
  auto open = [&] {
    manager()
        .CreateWindow(BundlePath::bag_ui, MainWinFile::SubmitItem, "WinSubmitItem")
        ->SetParam(std::any(std::vector<std::any>{std::any(task), std::any(target)}))
        .SetShowCoverBack(false)
        .Open();
    WinSubmitItem* panel = nullptr;
    StepUntil([&] { return (panel = manager().GetWindow<WinSubmitItem>()) != nullptr; });
    StepWithIo(2);
    return panel;
  };
  WinSubmitItem* panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->noItemTip->activeSelf());
  EXPECT_EQ(ChildNames(panel->Item_Content.get()), (std::vector<std::string>{"grid", "9503", "9501"}));
  EXPECT_EQ(Label(panel, "showTip/mid/AllgridArr/Scroll View/Viewport/Content/9503/num"), "4");
  int hides = 0;
  panel->SetClickCallBack(WinSubmitItem::nonParamDelegate([&] { ++hides; }));
  // Nothing picked: the button sends nothing and the panel stays.
  ASSERT_TRUE(Tap(panel, "showTip/downBtns/useBtn"));
  StepWithIo(3);
  EXPECT_EQ(SentCount(ClientType::Game, 70023), 0u);
  // Two taps deselect again; picks go out in list order.
  engine::SceneObject* first = panel->Item_Content->FindChild("9503");
  engine::SceneObject* second = panel->Item_Content->FindChild("9501");
  ASSERT_TRUE(ui().Tap(second));
  ASSERT_TRUE(ui().Tap(first));
  EXPECT_TRUE(first->Find("selected")->activeSelf());
  ASSERT_TRUE(ui().Tap(second));
  EXPECT_FALSE(second->Find("selected")->activeSelf());
  ASSERT_TRUE(ui().Tap(second));
  const engine::Ref<WinSubmitItem> shown(panel);
  ASSERT_TRUE(Tap(panel, "showTip/downBtns/useBtn"));
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, 70023) == 1; }));
  const auto sent = Sent<Pb::Task_TargetTurnOver>(ClientType::Game, 70023)[0];
  EXPECT_EQ(sent.taskid(), 7301);
  EXPECT_EQ(std::vector<int32_t>(sent.targetindexes().begin(), sent.targetindexes().end()),
            (std::vector<int32_t>{1, 1}))
      << "the target's step, then its condition";
  EXPECT_EQ(std::vector<int32_t>(sent.itemids().begin(), sent.itemids().end()), (std::vector<int32_t>{9503, 9501}));
  EXPECT_EQ(hides, 1);
  StepWithIo(3);
  EXPECT_FALSE(shown);

  // Holding none of the named items: the empty tip; the exit ends the dialogue.
  target->ConditIndex = 0;
  panel = open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->noItemTip->activeSelf());
  EXPECT_EQ(ChildNames(panel->Item_Content.get()), std::vector<std::string>{"grid"});
  int exits = 0;
  panel->SetExitCallBack(WinSubmitItem::nonParamDelegate([&] { ++exits; }));
  const engine::Ref<WinSubmitItem> again(panel);
  ASSERT_TRUE(Tap(panel, "showTip/mid/exit"));
  StepWithIo(3);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(again);
  EXPECT_EQ(BagRequests(), 0u);
}

// A group's preview lists its entries with nested groups expanded in
// place, to any depth; a group that names one on its own road is left out
// and logged.
TEST_F(BagDialogsTest, TheRewardPreviewExpandsNestedGroupsAndStopsAtALoop) {
  for (int32_t id : {9601, 9602, 9603}) Row(id, 0);
  auto group = [](int32_t id, int32_t type, std::vector<std::vector<int32_t>> entries) {
    auto row = std::make_shared<Config::Game_Reward>();
    row->reward_id = id;
    row->reward_type = type;
    std::vector<Config::Array<int32_t>> list;
    for (auto& entry : entries) list.push_back(Config::Array<int32_t>(entry));
    row->props_id = Config::Array<Config::Array<int32_t>>(std::move(list));
    Config::Game_Reward::GameRewardConfigDic.Set(id, row);
  };
  group(701, 1, {{2, 9601, 2}, {3, 702, 0}, {3, 701, 0}});
  group(702, 2, {{2, 9602, 1}, {3, 703, 0}});
  group(703, 2, {{3, 702, 0}, {2, 9603, 4}});
  ASSERT_NO_FATAL_FAILURE(EnterWith({}));
  ExpectError(WinRewardDetail::kLoop);
  manager()
      .CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")
      ->SetParam(int32_t{701})
      .SetShowCoverBack(true)
      .Open();
  WinRewardDetail* detail = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (detail = manager().GetWindow<WinRewardDetail>()) != nullptr; }));
  StepWithIo(3);
  std::vector<std::string> counts;
  for (int i = 0; i < detail->Content->childCount(); ++i) {
    engine::SceneObject* cell = detail->Content->GetChild(i);
    if (cell->activeSelf()) counts.push_back(Label(detail, "Bg/Center/ViewPort/Content/" + cell->name() + "/Bord/Count"));
  }
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_EQ(WinRewardDetail::Entries(*Config::Game_Reward::GetGameReward(701)),
            (std::vector<std::vector<int32_t>>{{2, 9601, 2}, {2, 9602, 1}, {2, 9603, 4}}));
  // Nested to any depth: a chain of twelve groups still shows its leaf.
  for (int32_t id = 710; id < 721; ++id) group(id, 2, {{3, id + 1, 0}});
  group(721, 2, {{2, 9603, 4}});
  EXPECT_EQ(WinRewardDetail::Entries(*Config::Game_Reward::GetGameReward(710)),
            (std::vector<std::vector<int32_t>>{{2, 9603, 4}}));
  EXPECT_EQ(Label(detail, "Bg/Deblocking/Describe"), Localization::StrFormat(WinRewardDetail::kChestText));
  EXPECT_FALSE(detail->xunlu->activeSelf());
  const engine::Ref<WinRewardDetail> open(detail);
  ASSERT_TRUE(Tap(detail, "Bg/Deblocking/Back"));
  StepWithIo(3);
  EXPECT_FALSE(open);
  Config::Game_Reward::GameRewardConfigDic.Clear();
}

}  // namespace
