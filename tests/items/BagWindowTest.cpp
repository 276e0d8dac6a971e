// [items][WinNewBag] The bag window from the sample package's "bag_ui"/
// "NewBag", logged in as role 42 (level 12) on the fake game server: its
// goods page shows one cell per stack; the use button sends the chosen
// stack whole as Pb::UseItem, or shows the limit tip for a level the player
// has not reached; share and link attach the chosen item to the world
// chat, or tip that nothing is chosen; the bag redraws after the use
// answer; the HUD's backpack button opens it. The older bag WinBag ("bag")
// is the same bag holding the left black strip while it exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "home/WinHome.h"
#include "items/WinBag.h"
#include "items/WinNewBag.h"
#include "protocol/ids/CommonIds.h"
#include "support/sample/TemplateBundles.h"
#include "protocol/map/map_records.pb.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "protocol/PbID.h"
#include "protocol/common/item.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr uint32_t kUseItem = PbID::ToUInt(PbID::Message::UseItem);

Model::ItemBase ItemWithLimit(int32_t useLimit) {
  Model::ItemBase item;
  item.ConfigID = 7000;
  auto row = std::make_shared<Config::PropData>();
  row->prop_id = 7000;
  row->use_limit = useLimit;
  item.configData = row;
  return item;
}

void LimitRow(int32_t id, Config::Array<Config::Array<int32_t>> conditions) {
  auto row = std::make_shared<Config::GameLimitItem>();
  row->limit_id = id;
  row->limit_condit = std::move(conditions);
  Config::GameLimitItem::GameLimitItemConfigDic.Set(id, row);
}

TEST(BagUseLimit, PassesWithoutALevelConditionAndOtherwiseFromThatLevel) {
  using Conditions = Config::Array<Config::Array<int32_t>>;
  LimitRow(1, Conditions{Config::Array<int32_t>{4, 10}});
  LimitRow(2, Conditions{Config::Array<int32_t>{5, 99}});
  LimitRow(3, Conditions{});
  LimitRow(4, Conditions{Config::Array<int32_t>{3, 1}, Config::Array<int32_t>{4, 99}});
  struct Case {
    const char* what;
    int32_t useLimit;
    int32_t level;
    bool passes;
  };
  const Case cases[] = {
      {"no limit", 0, 1, true},
      {"a limit id without its row", 77, 1, true},
      {"a first condition of another kind", 2, 1, true},
      {"only the first condition counts", 4, 1, true},
      {"a limit row without conditions", 3, 1, true},
      {"below the level", 1, 9, false},
      {"at the level", 1, 10, true},
      {"above the level", 1, 11, true},
  };
  for (const Case& c : cases) EXPECT_EQ(BagWindow::UseLimitPasses(ItemWithLimit(c.useLimit), c.level), c.passes) << c.what;
  Model::ItemBase noRow;
  EXPECT_TRUE(BagWindow::UseLimitPasses(noRow, 1)) << "an item without its item row";
  Config::GameLimitItem::GameLimitItemConfigDic.Clear();
}

// The chat page is its own work: this window, registered under its class
// name on a template of its bundle, keeps what each open asked for and
// closes at once.
class ChatPageRecorder : public MainWin {
 public:
  static inline std::vector<std::vector<std::any>> opened;
  void OnInit(std::any param) override {
    MainWin::OnInit(param);
    if (const auto* slots = std::any_cast<std::vector<std::any>>(&param)) opened.push_back(*slots);
    Close();
  }
};

class BagWindowTest : public itemstest::ItemsFixture {
 protected:
  void SetUp() override {
    NDCPyrats::Register();
    ItemsFixture::SetUp();
    if (HasFatalFailure()) return;
    BagWindow::Register();
    ChatPageRecorder::opened.clear();
    engine::ComponentRegistry::Register<ChatPageRecorder>("WinChatPage");
    std::string error;
    ASSERT_TRUE(engine::testing::AddTemplateBundle(persistentFolder().parent_path(), "chat_ui",
                                                   std::vector<std::string>{"chat_page"}, &error))
        << error;
    // Stack 2001 has no limit (the fixture's row); 2006 asks for level 30.
    ItemRow(2006, 2, 0, 902);
    LimitRow(902, Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{4, 30}});
    Pb::User user = Player();
    Pb::Item* locked = user.mutable_userbag()->add_pileitemslist();
    locked->set_configid(2006);
    locked->set_instanceid(5);
    locked->set_num(2);
    ASSERT_NO_FATAL_FAILURE(EnterGame(user));
  }
  void TearDown() override {
    NDCPyrats::Curr_item = nullptr;
    StepWithIo(5);
    ItemsFixture::TearDown();
  }

  WinNewBag* OpenBag() {
    WinNewBag::Open(WinNewBag::Type_open::Goods);
    WinNewBag* bag = nullptr;
    if (!StepUntil([&] { return (bag = manager().GetWindow<WinNewBag>()) != nullptr; })) return nullptr;
    Step();  // its first frame: cells and buttons
    return bag;
  }
  bool Tap(WinNewBag* bag, const std::string& path) {
    engine::SceneObject* target = bag->gameObject()->Find(path);
    return target && ui().Tap(target);
  }
  bool TipShown(const std::string& key) {
    const std::optional<std::string> text = Localization::GetString(key);
    const auto tips = TipTexts();
    return text && std::find(tips.begin(), tips.end(), *text) != tips.end();
  }
};

TEST_F(BagWindowTest, TheGoodsPageShowsTheStacksAndTheUseButtonSendsTheChosenOneWhole) {
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->OpenType(), WinNewBag::Type_open::Goods);
  ASSERT_EQ(bag->ShownCellCount(), 2);
  ASSERT_NE(bag->GetThisProp(2006), nullptr);
  EXPECT_EQ(bag->GetThisProp(2006)->GetSiblingIndex(), 1) << "right after the cell template";

  // Nothing chosen: the use button sends nothing.
  ASSERT_TRUE(Tap(bag, "bg/info/btn_use"));
  ASSERT_TRUE(Tap(bag, "bg/grid/2001"));
  ASSERT_TRUE(bag->ChosenItem());
  EXPECT_EQ(bag->ChosenItem()->ConfigID, 2001);
  ASSERT_TRUE(Tap(bag, "bg/info/btn_use"));
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, kUseItem) > 0; }));
  const auto sent = Sent<Pb::UseItem>(ClientType::Game, kUseItem);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id(), 2001);
  EXPECT_EQ(sent[0].num(), 4);
  EXPECT_EQ(sent[0].instanceid(), 2);
  EXPECT_FALSE(TipShown(BagWindow::kUseLimitTip));

  // The level-30 stack: the limit tip, no request.
  ASSERT_TRUE(Tap(bag, "bg/grid/2006"));
  ASSERT_TRUE(Tap(bag, "bg/info/btn_use"));
  StepWithIo(5);
  EXPECT_TRUE(TipShown(BagWindow::kUseLimitTip));
  EXPECT_EQ(SentCount(ClientType::Game, kUseItem), 1u);
}

TEST_F(BagWindowTest, ATreasureMapStartsItsDigTripAndClosesTheBag) {
  // A treasure map (the fixture's row 1301, sub-type 13) with its dig spot.
  Pb::PyratsItem spot;
  spot.set_id(9);
  spot.set_mapid(1);
  Pb::Item record;
  record.set_configid(1301);
  record.set_instanceid(8);
  record.set_num(1);
  record.set_dataex(spot.SerializeAsString());
  const Model::ItemPtr map = Model::ItemBase::NewItemFromPb(record);
  ASSERT_TRUE(map && map->pyratsItem);
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(NDCPyrats::Instance(), nullptr);
  const engine::Ref<WinNewBag> open(bag);

  // The spot names no place: the trip's path is tried and refuses it
  // (logged), so the refused trip holds no map.
  ExpectError("目标点错误");
  bag->ChooseUseBtn(map);
  EXPECT_EQ(log().Count("目标点错误"), 1u) << "the dig trip was tried";
  EXPECT_EQ(NDCPyrats::Curr_item, nullptr) << "a refused trip holds no map";
  StepWithIo(5);
  EXPECT_FALSE(open) << "the bag closed";
  EXPECT_EQ(SentCount(ClientType::Game, kUseItem), 0u);
}

TEST_F(BagWindowTest, TheUseAnswerRedrawsTheCellsAndTheLinkSwitchesPage) {
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(Tap(bag, "bg/grid/2001"));
  // The stack went (change notice), then the use answer: one cell left and
  // nothing chosen.
  Pb::BagItemChange_Notify gone;
  Pb::Item* removed = gone.add_removelist();
  removed->set_configid(2001);
  removed->set_instanceid(2);
  Deliver(ClientType::Game, PbID::ToUInt(PbID::Message::BagItemChangeNotify), gone, "RecBagItemChangeNotify");
  EXPECT_EQ(bag->ShownCellCount(), 2) << "a change notice alone does not redraw";
  Deliver(ClientType::Game, kUseItem, Pb::UseItem_Response{}, "RecUseItemRequset");
  EXPECT_EQ(bag->ShownCellCount(), 1);
  EXPECT_FALSE(bag->ChosenItem());

  // The hyperlinks' switch of an open bag.
  EXPECT_TRUE(bag->Invoke("ShowInitBagFunc", 2));
  EXPECT_EQ(bag->OpenType(), WinNewBag::Type_open::Fashion);
  EXPECT_EQ(bag->ShownCellCount(), 0);
}

TEST_F(BagWindowTest, ShareAndLinkAttachTheChosenItemOrTipThatNoneIsChosen) {
  const auto& chats = ChatPageRecorder::opened;
  WinNewBag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  for (const char* button : {"bg/info/btn_share", "bg/info/btn_link"}) {
    ASSERT_TRUE(Tap(bag, button));
    StepWithIo(3);
    EXPECT_TRUE(TipShown(BagWindow::kNoItemTip)) << button;
  }
  EXPECT_TRUE(chats.empty());

  ASSERT_TRUE(Tap(bag, "bg/grid/2006"));
  for (const char* button : {"bg/info/btn_share", "bg/info/btn_link"}) {
    const size_t before = chats.size();
    ASSERT_TRUE(Tap(bag, button));
    ASSERT_TRUE(StepUntil([&] { return chats.size() > before; })) << button;
  }
  ASSERT_EQ(chats.size(), 2u);
  for (const auto& chat : chats) {
    ASSERT_EQ(chat.size(), 3u);
    EXPECT_EQ(std::any_cast<int32_t>(chat[0]), 4) << "the world channel";
    EXPECT_EQ(std::any_cast<int32_t>(chat[1]), 1) << "an item attachment";
    const auto& attach = std::any_cast<const Pb::ChatAttachItem&>(chat[2]);
    EXPECT_EQ(attach.id(), 5);
    EXPECT_EQ(attach.protoid(), 2006);
  }
}

TEST_F(BagWindowTest, TheHudsBackpackButtonOpensTheGoodsPage) {
  WinHome::Register();
  // Plug templates the sample package does not hold yet.
  AllowError("创建WinPlug失败");
  manager().CreateWindow("homeui", "home", "WinHome")->SetParam(std::any(int32_t{1})).SetShowCoverBack(false).Open();
  ASSERT_TRUE(StepUntil([] { return WinHome::OpenedHome.get() != nullptr; }));
  Step();
  WinHome* home = WinHome::OpenedHome.get();
  ASSERT_NE(home->GetBackpackButton(), nullptr);
  ASSERT_TRUE(ui().Tap(home->GetBackpackButton()));
  WinNewBag* bag = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (bag = manager().GetWindow<WinNewBag>()) != nullptr; }));
  Step();
  EXPECT_EQ(bag->OpenType(), WinNewBag::Type_open::Goods);
  EXPECT_EQ(bag->ShownCellCount(), 2);
}

}  // namespace

namespace {

TEST_F(BagWindowTest, TheOlderBagHoldsTheLeftBlackStripWhileItExists) {
  const int before = manager().leftBlackN;
  manager().CreateWindow<WinBag>("bag_ui", "bag")->SetParam(std::vector<std::any>{0}).SetShowCoverBack(false).Open();
  WinBag* bag = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (bag = manager().GetWindow<WinBag>()) != nullptr; }));
  Step();
  EXPECT_EQ(manager().leftBlackN, before + 1);
  EXPECT_EQ(bag->ShownCellCount(), 2) << "the goods page";
  bag->Close();
  StepWithIo(3);
  EXPECT_EQ(manager().GetWindow<WinBag>(), nullptr);
  EXPECT_EQ(manager().leftBlackN, before);
}

}  // namespace
