// [items][rewards] The reward road on the sample package's templates, logged
// in as role 42 on the fake game server: the reward manager (registered and
// hooked as the client does it, on an object named as Main's child) turns
// the bag controller's chest answers and direct grants into item reward
// windows: one list, refilled by every grant, shown at once or, when the
// grant held a pet, after the new-pet presentation. The reward cells' counts
// and pet marks as tables, and the self-choice chest's picks down to its
// 10317 request and answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "items/ShowConsumeItemInfo.h"
#include "support/RewardWindow.h"
#include "support/UiDriver.h"
#include "support/WindowProbes.h"
#include "items/WinPublicItmeInfo.h"
#include "items/RewardManager.h"
#include "items/WinItemReward.h"
#include "items/WInRewardItemInfo.h"
#include "items/WinRewardChoice.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "net/Messenger.h"
#include "tables/ConstantTables.h"
#include "protocol/common/item.pb.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "tables/ZCrystalTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// The ways-to-get window belongs to the HUD: this one keeps what it was
// opened with.
class GetWayProbe : public MainWin {
 public:
  static inline std::vector<std::vector<int32_t>> opened;
  void OnInit(std::any param) override {
    if (const auto* ids = std::any_cast<std::vector<int32_t>>(&param)) opened.push_back(*ids);
  }
};

// The new-pet window of the pet presentation: a tap confirms and closes it.
class NewPetShowProbe : public MainWin {
 public:
  void Sure() {
    OnConfirmDelegate.Invoke();
    Close();
  }
};

constexpr int32_t kPet = 13080001;
constexpr int32_t kChoiceChest = 10040002;

std::string TextOf(SceneObject* node) {
  auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : std::string("<no label>");
}

class RewardsTest : public itemstest::ItemsFixture {
 protected:
  void SetUp() override {
    NDCPyrats::Register();
    ItemsFixture::SetUp();
    if (HasFatalFailure()) return;
    if (!engine::ComponentRegistry::Find("WinGetWay")) engine::ComponentRegistry::Register<GetWayProbe>("WinGetWay");
    if (!engine::ComponentRegistry::Find("WinNewPetShow"))
      engine::ComponentRegistry::Register<NewPetShowProbe>("WinNewPetShow");
    GetWayProbe::opened.clear();
    // Rows with the package's sprites; 2003 and 2006 are held 3 and 7 times.
    Row(100, 1, 0, "icon_fashion", 1);
    Row(101, 1, 0, "icon_fashion", 1);
    Row(2001, 2, 1, "icon_2001", 3);
    Row(2003, 2, 0, "ball_common", 2);
    Row(2006, 2, 0, "ball_super", 2);
    Row(2, 1, 0, "icon_fashion", 3);
    Row(kPet, 5, 0, "pet_13080001", 3);
    Row(1001, 2, 0, "ball_common", 2);
    Row(1003, 2, 0, "ball_super", 2);
    Row(kChoiceChest, 2, 21, "box_chest", 4)->prop_use = Config::Array<int32_t>{2, 501, 502, 503};
    // The chat's line of a granted item, and its quality colours.
    auto line = std::make_shared<Config::MessageContent>();
    line->message_id = 1004;
    line->messageContent = "messageContent_1004";
    Config::MessageContent::MessageContentConfigDic.Set(1004, line);
    Config::GameConstant::GetItemDefault()->prop_quality =
        Config::Array<std::string>{"ffffff", "36d34a", "3aa0ff", "c050ff", "ffa800", "ff4040", "ff4040"};
    Group(501, {2, 2003, 3});
    Group(502, {2, 2006, 2});
    Group(503, {1, 100, 500});
    Pb::User user = Player();
    for (auto [config, instance, num] : {std::array<int32_t, 3>{2003, 11, 3}, std::array<int32_t, 3>{2006, 12, 7}}) {
      Pb::Item* stack = user.mutable_userbag()->add_pileitemslist();
      stack->set_configid(config);
      stack->set_instanceid(instance);
      stack->set_num(num);
    }
    ASSERT_NO_FATAL_FAILURE(EnterGame(user));
    // Main makes this child at start-up and adds the registered class.
    holder_ = SceneObject::Create(RewardManager::kClassName);
    holder_->AddComponent(RewardManager::kClassName);
    Step();
    ASSERT_NE(RewardManager::Instance(), nullptr);
    Messenger::AddGlobalListener<>(Model::Chat::CreateChatStr, Messenger::Callback<>([this] { ++broadcasts_; }));
  }
  void TearDown() override {
    Config::Game_Reward::GameRewardConfigDic.Clear();
    Config::MessageContent::MessageContentConfigDic.Clear();
    ItemsFixture::TearDown();
  }

  static std::shared_ptr<Config::PropData> Row(int32_t id, int32_t type, int32_t type2, const char* icon,
                                               int32_t quality) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_type = type;
    row->prop_type2 = type2;
    row->prop_icon = icon;
    row->prop_quality = quality;
    row->Setprop_name(Config::Text("item" + std::to_string(id)));
    Config::PropData::PropConfigDic.Set(id, row);
    return row;
  }
  static void Group(int32_t id, std::vector<int32_t> entry) {
    auto row = std::make_shared<Config::Game_Reward>();
    row->reward_id = id;
    row->props_id = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>(entry)};
    Config::Game_Reward::GameRewardConfigDic.Set(id, row);
  }

  // The open reward window once its first frame ran, or none.
  WinItemReward* RewardWindow() {
    WinItemReward* win = nullptr;
    if (!Pump([&] { return (win = manager().GetWindow<WinItemReward>()) != nullptr; })) return nullptr;
    Step();
    return win;
  }
  static std::vector<std::string> CellNames(const ItemRewardWindow& win) {
    std::vector<std::string> names;
    for (const auto& cell : win.cells())
      if (cell) names.push_back(cell->name());
    return names;
  }
  // The system lines of the chat, oldest first, as their item texts read.
  std::vector<std::string> SystemLines() {
    std::vector<std::string> lines;
    auto* group = me().m_ChatData ? me().m_ChatData->GetChatGroup(7) : nullptr;
    if (!group) return lines;
    for (const auto& line : *group)
      if (line && line->chatAttachNamesByColor && !line->chatAttachNamesByColor->empty())
        lines.push_back(line->chatAttachNamesByColor->front());
    return lines;
  }
  bool CloseByTap(ItemRewardWindow* win) {
    const engine::Ref<ItemRewardWindow> open(win);
    if (!ui().Tap(win->gameObject()->Find("Text"))) return false;
    StepWithIo(3);
    return !open;
  }
  bool RewardListed() {
    return std::any_of(manager()._winInfoList.begin(), manager()._winInfoList.end(),
                       [](const auto& info) { return info->Type() == "WinItemReward"; });
  }

  SceneObject* holder_ = nullptr;
  int broadcasts_ = 0;
};

TEST_F(RewardsTest, AChestAnswerShowsItsKnownItemsInWireOrderWithOneChatLineEach) {
  // Two results: 100, an id the tables lack, then 2001.
  items_->SetChestResults({{{100, 350}, {999999, 1}}, {{2001, 2}}});
  Pb::ItemOpenChest open;
  open.set_itemprotoid(2001);
  open.set_num(1);
  bag()->SendItemOpenChest(open);
  WinItemReward* win = RewardWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CellNames(*win), (std::vector<std::string>{"100", "2001"}));
  const std::string exp = Localization::GetString(WinItemReward::kExpUnit).value();
  const std::string got = Localization::GetString(WinItemReward::kItemUnit).value();
  // Each line: the count with its unit, then the item's link.
  const auto lines = SystemLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("350" + exp + "<a href=", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("[item100]"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("2" + got + "<a href=", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("[item2001]"), std::string::npos) << lines[1];
  EXPECT_EQ(broadcasts_, 1);
  EXPECT_EQ(TextOf(win->cells()[1]->Find("num")), "2");
  // Both frames arrive and show.
  StepWithIo(5);
  EXPECT_TRUE(win->cells()[0]->Find("Quality")->activeSelf());

  // A cell's tap carries no click kind, the window's own a common button's.
  using Kind = UIPointerEventTrigger::UIType;
  EXPECT_EQ(engine::testing::ClickKinds(win->cells()[1].get()), std::vector<Kind>{Kind::Other});
  EXPECT_EQ(engine::testing::ClickKinds(win->gameObject()), std::vector<Kind>{Kind::CommonButton});
  // A cell opens its ways to get and leaves the window open; beside the
  // cells the tap closes it.
  ASSERT_TRUE(ui().Tap(win->cells()[1].get()));
  StepWithIo(5);
  ASSERT_EQ(GetWayProbe::opened.size(), 1u);
  EXPECT_EQ(GetWayProbe::opened[0], (std::vector<int32_t>{2001}));
  ASSERT_NE(manager().GetWindow<WinItemReward>(), nullptr);
  if (MainWin* way = manager().GetWindow("WinGetWay")) way->Close();
  StepWithIo(2);
  EXPECT_TRUE(CloseByTap(manager().GetWindow<WinItemReward>()));
}

// The cell template carries a sprite on both images: a load that finds
// none empties its image, the frame still shows, the other cell keeps the
// sprites it loaded.
TEST_F(RewardsTest, ASpriteTheBundleLacksLeavesItsImageEmptyAndTheFrameShown) {
  Row(1001, 2, 0, "no_such_icon", 7);  // neither "no_such_icon" nor "p_7"
  ExpectError("创建图片模板出错,prop_icon不存在Name:item1001");
  ExpectError("创建图片模板出错,prop_quality不存在Name:item1001");
  RewardManager::Instance()->SetReward({{1001, 4}, {2001, 1}});
  WinItemReward* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow<WinItemReward>()) != nullptr; }));
  ASSERT_TRUE(win->cells().empty()) << "planted before the first frame";
  SceneObject* grid = win->gameObject()->Find("bg/scroll/mid/grid");
  ASSERT_NE(grid, nullptr);
  auto planted = std::make_shared<engine::Sprite>("template", nullptr, engine::SpriteData{});
  for (const char* image : {"Item", "Quality"}) grid->Find(image)->GetComponent<engine::Image>()->SetSprite(planted);
  StepWithIo(6);
  ASSERT_EQ(CellNames(*win), (std::vector<std::string>{"1001", "2001"}));
  auto sprite = [&](int cell, const char* image) {
    return win->cells()[cell]->Find(image)->GetComponent<engine::Image>()->sprite();
  };
  EXPECT_EQ(sprite(0, "Item"), nullptr);
  EXPECT_EQ(sprite(0, "Quality"), nullptr);
  EXPECT_TRUE(win->cells()[0]->Find("Quality")->activeSelf());
  for (const char* image : {"Item", "Quality"}) {
    ASSERT_NE(sprite(1, image), nullptr) << image;
    EXPECT_NE(sprite(1, image), planted) << image;
  }
  EXPECT_TRUE(win->cells()[1]->Find("Quality")->activeSelf());
}

TEST_F(RewardsTest, NothingOpensForPetsOnlyUnknownOrEmptyRewards) {
  struct Case {
    const char* what;
    RewardManager::Items items;
  };
  const Case cases[] = {
      {"pets only", {{kPet, 1}}},
      {"unknown ids only", {{999999, 3}}},
      {"an empty map", {}},
  };
  for (const Case& c : cases) {
    RewardManager::Instance()->SetReward(c.items);
    StepWithIo(40);
    EXPECT_FALSE(RewardListed()) << c.what;
  }
  // A missing group changes nothing either.
  RewardManager::Instance()->SetReward(424242);
  StepWithIo(5);
  EXPECT_FALSE(RewardListed());
  EXPECT_TRUE(SystemLines().empty());
  EXPECT_EQ(broadcasts_, 0);
}

TEST_F(RewardsTest, AnOrdinaryChestAfterOneThatHeldAPetShowsAtOnce) {
  // The first chest yields a pet and an item: its list waits for the pet
  // presentation. The second yields items only.
  Pb::ItemOpenChest open;
  open.set_itemprotoid(2001);
  open.set_num(1);
  items_->SetChestResults({{{kPet, 1}, {2001, 1}}});
  bag()->SendItemOpenChest(open);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCBag::kRecItemOpenChest.name)) == 1; }));
  items_->SetChestResults({{{2003, 2}}});
  bag()->SendItemOpenChest(open);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCBag::kRecItemOpenChest.name)) == 2; }));
  // Frames from the second answer to its open window (40 s at most).
  int frames = 0;
  while (!manager().GetWindow<WinItemReward>() && frames < 1200) {
    Step();
    ++frames;
  }
  EXPECT_LE(frames, 1) << "opened after " << frames * kFrameSeconds << " s";
  WinItemReward* win = RewardWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CellNames(*win), (std::vector<std::string>{"2003"}));
}

TEST_F(RewardsTest, GrantsBeforeTheWindowsFirstFrameReplaceItsListAndGrantsWhileItIsOpenAreNotShown) {
  RewardManager& rewards = *RewardManager::Instance();
  // Two grants in one frame: one window, with the second one's items.
  rewards.SetReward({{100, 1}});
  rewards.SetReward({{2001, 2}});
  WinItemReward* win = RewardWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CellNames(*win), (std::vector<std::string>{"2001"}));
  // A grant while it is open leaves its cells, and nothing opens once it
  // has closed.
  rewards.SetReward(501);  // a group: its one entry, 2003 x 3
  StepWithIo(10);
  EXPECT_EQ(CellNames(*win), (std::vector<std::string>{"2001"}));
  EXPECT_EQ(TextOf(win->cells()[0]->Find("num")), "2");
  ASSERT_TRUE(CloseByTap(win));
  StepWithIo(40);
  EXPECT_FALSE(RewardListed());
  EXPECT_EQ(SystemLines().size(), 1u);
  EXPECT_EQ(broadcasts_, 1);

  // An empty map right after a grant: a gathered one leaves the list, a
  // message's map empties it (an empty window, no chat line).
  struct Case {
    const char* what;
    bool gathered;
    std::vector<std::string> cells;
  };
  const Case cases[] = {{"an empty gathered map", true, {"100"}}, {"an empty message map", false, {}}};
  for (const Case& c : cases) {
    rewards.SetReward({{100, 1}});
    if (c.gathered)
      rewards.SetReward(RewardManager::ItemDictionary{});
    else
      rewards.SetReward(RewardManager::Items{});
    WinItemReward* next = RewardWindow();
    ASSERT_NE(next, nullptr) << c.what;
    EXPECT_EQ(CellNames(*next), c.cells) << c.what;
    ASSERT_TRUE(CloseByTap(next)) << c.what;
  }
  EXPECT_EQ(SystemLines().size(), 2u);
  EXPECT_EQ(broadcasts_, 2);
}

// Two grants of one item (a camp collection's list names it twice): its
// one cell and its chat line show the sum, held at the count's bounds.
TEST_F(RewardsTest, AnItemGrantedTwiceShowsItsSumHeldAtTheBounds) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    int64_t first, second;
    std::string sum;
  } cases[] = {{5, 7, "12"},
               {kMax, kMax, std::to_string(kMax)},
               {kMax, 1, std::to_string(kMax)},
               {kMin, kMin, std::to_string(kMin)},
               {kMax, kMin, "-1"}};
  const std::string unit = Localization::GetString(WinItemReward::kItemUnit).value();
  size_t lines = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sum);
    RewardManager::Instance()->SetReward({{2001, c.first}, {2001, c.second}});
    WinItemReward* win = RewardWindow();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(engine::testing::RewardCellsShown(), (std::vector<engine::testing::RewardCell>{{"2001", c.sum}}));
    const auto shown = SystemLines();
    ASSERT_EQ(shown.size(), ++lines);
    EXPECT_EQ(shown.back().rfind(c.sum + unit + "<a href=", 0), 0u) << shown.back();
    ASSERT_TRUE(CloseByTap(win));
  }
}

TEST_F(RewardsTest, APetRewardWaitsForTheEndOfAPresentationAndItsLastWindowWithoutATimeOut) {
  RewardManager& rewards = *RewardManager::Instance();
  auto petWindow = [&] { return dynamic_cast<NewPetShowProbe*>(manager().GetWindow("WinNewPetShow")); };
  // The pet presentation shows the new pet; the items granted with it wait
  // for as long as it runs.
  Pb::Pet_Created_Notify notice;
  Pb::Pet* pet = notice.add_pets();
  pet->set_id(77);
  pet->set_protoid(kPet);
  ControlGetNewPetData::Instance()->SetData(notice);
  ASSERT_TRUE(StepUntil([&] { return petWindow() != nullptr; }));
  rewards.SetReward({{kPet, 1}, {2001, 1}});
  StepWithIo(60, 1.0);
  EXPECT_FALSE(RewardListed()) << "the presentation runs";
  petWindow()->Sure();
  WinItemReward* win = RewardWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CellNames(*win), (std::vector<std::string>{"2001"}));
  ASSERT_TRUE(CloseByTap(win));

  // A presentation that ended before the grant does not count. The next
  // one's end, reported while its last pet window is up, waits for that
  // window to close.
  ASSERT_TRUE(ControlGetNewPetData::Hooks::checkRewardQueue);
  ControlGetNewPetData::Hooks::checkRewardQueue();
  rewards.SetReward({{kPet, 1}, {100, 5}});
  StepWithIo(60, 1.0);
  EXPECT_FALSE(RewardListed()) << "no presentation has ended since";
  manager().CreateWindow(BundlePath::gashapon_ui, MainWinFile::NewPetShow, "WinNewPetShow")->Open();
  ASSERT_TRUE(StepUntil([&] { return petWindow() != nullptr; }));
  ControlGetNewPetData::Hooks::checkRewardQueue();
  StepWithIo(10, 0.1);
  EXPECT_FALSE(RewardListed()) << "the last pet window is open";
  petWindow()->Sure();
  win = RewardWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CellNames(*win), (std::vector<std::string>{"100"}));
  ASSERT_TRUE(CloseByTap(win));

  // Two pet grants in a row share the list: one end shows the second one's
  // items, once.
  rewards.SetReward({{kPet, 1}, {2001, 1}});
  rewards.SetReward({{kPet, 1}, {2003, 2}});
  StepWithIo(10, 0.1);
  ControlGetNewPetData::Hooks::checkRewardQueue();
  win = RewardWindow();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(CellNames(*win), (std::vector<std::string>{"2003"}));
  ASSERT_TRUE(CloseByTap(win));
  StepWithIo(40);
  EXPECT_FALSE(RewardListed());
}

TEST_F(RewardsTest, ExperienceLinesComeWithTheirRewardAndLateCloseEndsTheWindow) {
  // Without experience the block stays hidden.
  RewardManager::Instance()->SetReward({{2001, 1}}, 0, 0);
  WinItemReward* plain = RewardWindow();
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(plain->gameObject()->Find("Exp"), nullptr);
  EXPECT_FALSE(plain->gameObject()->Find("Exp")->activeSelf());
  ASSERT_TRUE(CloseByTap(plain));

  RewardManager::Instance()->SetReward({{2001, 1}}, 120, 0);
  WinItemReward* win = RewardWindow();
  ASSERT_NE(win, nullptr);
  SceneObject* exp = win->gameObject()->Find("Exp");
  ASSERT_TRUE(exp && exp->activeSelf());
  const std::string user = Localization::GetString(WinItemReward::kUserExpName).value();
  const std::string pet = Localization::GetString(WinItemReward::kPetExpName).value();
  EXPECT_EQ(TextOf(exp->Find("userExp")), user + "：<color=#ffa800>120</color>");
  EXPECT_EQ(TextOf(exp->Find("petExp")), pet + "：<color=#ffa800>0</color>");

  // The treasure chest's way: the close runs on the caller's component.
  holder_->GetComponent<RewardManager>()->StartRoutine(win->LateClose(3));
  const engine::Ref<WinItemReward> open(win);
  StepWithIo(29, 0.1);
  EXPECT_TRUE(open) << "before 3 s";
  StepWithIo(3, 0.1);
  EXPECT_FALSE(open) << "after 3 s";
}

TEST_F(RewardsTest, TheDigRewardReplacesAnOpenWindowAndClosesAfterItsTime) {
  RewardManager::Instance()->SetReward({{100, 1}});
  ASSERT_NE(RewardWindow(), nullptr);
  ASSERT_NE(NDCPyrats::Instance(), nullptr);
  ASSERT_TRUE(NDCPyrats::Hooks::showItemReward);
  // The dig's items come unfiltered: an id the tables lack is left out,
  // with a line in the log.
  ExpectError("999999");
  NDCPyrats::Hooks::showItemReward({{2001, 2}, {999999, 1}}, 3);
  WinItemReward* dig = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    dig = manager().GetWindow<WinItemReward>();
    return dig && dig->items.size() == 2;
  }));
  Step();
  EXPECT_EQ(CellNames(*dig), (std::vector<std::string>{"2001"}));
  const engine::Ref<WinItemReward> open(dig);
  StepWithIo(25, 0.1);
  EXPECT_TRUE(open);
  StepWithIo(10, 0.1);
  EXPECT_FALSE(open) << "closed after 3 s";
}

TEST_F(RewardsTest, TheItemInfoShowsACrystalsStarsAndAPetsBadgesAndCatchesNowhereElse) {
  auto open = [&](std::vector<int32_t> reward) -> WInRewardItemInfo* {
    if (MainWin* old = manager().GetWindow("WInRewardItemInfo")) old->Close();
    StepWithIo(2);
    manager()
        .CreateWindow(BundlePath::explore_ui, MainWinFile::PetIllustrationInfo, "WInRewardItemInfo")
        ->SetParam(std::any(reward))
        .Open();
    WInRewardItemInfo* win = nullptr;
    if (!StepUntil([&] { return (win = dynamic_cast<WInRewardItemInfo*>(manager().GetWindow("WInRewardItemInfo"))); }))
      return nullptr;
    Step();
    return win;
  };
  // A crystal of 3 stars: star children 0 to 2.
  CrystalRow(2001, 0, 3);
  Config::ZCrystalMain::GetItem(2001)->zcrystal_star = 3;
  WInRewardItemInfo* crystal = open({4, 2001});
  ASSERT_NE(crystal, nullptr);
  // Neither button carries a click kind.
  for (SceneObject* node : {crystal->_mGet.get(), crystal->_gotoCatch.get()})
    EXPECT_EQ(engine::testing::ClickKinds(node),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
  std::vector<bool> stars;
  for (int i = 0; i < crystal->_zStarTran->childCount(); ++i) stars.push_back(crystal->_zStarTran->GetChild(i)->activeSelf());
  EXPECT_EQ(stars, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(TextOf(crystal->_nameText.get()), "item2001");

  // A pet of attributes 3 and 0: one badge, no kind text.
  auto pet = std::make_shared<Config::PetData>();
  pet->pet_id = kPet;
  pet->pet_depa_1 = 3;
  pet->proposal_Level = 30;
  Config::PetData::PetDataConfigDic.Set(kPet, pet);
  WInRewardItemInfo* info = open({5, kPet});
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->_petinfo->activeSelf());
  EXPECT_TRUE(info->_depa_1->activeSelf());
  EXPECT_FALSE(info->_depa_2->activeSelf());
  EXPECT_EQ(TextOf(info->_typeText.get()), "");
  EXPECT_EQ(TextOf(info->_tip.get()), Localization::StrFormat(WInRewardItemInfo::kLevelText, "<color=#FF0000FF>30</color>"))
      << "level 12 is below 30";

  // Its only capture area lies on another map: go-to-catch walks nowhere
  // and the window stays.
  auto area = std::make_shared<Config::BattleField>();
  area->battle_id = 77;
  area->map_id = 9;
  area->core_pet = kPet;
  area->monster_center = Config::Array<float>{1, 0, 1};
  Config::BattleField::BattleFields_2.Set(kPet, Config::Rows<Config::BattleField>{area});
  const engine::Ref<WInRewardItemInfo> stays(info);
  ASSERT_TRUE(ui().Tap(info->_gotoCatch.get()));
  StepWithIo(3);
  EXPECT_TRUE(stays);
  EXPECT_TRUE(TipTexts().empty());

  // Get opens the ways to get with the id, and this window closes.
  ASSERT_TRUE(ui().Tap(info->_mGet.get()));
  StepWithIo(5);
  ASSERT_FALSE(GetWayProbe::opened.empty());
  EXPECT_EQ(GetWayProbe::opened.back(), (std::vector<int32_t>{kPet}));
  EXPECT_FALSE(stays);
  Config::BattleField::BattleFields_2.Clear();
  Config::PetData::PetDataConfigDic.Clear();
}

// A cost row's count watcher draws at once only when asked to, then
// again on each change the server makes to its own item's count, and never
// after its row is gone. The owner's draw writes the count it reads.
TEST_F(RewardsTest, ACountWatcherDrawsAtOnceOnlyWhenAskedThenOnItsOwnItemsChanges) {
  const struct {
    bool atOnce;
    const char* firstDraw;
  } cases[] = {{true, "3"}, {false, ""}};
  int32_t num = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.atOnce);
    SceneObject* row = SceneObject::Create("row");
    auto* label = row->AddComponent<engine::Text>();
    auto* watch = row->AddComponent<ShowConsumeItemInfo>();
    int draws = 0;
    watch->AddItemNumListenerData(
        2003,
        ShowConsumeItemInfo::ShowConsumeItemInfoDelegate(engine::Ref<SceneObject>(row),
                                                         [&] {
                                                           ++draws;
                                                           label->SetText(std::to_string(me().PileItemNum(2003)));
                                                         }),
        c.atOnce);
    StepWithIo(3);  // its first frame: it starts listening
    EXPECT_EQ(label->text(), c.firstDraw);
    EXPECT_EQ(draws, c.atOnce ? 1 : 0);
    const int drawn = draws;
    auto change = [&](int32_t item, int32_t instance, int32_t count) {
      Pb::BagItemChange_Notify notice;
      Pb::Item* stack = notice.add_updatelist();
      stack->set_configid(item);
      stack->set_instanceid(instance);
      stack->set_num(count);
      ASSERT_TRUE(items_->Send(ClientType::Game, 10301, notice));
      ASSERT_TRUE(Pump([&] { return me().PileItemNum(item) == count; }));
    };
    ASSERT_NO_FATAL_FAILURE(change(2006, 12, 8 + num));
    EXPECT_EQ(draws, drawn) << "another item";
    EXPECT_EQ(label->text(), c.firstDraw);
    ASSERT_NO_FATAL_FAILURE(change(2003, 11, ++num));
    EXPECT_EQ(draws, drawn + 1);
    EXPECT_EQ(label->text(), std::to_string(num));
    engine::Destroy(row);
    Step();
    ASSERT_NO_FATAL_FAILURE(change(2003, 11, ++num));
    EXPECT_EQ(draws, drawn + 1) << "after its row is gone";
  }
}

TEST(ItemRewardHint, PulsesOverFourSeconds) {
  const std::pair<double, float> cases[] = {{0, 0}, {1, 0.5f}, {2, 1}, {3, 0.5f}, {4, 0}, {9, 0.5f}};
  for (auto [t, alpha] : cases) EXPECT_FLOAT_EQ(ItemRewardWindow::HintAlpha(t), alpha) << t;
}

// A reward cell made as the templates make it.
SceneObject* MakeCell(SceneObject* parent) {
  SceneObject* cell = SceneObject::Create("cell");
  cell->SetParent(parent, false);
  for (const char* name : {"Broder", "Icon", "Yise"}) {
    SceneObject* child = SceneObject::Create(name);
    child->SetParent(cell, false);
    child->AddComponent<engine::Image>();
  }
  cell->Find("Yise")->SetActive(false);
  for (const char* name : {"Num", "Quality"}) {
    SceneObject* child = SceneObject::Create(name);
    child->SetParent(cell, false);
    child->AddComponent<engine::Text>();
  }
  cell->Find("Quality")->SetActive(false);
  return cell;
}

TEST_F(RewardsTest, ACostCellColoursWhatThePlayerOwnsAgainstTheNeed) {
  // Role 42 holds 3 of 2003, 7 of 2006, none of 1001, and 30 diamonds (2).
  struct Case {
    const char* what;
    int32_t id;
    int64_t need;
    bool mine;
    std::string text;
  };
  const Case cases[] = {
      {"item below the need", 2003, 5, true, "<color=#ff0000>3</color>/5"},
      {"item above the need", 2006, 5, true, "<color=#00a8ff>7</color>/5"},
      {"item equal to the need", 2006, 7, true, "<color=#00a8ff>7</color>/7"},
      {"no stack", 1001, 5, true, "<color=#ff0000>0</color>/5"},
      {"item count alone", 2003, 5, false, "5"},
      {"currency below", 2, 31, true, "<color=#ff0000>31</color>"},
      {"currency equal", 2, 30, true, "<color=#ffffff>30</color>"},
      {"currency above", 2, 29, true, "<color=#ffffff>29</color>"},
  };
  SceneObject* root = SceneObject::Create("cells");
  for (const Case& c : cases) {
    SceneObject* cell = MakeCell(root);
    auto* data = cell->AddComponent<PropRewardData>();
    data->InitPropData(c.id, c.need, c.mine);
    StepWithIo(5);
    EXPECT_EQ(TextOf(cell->Find("Num")), c.text) << c.what;
    EXPECT_TRUE(data->GetIsImageLoadDown(0) && data->GetIsImageLoadDown(1)) << c.what;
  }
  engine::Destroy(root);
}

TEST_F(RewardsTest, APetEntryShowsItsVariantAndHiddenGradeAndPassesItOnWhenTapped) {
  SceneObject* cell = MakeCell(nullptr);
  auto* data = cell->AddComponent<PropRewardData>();
  data->InitPropData(std::vector<int32_t>{4, kPet, 1, 0, 99, 0, 10000}, nullptr);
  StepWithIo(5);
  EXPECT_TRUE(cell->Find("Yise")->activeSelf());
  EXPECT_EQ(TextOf(cell->Find("Quality")), "<color=#FFFFFF>?</color>");
  EXPECT_EQ(TextOf(cell->Find("Num")), "1");
  ASSERT_NE(cell->Find("Icon")->GetComponent<engine::Image>()->sprite(), nullptr) << "the \"_b\" icon";
  engine::PointerEventData tap;
  data->OnClick(tap);
  StepWithIo(5);
  ASSERT_EQ(GetWayProbe::opened.size(), 1u);
  EXPECT_EQ(GetWayProbe::opened[0], (std::vector<int32_t>{kPet, 99, 0, 10000}));

  // A group entry shows the group's first entry; a group that starts with
  // another group leaves the cell as it was.
  Group(504, {2, 2006, 5});
  Group(505, {3, 504, 1});
  data->InitPropData(std::vector<int32_t>{3, 504, 1}, nullptr);
  StepWithIo(5);
  EXPECT_EQ(data->PropID(), 2006);
  data->InitPropData(std::vector<int32_t>{3, 505, 1}, nullptr);
  StepWithIo(5);
  EXPECT_EQ(data->PropID(), 2006);
  engine::Destroy(cell);
}

TEST_F(RewardsTest, AMissingIconLeavesTheCountUnwrittenUntilCheckLoadFindsIt) {
  auto row = Row(1003, 2, 0, "no_such_icon", 2);
  ExpectError("创建图片模板出错");
  SceneObject* cell = MakeCell(nullptr);
  auto* data = cell->AddComponent<PropRewardData>();
  data->InitPropData(1003, 4, false);
  StepWithIo(5);
  EXPECT_EQ(TextOf(cell->Find("Num")), "");
  EXPECT_FALSE(data->GetIsImageLoadDown(0));
  EXPECT_TRUE(data->GetIsImageLoadDown(1));
  data->_propImageName = "ball_super";
  data->CheckLoad();
  StepWithIo(5);
  EXPECT_EQ(TextOf(cell->Find("Num")), "4");
  EXPECT_TRUE(data->GetIsImageLoadDown(0));
  engine::Destroy(cell);
}

TEST_F(RewardsTest, TheChoiceChestSendsThePickedPositionsAndShowsTheAnswer) {
  manager()
      .CreateWindow(BundlePath::bag_ui, MainWinFile::RewardChoice, "WinRewardChoice")
      ->SetParam(std::any(std::vector<std::any>{std::any(kChoiceChest), std::any(int32_t{1})}))
      .Open();
  WinRewardChoice* win = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (win = manager().GetWindow<WinRewardChoice>()) != nullptr; }));
  StepWithIo(3);
  std::vector<std::string> rows;
  for (const auto& row : win->clone_list) rows.push_back(row->name());
  EXPECT_EQ(rows, (std::vector<std::string>{"501", "502", "503"}));
  // The close, confirm and pick taps carry no click kind.
  using Kind = UIPointerEventTrigger::UIType;
  for (SceneObject* node : {win->nextBtn.get(), win->enterBtn.get(), win->clone_list[0]->Find("Button")})
    EXPECT_EQ(engine::testing::ClickKinds(node), std::vector<Kind>{Kind::Other}) << node->name();
  auto pick = [&](size_t i) { return ui().Tap(win->clone_list[i]->Find("Button")); };
  auto ticked = [&](size_t i) { return win->clone_list[i]->Find("Button/Image")->activeSelf(); };

  // Too few picks: the tip, no request.
  ASSERT_TRUE(pick(0));
  ASSERT_TRUE(ui().Tap(win->enterBtn.get()));
  StepWithIo(3);
  const std::string tooFew = Localization::GetString(WinRewardChoice::kTooFewTip).value();
  const auto tips = TipTexts();
  EXPECT_NE(std::find(tips.begin(), tips.end(), tooFew), tips.end());
  EXPECT_EQ(SentCount(ClientType::Game, 10317), 0u);

  // A third pick lets go of the latest one.
  ASSERT_TRUE(pick(1));
  EXPECT_TRUE(win->isCanChoose);
  ASSERT_TRUE(pick(2));
  EXPECT_TRUE(ticked(0));
  EXPECT_FALSE(ticked(1));
  EXPECT_TRUE(ticked(2));
  EXPECT_EQ(TextOf(win->down_text.get()), Localization::StrFormat(WinRewardChoice::kCountText, 2, 2, "16bd40"));

  ASSERT_TRUE(ui().Tap(win->enterBtn.get()));
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Game, 10317) > 0; }));
  const auto sent = Sent<Pb::UseSelectChest_Req>(ClientType::Game, 10317);
  EXPECT_EQ(sent[0].id(), kChoiceChest);
  EXPECT_EQ(sent[0].num(), 1);
  EXPECT_EQ(std::vector<int32_t>(sent[0].selectindex().begin(), sent[0].selectindex().end()),
            (std::vector<int32_t>{1, 3}));
  // The server grants item 1000 + position per pick: the window closes and
  // the grant shows.
  WinItemReward* reward = RewardWindow();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(manager().GetWindow<WinRewardChoice>(), nullptr);
  EXPECT_EQ(CellNames(*reward), (std::vector<std::string>{"1001", "1003"}));
}


// The item description panel: name, kind by table kind (a kind without a
// text keeps the template's), explanation and the cell with the count; a
// tap anywhere closes it.
TEST_F(RewardsTest, TheItemPanelNamesTheKindAndATapAnywhereClosesIt) {
  struct Case {
    int32_t type;
    std::string kind;
  } cases[] = {{4, "Z纯晶"}, {7, "坐骑"}, {8, "道具"}};
  for (const Case& c : cases) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = 9907;
    row->name = "Nine";
    row->Localization_name = true;
    row->prop_type = c.type;
    row->Setprop_explain("Shines at night");
    Config::PropData::PropConfigDic.Set(9907, row);
    manager()
        .CreateWindow("bag_ui", "PublicItemInfo", WinPublicItmeInfo::kClassName)
        ->SetParam(std::any(std::vector<std::any>{9907, 3}))
        .Open();
    WinPublicItmeInfo* win = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (win = dynamic_cast<WinPublicItmeInfo*>(manager().GetWindow(WinPublicItmeInfo::kClassName))); }));
    Step();
    EXPECT_EQ(TextOf(win->name_text.get()), "Nine");
    EXPECT_EQ(TextOf(win->type_text.get()), c.kind) << c.type;
    EXPECT_EQ(TextOf(win->info_text.get()), "Shines at night");
    auto* grid = win->item_tran->GetComponent<ShowRewardGridData>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->game_prop_id, 9907);
    EXPECT_EQ(grid->ActualNum, 3);
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    ui.Tap(win->gameObject());
    EXPECT_TRUE(StepUntil([&] { return manager().GetWindow(WinPublicItmeInfo::kClassName) == nullptr; }));
  }
  Config::PropData::PropConfigDic.Remove(9907);
}

}  // namespace
