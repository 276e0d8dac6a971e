// [items][WinNewBag] The bag's Alchemy tab on the sample template, logged in
// on the fake game server with the alchemy controller as the app registers
// it (the store script answers its requests): the catalogue and its folds,
// the compose panel's counts and colours, the several-times button's number
// and the shared throttle, the unlock panel and the free unlock asked each
// time it is shown, the reload that keeps the chosen section, the effects and
// the critical-hit text.
#include <memory>

#include "BagFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/StoreScript.h"
#include "model/FeatureRecords.h"
#include "protocol/shop/NDCGoldSmelt.h"
#include "protocol/shop/shop.pb.h"
#include "tables/RechargeTables.h"
#include "support/WindowProbes.h"

namespace {

using bagtest::BagFixture;
using bagtest::Stack;

constexpr const char* kPage = "bg/mid/AlchemyType/";
constexpr const char* kList = "bg/mid/AlchemyType/left/bg/BtnArr/item/";
constexpr const char* kCompose = "bg/mid/AlchemyType/right/compose/";

struct Section {
  int32_t id, lv, exp, count;
  bool unlock;
};

class BagAlchemyTest : public BagFixture {
 protected:
  void SetUp() override {
    NDCGoldSmelt::Register();
    BagFixture::SetUp();
    if (HasFatalFailure()) return;
    store_ = std::make_unique<fixtures::StoreScript>(*server_);
    // Answers keep the sections as they were unless a test says otherwise.
    Pb::Synthes_Resp made;
    *made.mutable_data() = Sections(Start());
    store_->SetSynthes(made);
    Pb::Synthes_SectionUnLock_Resp unlocked;
    *unlocked.mutable_data() = Sections(Start());
    store_->SetUnlock(unlocked);
    ClearRows();
    // Products, materials and the currency.
    for (int32_t id : {701, 702, 703, 704, 705}) Row(id, 4);
    for (int32_t id : {711, 712}) Row(id, 0);
    //      id  type       limit  unlock materials           allowed  [a, product, count]
    SmeltRow(1, "potions", 0, {{2, 711, 5}}, 10, {2, 701, 1});
    SmeltRow(2, "potions", 0, {{2, 711, 5}}, 25, {2, 702, 2});
    SmeltRow(3, "gems", 0, {{2, 711, 5}}, 5, {2, 703, 1});
    SmeltRow(4, "gems", 950, {{2, 711, 3}, {2, 712, 2}}, 5, {2, 704, 1});
    SmeltRow(5, "gems", 951, {}, 5, {2, 705, 1});
    LevelLimit(950, 4, 30);
    LevelLimit(951, 5, 1);
    Formula(11, 1, 1, {{2, 711, 2}, {2, 712, 4}}, 50);
    Formula(12, 1, 2, {{2, 711, 2}}, 80);
    Formula(21, 2, 1, {{2, 711, 1}}, 0);
    Formula(31, 3, 1, {{2, 712, 1}}, 10);
    Formula(41, 4, 1, {{2, 712, 1}}, 10);
    Formula(51, 5, 1, {{2, 712, 1}}, 10);
  }
  void TearDown() override {
    ClearRows();
    BagFixture::TearDown();
    store_.reset();
  }
  static void ClearRows() {
    Config::GoldSmelt::GoldSmeltConfigDic.Clear();
    Config::GoldSmeltFormula::GoldSmeltFormulaConfigDic.Clear();
    Config::GoldSmelt::GetGoldSmeltTypeByString.Clear();
  }
  using Entries = std::vector<std::vector<int32_t>>;
  static Config::Array<Config::Array<int32_t>> ToArray(const Entries& entries) {
    std::vector<Config::Array<int32_t>> out;
    for (const auto& entry : entries) out.emplace_back(entry);
    return Config::Array<Config::Array<int32_t>>(std::move(out));
  }
  static void SmeltRow(int32_t id, const char* type, int32_t limit, const Entries& unlock, int32_t count,
                       std::vector<int32_t> result) {
    auto row = std::make_shared<Config::GoldSmelt>();
    row->group_id = id;
    row->desc = type;
    row->litmit = limit;
    row->unlock_consume = ToArray(unlock);
    row->count = count;
    row->result = Config::Array<int32_t>(result);
    Config::GoldSmelt::GoldSmeltConfigDic.Set(id, row);
  }
  static void Formula(int32_t id, int32_t group, int32_t lv, const Entries& costs, int32_t exp) {
    auto row = std::make_shared<Config::GoldSmeltFormula>();
    row->id = id;
    row->group_id = group;
    row->lv = lv;
    row->costItems = ToArray(costs);
    row->consume = ToArray({{1, 2, 100 * group}});
    row->exp = exp;
    Config::GoldSmeltFormula::GoldSmeltFormulaConfigDic.Set(id, row);
  }
  static Pb::GoldSmeltData Sections(const std::vector<Section>& sections) {
    Pb::GoldSmeltData data;
    for (const Section& s : sections) {
      Pb::GoldSmeltSectionData& entry = (*data.mutable_data())[s.id];
      entry.set_id(s.id);
      entry.set_lv(s.lv);
      entry.set_exp(s.exp);
      entry.set_count(s.count);
      entry.set_unlock(s.unlock);
    }
    return data;
  }
  // The server's sections: 3 syntheses left of 10, none used of 25, none
  // left of 5, a locked one with materials and a free one.
  static std::vector<Section> Start() {
    return {{1, 1, 20, 7, true}, {2, 1, 0, 0, true}, {3, 1, 0, 5, true}, {4, 1, 0, 0, false}, {5, 1, 0, 0, false}};
  }
  void EnterWithSections(const std::vector<Stack>& stacks, const std::vector<Section>& sections) {
    Pb::User user = Player();
    user.mutable_userbag()->clear_pileitemslist();
    int instance = 100;
    for (const Stack& stack : stacks) {
      Pb::Item* item = user.mutable_userbag()->add_pileitemslist();
      item->set_configid(stack.config);
      item->set_instanceid(instance++);
      item->set_num(stack.num);
    }
    *user.mutable_goldsmelt() = Sections(sections);
    ASSERT_NO_FATAL_FAILURE(EnterGame(user));
  }
  WinNewBag* OpenAlchemy() { return OpenBag(std::vector<std::any>{WinNewBag::Type_open::Alchemy}); }

  std::string TextAt(MainWin* window, const std::string& path) { return TextAt(window->gameObject(), path); }
  std::string TextAt(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
    return label ? std::string(label->text()) : "<none>";
  }
  bool Active(MainWin* window, const std::string& path) {
    engine::SceneObject* node = window->gameObject()->Find(path);
    return node && node->activeSelf();
  }
  std::vector<int32_t> SynthesNums() const {
    std::vector<int32_t> nums;
    for (const auto& request : Sent<Pb::Synthes_Req>(ClientType::Game, 40100)) nums.push_back(request.num());
    return nums;
  }
  bool Arrived(uint32_t id, size_t count) {
    return Pump([&] { return SentCount(ClientType::Game, id) >= count; });
  }
  // The shown section buttons, in catalogue order.
  std::vector<std::string> ShownSections(WinNewBag* bag) {
    std::vector<std::string> names;
    engine::SceneObject* list = bag->gameObject()->Find(std::string(kList).substr(0, std::string(kList).size() - 1));
    for (int i = 0; list && i < list->childCount(); ++i) {
      engine::SceneObject* child = list->GetChild(i);
      if (child->activeSelf() && child->name().find('_') != std::string::npos) names.push_back(child->name());
    }
    return names;
  }

  std::unique_ptr<fixtures::StoreScript> store_;
};

TEST_F(BagAlchemyTest, TheComposePanelCountsWhatIsLeftAndTheSeveralButtonAsksForAtMostTen) {
  ASSERT_NO_FATAL_FAILURE(EnterWithSections({{711, 3}, {712, 1}, {701, 6}}, Start()));
  // Unanswered: the page is not rebuilt under the taps.
  store_->SetHold(40100, true);
  WinNewBag* bag = OpenAlchemy();
  ASSERT_NE(bag, nullptr);
  // The first type folds out on its first section; the product fills the tip.
  EXPECT_EQ(ShownSections(bag), (std::vector<std::string>{"potions_1_701", "potions_2_702"}));
  EXPECT_EQ(bag->ChosenSection(), "potions_1_701");
  EXPECT_TRUE(Active(bag, std::string(kList) + "potions/yes"));
  EXPECT_FALSE(Active(bag, std::string(kList) + "gems/yes"));
  EXPECT_EQ(TextAt(bag, "bg/showTip/top/Text"), "item 701");
  EXPECT_EQ(TextAt(bag, "bg/showTip/gridInfo/num/Text"), "6");
  EXPECT_FALSE(Active(bag, "bg/showTip/downBtns/useBtn"));
  EXPECT_FALSE(Active(bag, "bg/showTip/downBtns/lianjieBtn"));
  // Owned against needed, red when short; the product's count and stack.
  EXPECT_EQ(TextAt(bag, std::string(kCompose) + "items/0/num"), "<color=#14F845>3</color>/2");
  EXPECT_EQ(TextAt(bag, std::string(kCompose) + "items/1/num"), "<color=#FF4513>1</color>/4");
  EXPECT_FALSE(Active(bag, std::string(kCompose) + "items/2"));
  EXPECT_EQ(TextAt(bag, std::string(kCompose) + "mid/item/num"), "x1");
  EXPECT_EQ(TextAt(bag, std::string(kCompose) + "mid/num/text"), "6");
  EXPECT_EQ(TextAt(bag, std::string(kCompose) + "RefItme/Diamonds/Text"), "100");
  EXPECT_EQ(TextAt(bag, std::string(kCompose) + "down/Text (1)"), "20/50");
  EXPECT_FLOAT_EQ(bag->gameObject()->Find(std::string(kCompose) + "down/Slider")->GetComponent<engine::Slider>()->value(),
                  0.4f);
  // The compose buttons, the question mark and the cells carry no click kind.
  for (const char* part : {"hecheng", "hecheng (1)", "down/Image", "items/0", "mid/item"})
    EXPECT_EQ(engine::testing::ClickKinds(bag->gameObject()->Find(std::string(kCompose) + part)),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << part;

  struct Case {
    const char* section;
    const char* type;
    std::string left;
    int32_t several;  // the number the button reads
    const char* bar;
  };
  const Case cases[] = {
      {"potions_1_701", "potions", "3/10", 3, "20/50"},
      {"potions_2_702", "potions", "25/25", 10, "Max"},
      {"gems_3_703", "gems", "0/5", 0, "0/10"},
  };
  std::vector<int32_t> expected;
  for (const Case& c : cases) {
    if (!Active(bag, std::string(kList) + c.section)) {
      ASSERT_TRUE(Tap(bag, std::string(kList) + c.type));
    }
    ASSERT_TRUE(Tap(bag, std::string(kList) + c.section)) << c.section;
    EXPECT_EQ(bag->ChosenSection(), c.section);
    EXPECT_EQ(TextAt(bag, std::string(kCompose) + "Text (2)"), Localization::StrFormat("-300721") + c.left);
    EXPECT_EQ(TextAt(bag, std::string(kCompose) + "down/Text (1)"), c.bar) << c.section;
    EXPECT_EQ(TextAt(bag, std::string(kCompose) + "hecheng (1)/Text"), Localization::StrFormat("-300804", c.several));
    Step(0.2);
    ASSERT_TRUE(Tap(bag, std::string(kCompose) + "hecheng (1)"));
    Step(0.2);
    // A single synthesis behind it shows that the several-times click reached the wire first.
    ASSERT_TRUE(Tap(bag, std::string(kCompose) + "hecheng"));
    expected.push_back(c.several);
    expected.push_back(1);
    ASSERT_TRUE(Arrived(40100, expected.size())) << c.section;
  }
  EXPECT_EQ(SynthesNums(), expected);
  const auto sent = Sent<Pb::Synthes_Req>(ClientType::Game, 40100);
  EXPECT_EQ(sent.back().groupid(), 3);

  // Two clicks within 0.1 s (one tap spans two frames) send one request.
  Step(0.2);
  ASSERT_TRUE(Tap(bag, std::string(kCompose) + "hecheng"));
  ASSERT_TRUE(Tap(bag, std::string(kCompose) + "hecheng"));
  Step(0.2);
  ASSERT_TRUE(Tap(bag, std::string(kCompose) + "hecheng"));
  ASSERT_TRUE(Arrived(40100, expected.size() + 2));
  StepWithIo(5);
  EXPECT_EQ(SentCount(ClientType::Game, 40100), expected.size() + 2);
}

TEST_F(BagAlchemyTest, TheMainButtonsFoldAndEveryReloadReopensTheChosenSection) {
  ASSERT_NO_FATAL_FAILURE(EnterWithSections({{711, 3}, {712, 1}}, Start()));
  WinNewBag* bag = OpenAlchemy();
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(Tap(bag, std::string(kList) + "potions_2_702"));
  // A click on the open type folds everything in and keeps the right side.
  ASSERT_TRUE(Tap(bag, std::string(kList) + "potions"));
  EXPECT_TRUE(ShownSections(bag).empty());
  EXPECT_EQ(bag->ChosenSection(), "");
  EXPECT_EQ(TextAt(bag, std::string(kCompose) + "down/Text (1)"), "Max");
  // Again: out, on the type's first section.
  ASSERT_TRUE(Tap(bag, std::string(kList) + "potions"));
  EXPECT_EQ(ShownSections(bag), (std::vector<std::string>{"potions_1_701", "potions_2_702"}));
  EXPECT_EQ(bag->ChosenSection(), "potions_1_701");
  // Another type folds the first in and opens its own first section.
  ASSERT_TRUE(Tap(bag, std::string(kList) + "gems"));
  EXPECT_EQ(ShownSections(bag), (std::vector<std::string>{"gems_3_703", "gems_4_704", "gems_5_705"}));
  EXPECT_EQ(bag->ChosenSection(), "gems_3_703");

  // A critical synthesis: effects on the cells, "x2" for a second, and the
  // page rebuilt from the answer on the same section.
  ASSERT_TRUE(Tap(bag, std::string(kList) + "potions"));
  ASSERT_TRUE(Tap(bag, std::string(kList) + "potions_2_702"));
  auto after = Start();
  after[1].count = 1;
  after[1].exp = 7;
  Pb::Synthes_Resp answer;
  *answer.mutable_data() = Sections(after);
  answer.set_iscrit(true);
  store_->SetSynthes(answer);
  Step(0.2);
  ASSERT_TRUE(Tap(bag, std::string(kCompose) + "hecheng"));
  ASSERT_TRUE(Pump([&] { return TextAt(bag, std::string(kCompose) + "Text (2)").ends_with("24/25"); }));
  EXPECT_EQ(bag->ChosenSection(), "potions_2_702");
  EXPECT_EQ(TextAt(bag, std::string(kCompose) + "CriticalHitTextPos/2"), Localization::StrFormat("-100113") + "x2");
  ASSERT_TRUE(Pump([&] { return bag->gameObject()->Find(std::string(kCompose) + "items/0/FX_zy_huo01") != nullptr; }));
  EXPECT_NE(bag->gameObject()->Find(std::string(kCompose) + "mid/item/FX_zy_huo01"), nullptr);
  StepFrames(33);  // just over a second
  EXPECT_EQ(bag->gameObject()->Find(std::string(kCompose) + "CriticalHitTextPos/2"), nullptr);
  StepFrames(40);
  EXPECT_EQ(bag->gameObject()->Find(std::string(kCompose) + "items/0/FX_zy_huo01"), nullptr);

  // A refusal only tips: the page stays as it is.
  store_->SetRefuse(40100, 77);
  Step(0.2);
  ASSERT_TRUE(Tap(bag, std::string(kCompose) + "hecheng"));
  ASSERT_TRUE(Pump([&] { return TipShown("77"); }));
  EXPECT_EQ(bag->ChosenSection(), "potions_2_702");

  // The Goods tab forgets the choice: back on Alchemy the first type opens.
  ASSERT_TRUE(Tap(bag, "bg/left/typeBtns/Goods"));
  ASSERT_TRUE(Tap(bag, "bg/left/typeBtns/Alchemy"));
  EXPECT_EQ(bag->ChosenSection(), "potions_1_701");

  // Closing while a critical hit still rises leaves no tween behind (the
  // refusal's tip gone first).
  store_->SetRefuse(40100, 0);
  StepFrames(150);
  const int tweens = engine::DOTween::TotalActiveTweens();
  ASSERT_TRUE(Tap(bag, std::string(kCompose) + "hecheng"));
  ASSERT_TRUE(Pump([&] { return bag->gameObject()->Find(std::string(kCompose) + "CriticalHitTextPos/2") != nullptr; }));
  const engine::Ref<WinNewBag> open(bag);
  ASSERT_TRUE(Tap(bag, "bg/topBtn/exitBtn"));
  ASSERT_TRUE(StepUntil([&] { return !open; }, 120));
  StepWithIo(3);
  EXPECT_EQ(engine::DOTween::TotalActiveTweens(), tweens);
}

TEST_F(BagAlchemyTest, ALockedSectionShowsItsUnlockPanelAndAFreeOneAsksEachTimeItIsShown) {
  ASSERT_NO_FATAL_FAILURE(EnterWithSections({{711, 3}, {712, 1}}, Start()));
  // Held: the page is not rebuilt under the taps until the answers come.
  store_->SetHold(40101, true);
  WinNewBag* bag = OpenAlchemy();
  ASSERT_NE(bag, nullptr);
  // The locked buttons show only their lock.
  EXPECT_TRUE(Active(bag, std::string(kList) + "gems_4_704/lock"));
  EXPECT_FALSE(Active(bag, std::string(kList) + "gems_4_704/stars_yes"));
  EXPECT_FALSE(Active(bag, std::string(kList) + "gems_3_703/lock"));
  ASSERT_TRUE(Tap(bag, std::string(kList) + "gems"));
  ASSERT_TRUE(Tap(bag, std::string(kList) + "gems_4_704"));
  EXPECT_FALSE(Active(bag, std::string(kPage) + "right/compose"));
  EXPECT_TRUE(Active(bag, std::string(kPage) + "right/Lock"));
  engine::SceneObject* cells = bag->gameObject()->Find(std::string(kPage) + "right/Lock/clone/items");
  ASSERT_EQ(cells->childCount(), 3) << "the template and two materials";
  EXPECT_EQ(TextAt(cells->GetChild(1), "num"), "<color=#14F845>3</color>/3");
  EXPECT_EQ(TextAt(cells->GetChild(2), "num"), "<color=#F82814>1</color>/2");
  EXPECT_EQ(TextAt(bag, std::string(kPage) + "right/Lock/Text"), Localization::StrFormat("-1000023", 30));
  EXPECT_TRUE(Active(bag, std::string(kPage) + "right/Lock/Text"));
  Step(0.2);
  ASSERT_TRUE(Tap(bag, std::string(kPage) + "right/Lock/clone/hecheng"));
  ASSERT_TRUE(Arrived(40101, 1));
  EXPECT_EQ(Sent<Pb::Synthes_SectionUnLock_Req>(ClientType::Game, 40101).back().groupid(), 4);

  // The free section asks as soon as it is shown, and again each time the
  // page draws it: the reload and the second tap.
  ASSERT_TRUE(Tap(bag, std::string(kList) + "gems_5_705"));
  EXPECT_FALSE(Active(bag, std::string(kPage) + "right/Lock/Text")) << "a condition of another kind, met level";
  ASSERT_TRUE(Arrived(40101, 2));
  EXPECT_TRUE(bag->Invoke(NDCBag::kRecUseItemRequset.name));
  ASSERT_TRUE(Tap(bag, std::string(kList) + "gems_3_703"));
  ASSERT_TRUE(Tap(bag, std::string(kList) + "gems_5_705"));
  StepWithIo(5);
  EXPECT_EQ(SentCount(ClientType::Game, 40101), 4u);
  EXPECT_EQ(Sent<Pb::Synthes_SectionUnLock_Req>(ClientType::Game, 40101).back().groupid(), 5);
  // The answer unlocks it: the page reloads on it with its compose panel.
  auto after = Start();
  after[4].unlock = true;
  Pb::Synthes_SectionUnLock_Resp unlocked;
  unlocked.set_result(true);
  *unlocked.mutable_data() = Sections(after);
  store_->SetUnlock(unlocked);
  store_->Release(40101);
  ASSERT_TRUE(Pump([&] { return Active(bag, std::string(kPage) + "right/compose"); }));
  EXPECT_EQ(bag->ChosenSection(), "gems_5_705");
  EXPECT_FALSE(Active(bag, std::string(kList) + "gems_5_705/lock"));
}

TEST_F(BagAlchemyTest, ACatalogueMissingAProductOrAServerSectionStopsWithNothingChosen) {
  ASSERT_NO_FATAL_FAILURE(EnterWithSections({}, Start()));
  ExpectError("game_prop配表没有这个id799");
  ExpectError("服务器合成没有这个数据2");
  SmeltRow(2, "potions", 0, {}, 25, {2, 799, 1});
  WinNewBag* bag = OpenAlchemy();
  ASSERT_NE(bag, nullptr);
  auto check = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(bag->ChosenSection(), "");
    // The catalogue holds what it built up to the failure.
    EXPECT_NE(bag->gameObject()->Find(std::string(kList) + "potions_1_701"), nullptr);
    EXPECT_EQ(ShownSections(bag), std::vector<std::string>{"potions_1_701"}) << "the row it stopped on stays hidden";
    EXPECT_EQ(bag->gameObject()->Find(std::string(kList) + "gems"), nullptr);
  };
  check("a product the item table lacks");
  SmeltRow(2, "potions", 0, {}, 25, {2, 702, 1});
  me().goldSmeltData->GoldSmeltDataDic.erase(2);
  EXPECT_TRUE(bag->Invoke(NDCBag::kRecUseItemRequset.name));
  check("a section the server did not send");
}

}  // namespace
