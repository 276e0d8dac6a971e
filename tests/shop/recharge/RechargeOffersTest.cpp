// The paid offers on the sample package after a real login: the first
// recharge's four pets, its claim and its models (grade effects, the action
// loop); the flying-mount pack's countdown kept across showings; the card
// prompt; the offer after the first mystery gacha.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RechargeFixture.h"
#include "activity/recharge/RechargeActivities.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "items/RewardManager.h"
#include "shop/offers/WinAccumulateRecharge.h"
#include "shop/offers/WinContinuousRecharge.h"
#include "protocol/task/task_records.pb.h"
#include "ui/localization/Localization.h"
#include "engine/anim/Animator.h"
#include "engine/tween/DOTween.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tables/RechargeTables.h"
#include "engine/platform/PlayerPrefs.h"
#include "fixtures/gameserver/DynamicActivityScript.h"
#include "support/RewardWindow.h"
#include "model/Gashapon.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/activity/gashapon.pb.h"
#include "protocol/activity/recharge.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Tools.h"
#include "shop/offers/OfferWindows.h"
#include "shop/offers/WinFirstRecharge.h"
#include "shop/recharge/WinReCharge.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;
using engine::SceneObject;

// The tests open offer windows on a logged-in role, drive them by taps, notices or direct calls,
// and check scene nodes, packets and payment orders. Login comes first because it creates the
// model; the state a window reads on opening, such as a stored end time, a gacha record or an
// activity, is planted after that and before the window opens. The later fixtures build on each
// other: the continuous recharge one adds the activity controller, and the accumulated one derives
// from it and adds a script for claim answers. Windows close over several frames, so closing is
// awaited before a window is opened again.
class RechargeOffersTest : public rechargetest::RechargeFixture {
 protected:
  bool WindowOpen(const char* type) { return WindowManager::Instance()->GetWindow(type) != nullptr; }
  WinFirstRecharge* OpenFirst() {
    // The cast gives null both when nothing opened and when the window is of another class, so
    // callers assert on the result before using it.
    return dynamic_cast<WinFirstRecharge*>(Open("recharge_ui", "first_recharge", WinFirstRecharge::kClassName));
  }
  // The first descendant whose name starts with `name` (a copy may carry
  // a suffix).
  static SceneObject* Effect(SceneObject* under, const std::string& name) {
    // Null is accepted so that a search under a missing node reads as not found.
    if (!under) return nullptr;
    for (int i = 0; i < under->childCount(); ++i) {
      SceneObject* child = under->GetChild(i);
      // rfind from position 0 tests the start of the name alone. The prefix "FX_chongwujibie_0"
      // therefore matches both "FX_chongwujibie_01" and "FX_chongwujibie_02", which lets one call
      // show that a model has neither.
      if (child->name().rfind(name, 0) == 0) return child;
      if (SceneObject* found = Effect(child, name)) return found;
    }
    return nullptr;
  }
};

TEST_F(RechargeOffersTest, BeforeAnyRechargeThePetsShowAndAPickLeadsToTheRechargeCentre) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // 3 differs from the goods page's 1, so the check at the end can tell a page that was kept from
  // one that was set.
  WinReCharge::rechargeType = 3;
  WinFirstRecharge* first = OpenFirst();
  ASSERT_NE(first, nullptr);
  SceneObject* root = first->gameObject();
  EXPECT_TRUE(Active(root, "bg/btn/btn0"));
  EXPECT_FALSE(Active(root, "bg/bg/scroll/list/item"));
  // Names with grades: 4 coloured by the grade tables, 99 random.
  const std::string fourth = TextAt(root, "bg/Names/name1");
  // The test looks for the name and the start of the colour tag and leaves the colour value open.
  EXPECT_NE(fourth.find("焰尾狐（<color="), std::string::npos) << fourth;
  EXPECT_EQ(TextAt(root, "bg/Names/name2"), "霜羽鸮（随机）");
  // Property icons: the second pet has no second type.
  EXPECT_TRUE(Active(root, "bg/Item2/List/Img1"));
  EXPECT_FALSE(Active(root, "bg/Item2/List/Img2"));
  EXPECT_TRUE(Active(root, "bg/Item1/List/Img2"));
  // Only the entry whose seventh value is 10000 has the variant mark.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Active(root, "bg/Heterochrome/Heterochrome_" + std::to_string(i)), i == 4) << i;
  // The four 512² targets, one per slot.
  for (int k = 0; k < 4; ++k) {
    // The assertion comes first because the next line dereferences the texture.
    ASSERT_NE(first->textures[k], nullptr);
    EXPECT_EQ(first->textures[k]->name(), "new:WinFirstRecharge-modelTexture" + std::to_string(k));
  }
  // A pick before any recharge opens the recharge centre (its page kept)
  // and claims nothing.
  ASSERT_TRUE(TapIn(WinFirstRecharge::kClassName, "bg/btn/BtnSelect_2"));
  // Opening the centre and closing the offer may fall in different frames, so both are polled
  // together until they hold at once.
  ASSERT_TRUE(Wait([&] { return WindowOpen(WinReCharge::kClassName) && !WindowOpen(WinFirstRecharge::kClassName); }));
  EXPECT_EQ(Sent(M::RechargeFirstRechargeReq), 0u);
  EXPECT_EQ(WinReCharge::rechargeType, 3);
}

TEST_F(RechargeOffersTest, TheGoRechargeButtonOpensTheGoodsPageAndAfterARechargeAPickClaimsItsPet) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinReCharge::rechargeType = 3;
  ASSERT_NE(OpenFirst(), nullptr);
  ASSERT_TRUE(TapIn(WinFirstRecharge::kClassName, "bg/btn/btn0"));
  ASSERT_TRUE(Wait([&] { return WindowOpen(WinReCharge::kClassName) && !WindowOpen(WinFirstRecharge::kClassName); }));
  // Unlike a pick, this button moves the page from 3 to 1.
  EXPECT_EQ(WinReCharge::rechargeType, 1);
  WindowManager::Instance()->GetWindow(WinReCharge::kClassName)->Close();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinReCharge::kClassName); }));

  // The flag is set on the model directly. A real recharge notice would open the first recharge
  // window by itself and get in the way of OpenFirst.
  record()->SetIsHadRechargeInTotalGame(true);
  WinFirstRecharge* first = OpenFirst();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(Active(first->gameObject(), "bg/btn/btn0"));
  ASSERT_TRUE(TapIn(WinFirstRecharge::kClassName, "bg/btn/BtnSelect_3"));
  ASSERT_TRUE(Wait([&] { return Sent(M::RechargeFirstRechargeReq) == 1u; }));
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinFirstRecharge::kClassName); }));
  Pb::FirstRechargeReq claim;
  // The packets received on the game connection are of many kinds, so the id is checked before the
  // body is parsed. The wait above has established that there is exactly one claim.
  for (const auto& packet : server_->Received(ClientType::Game)) {
    if (packet.id == PbID::ToUInt(M::RechargeFirstRechargeReq)) {
      ASSERT_TRUE(claim.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size())));
    }
  }
  // The claim carries the number from the button's name, counted from 1, while the models and
  // textures arrays count from 0.
  EXPECT_EQ(claim.index(), 3);
}

TEST_F(RechargeOffersTest, GradeEffectsGoUnderTheEffectPointAndTheModelsActInTurn) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinFirstRecharge* first = OpenFirst();
  ASSERT_NE(first, nullptr);
  // The four models arrive at their own pace; the window's references stay empty until then and
  // must not be followed earlier.
  ASSERT_TRUE(Wait([&] {
    for (const auto& model : first->models)
      if (!model) return false;
    return true;
  }));
  Advance(0.5);
  // Grade 4 on the model with an effect point.
  SceneObject* fox = first->models[0]->gameObject();
  // The effect can appear some frames after its model, so it is awaited before its parent is
  // checked.
  ASSERT_TRUE(Wait([&] { return Effect(fox, "FX_chongwujibie_01") != nullptr; }));
  SceneObject* effect = Effect(fox, "FX_chongwujibie_01");
  EXPECT_EQ(effect->parent()->name(), "fxpoint");
  // Grade 3: none; grade 99: none; grade 5: the second effect.
  EXPECT_EQ(Effect(first->models[2]->gameObject(), "FX_chongwujibie_0"), nullptr);
  ASSERT_TRUE(Wait([&] { return Effect(first->models[3]->gameObject(), "FX_chongwujibie_02") != nullptr; }));
  EXPECT_EQ(WinFirstRecharge::GradeEffectName(3), "");
  EXPECT_EQ(WinFirstRecharge::GradeEffectName(4), "FX_chongwujibie_01");

  // One model acts at a time, slot 1 to 4, then slot 1 again.
  std::vector<int> order{first->actingSlot};
  // Each poll notes the acting slot if it changed and then moves the engine on by 0.2 s. Five
  // entries mean four changes, enough to see the step from the last slot back to the first; a turn
  // shorter than the step could be missed.
  ASSERT_TRUE(Wait([&] {
    if (first->actingSlot != order.back()) order.push_back(first->actingSlot);
    Advance(0.2);
    return order.size() >= 5;
  }, 60));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0}));

  // Closing takes the models and the loop with it.
  first->Close();
  // The references are copied out of the window before it goes away, since `first` must not be
  // used after that. They turn false once the objects they point to are destroyed.
  const std::array<engine::Ref<UICharacterModel>, 4> models = first->models;
  const std::array<engine::Ref<SceneObject>, 4> cameras = first->petCameras;
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinFirstRecharge::kClassName); }));
  Advance(0.5);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(models[k]) << k;
    EXPECT_FALSE(cameras[k]) << k;
  }
}

TEST_F(RechargeOffersTest, TheFlyingMountCountdownIsKeptAcrossShowingsAndStopsAtTheEnd) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // Minutes do not roll over into hours: 3725 s is 62 × 60 + 5, hence "62:05".
  EXPECT_EQ(offerwindows::MinutesSeconds(125), "02:05");
  EXPECT_EQ(offerwindows::MinutesSeconds(3725), "62:05");
  EXPECT_EQ(offerwindows::MinutesSeconds(0), "00:00");
  const std::string key = WinBuyFlyMount::PreferenceKey();
  // The key ends in the role id, so roles on one device keep separate ends.
  EXPECT_EQ(key, "ShowBuyMountEndTime_42");
  // A value left by an earlier run would be taken as the running countdown, so the key is removed
  // before the first showing.
  engine::PlayerPrefs::DeleteKey(key);
  const double shownAt = now_;
  auto* pack = dynamic_cast<WinBuyFlyMount*>(Open("recharge_ui", "buyFlyMount", WinBuyFlyMount::kClassName));
  ASSERT_NE(pack, nullptr);
  // The stored text has to keep the fraction of the clock: from 1773115200.5 the end is
  // 1773117000.5, and a value cut to whole seconds would fail the comparison.
  EXPECT_DOUBLE_EQ(std::stod(engine::PlayerPrefs::GetString(key)), shownAt + 1800);
  const std::string start = TextAt(pack->gameObject(), "Remaintime/Time");
  EXPECT_TRUE(start == "30:00" || start == "29:59") << start;
  // The expected label is built by replacing the three characters of "{0}" with the price. Text is
  // called twice, and the position found in one copy holds for the other because both have the
  // same content.
  EXPECT_EQ(TextAt(pack->gameObject(), "Btn_buy/Text"), Text("-1005332").replace(Text("-1005332").find("{0}"), 3, "68元"));
  pack->Close();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinBuyFlyMount::kClassName); }));

  // Ten minutes later the same end: about 20:00.
  now_ += 600;
  // The second showing finds the stored end and counts down to it; a fresh half hour would read
  // 30:00 again.
  pack = dynamic_cast<WinBuyFlyMount*>(Open("recharge_ui", "buyFlyMount", WinBuyFlyMount::kClassName));
  ASSERT_NE(pack, nullptr);
  const std::string later = TextAt(pack->gameObject(), "Remaintime/Time");
  EXPECT_TRUE(later == "20:00" || later == "19:59") << later;
  // Past the end the label keeps its last text.
  now_ = shownAt + 1800;
  // Setting the clock changes no label by itself; frames have to run for the window to redraw it.
  // At exactly the end, 0 s are left.
  Advance(1);
  EXPECT_EQ(TextAt(pack->gameObject(), "Remaintime/Time"), "00:00");
  // Half a minute past the end the difference is negative, and the label must not follow it.
  now_ += 30;
  Advance(1);
  EXPECT_EQ(TextAt(pack->gameObject(), "Remaintime/Time"), "00:00");
  // Buy orders the currency's row and closes at once.
  ASSERT_TRUE(TapIn(WinBuyFlyMount::kClassName, "Btn_buy"));
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinBuyFlyMount::kClassName); }));
  // The order is a web request that can reach the back-end after the window has closed, so it has
  // its own wait.
  ASSERT_TRUE(Wait([&] { return Orders().size() == 1; }));

  // A stored end that does not read starts a fresh half hour.
  engine::PlayerPrefs::SetString(key, "soon");
  // The error is declared before the window opens, because the stored text is read during opening.
  ExpectError("does not read");
  pack = dynamic_cast<WinBuyFlyMount*>(Open("recharge_ui", "buyFlyMount", WinBuyFlyMount::kClassName));
  ASSERT_NE(pack, nullptr);
  // The new end has replaced "soon" in the preferences; std::stod would throw if the old text were
  // still there.
  EXPECT_DOUBLE_EQ(std::stod(engine::PlayerPrefs::GetString(key)), pack->endTime);
  EXPECT_NEAR(pack->endTime, now_ + 1800, 2);
  // A recharge notice closes it.
  ASSERT_TRUE(recharge_->Push(fixtures::RechargeScript::Notice(kGoods6, true)));
  // The pushed notice is for a goods row and not for the mount pack, so a recharge of another row
  // closes the pack too.
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinBuyFlyMount::kClassName); }));
}

TEST_F(RechargeOffersTest, TheCardPromptLeadsToTheGoodsPageOrClosesAfterShowingTheHud) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinReCharge::rechargeType = 3;
  ASSERT_NE(Open("buy_on_card_ui", "buy_on_card", WinBuyOnCard::kClassName), nullptr);
  ASSERT_TRUE(TapIn(WinBuyOnCard::kClassName, "group/btn_ok"));
  ASSERT_TRUE(Wait([&] { return WindowOpen(WinReCharge::kClassName) && !WindowOpen(WinBuyOnCard::kClassName); }));
  // The page went from 3 to 1, so the prompt chose the goods page rather than keeping the last
  // one.
  EXPECT_EQ(WinReCharge::rechargeType, 1);

  // The recharge centre from the first half is still open here; the prompt is shown a second time
  // to try its other button.
  ASSERT_NE(Open("buy_on_card_ui", "buy_on_card", WinBuyOnCard::kClassName), nullptr);
  ASSERT_TRUE(TapIn(WinBuyOnCard::kClassName, "group/btn_cancel"));
  // This is checked straight after the tap, with no wait between, to catch the window inside its
  // short delay.
  EXPECT_TRUE(WindowOpen(WinBuyOnCard::kClassName)) << "it stays a tenth of a second";
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinBuyOnCard::kClassName); }));
}

TEST_F(RechargeOffersTest, TheFirstGachaOfferCountsDownAndClosesOnceTheOfferIsGone) {
  ExpectError("点击充值");
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // This is a reference to the model's own pointer, so an object assigned here is the one the
  // window reads.
  auto& gacha = Model::User::Me->m_GashaponData;
  if (!gacha) gacha = std::make_shared<Model::Gashapon>(*Model::User::Me, Pb::GashaponData());
  gacha->mysteryGashaponInfo = std::make_shared<Model::MysteryGashaponInfo>();
  gacha->mysteryGashaponInfo->CanGetFirstOpenGashaponReward = true;
  // The cast drops the clock's half second, so 4504.5 s remain of 75 × 60 + 5 = 4505. That is why
  // both 75:05 and 75:04 are accepted below.
  gacha->mysteryGashaponInfo->EndTime = static_cast<int64_t>(now_) + 75 * 60 + 5;
  auto* offer = dynamic_cast<WinFirstGashaponLlimitActivity*>(
      Open("gashapon_ui", "first_gashapon_limit_activity", WinFirstGashaponLlimitActivity::kClassName));
  ASSERT_NE(offer, nullptr);
  // The broadcast makes the open window refresh from the model; the same event closes it further
  // down, once the flag is off.
  Messenger::Broadcast(GlobalEvent_Type::神秘扭蛋领取首次开启能量池奖励);
  const std::string left = TextAt(offer->gameObject(), "BG/Remaintime/Time");
  EXPECT_TRUE(left == "75:05" || left == "75:04") << left;
  // Three rewards: centred across the full width.
  SceneObject* list = offer->list_hor.get();
  EXPECT_EQ(list->childCount(), 4);  // the hidden template and three cells
  // The layout group is asserted first because the next line calls through it.
  ASSERT_NE(list->GetComponent<engine::HorizontalLayoutGroup>(), nullptr);
  EXPECT_EQ(list->GetComponent<engine::HorizontalLayoutGroup>()->childAlignment(), engine::TextAnchor::MiddleCenter);
  // An enabled fitter would shrink the list to its cells and leave no spare width to centre them
  // in.
  EXPECT_FALSE(list->GetComponent<engine::ContentSizeFitter>()->enabled());
  // The price: 6 in the channel's unit inside the buy text.
  EXPECT_EQ(TextAt(offer->gameObject(), "BG/Btn_buy/Text"),
            Localization::StrFormat("-1005332", "6" + Config::GameRecharge::GetRechargeConsumeTypeName(0, 1)));
  EXPECT_EQ(Config::GameRecharge::GetRechargeConsumeTypeName(0, 2), "$");
  // Buy orders the type-11 row.
  ASSERT_TRUE(TapIn(WinFirstGashaponLlimitActivity::kClassName, "BG/Btn_buy"));
  ASSERT_TRUE(Wait([&] { return Orders().size() == 1; }));
  // The offer gone: the next refresh closes it.
  gacha->mysteryGashaponInfo->CanGetFirstOpenGashaponReward = false;
  // Clearing the flag on the model tells the window nothing, so the event has to follow it.
  Messenger::Broadcast(GlobalEvent_Type::神秘扭蛋领取首次开启能量池奖励);
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinFirstGashaponLlimitActivity::kClassName); }));
  // Opened while closed, it closes on its first frame.
  WindowManager::Instance()
      ->CreateWindow(BundlePath::gashapon_ui, MainWinFile::first_gashapon_limit_activity,
                     WinFirstGashaponLlimitActivity::kClassName)
      ->Open();
  // The window was created through the manager because the fixture's Open waits for a first frame,
  // and this window closes on that frame.
  Advance(1);
  EXPECT_FALSE(WindowOpen(WinFirstGashaponLlimitActivity::kClassName));
}

}  // namespace

namespace {

// The continuous recharge window on the activity controller, with the
// recharge kinds registered as the app registers them.
class ContinuousRechargeTest : public rechargetest::RechargeFixture {
 protected:
  // The same id goes into the planted activity, the window's parameter and the claim that is
  // checked.
  static constexpr int32_t kActivity = 81;
  void RegisterTypes() override {
    // The base registration stays in force and the controller and the recharge kinds are added to
    // it; GiveActivity and the window both work through the controller's instance.
    RechargeFixture::RegisterTypes();
    NDCActivity::Register();
    RechargeActivities::Register();
  }
  NDCActivity& Controller() { return *NDCActivity::Instance(); }
  void GiveActivity() {
    // The activity began a day ago and has three hours left. Each Achieves pair is a day and its
    // reward id, so day 3 of the lower tier leads to reward 8103, which has a row in RewardConfigs
    // along with 8105.
    Pb::DynamicActivity d;
    d.set_id(kActivity);
    d.set_type(8);
    d.set_starttime(kNow - 86400);
    d.set_endtime(kNow + 3 * 3600);
    d.set_extradata(R"({"AwardInfos": {
      "100001": {"RechargeId": 100001, "Achieves": [[1, 8101], [2, 8102], [3, 8103], [4, 8104], [5, 8105]]},
      "100002": {"RechargeId": 100002, "Achieves": [[1, 8201], [2, 8202], [3, 8203], [4, 8204], [5, 8205]]}},
      "RewardConfig": {"RewardConfigs": [{"reward_id": 8103, "props_id": [[2, 2, 30]]},
                                         {"reward_id": 8105, "props_id": [[2, 2, 60], [2, 10030001, 2]]}]}})");
    // The whole list is replaced, so activities from the login cannot mix in.
    Controller().dynamicActivities = {NDCActivity::MakeActivity(d)};
  }
  // This writes the per-tier state that the server would send: the day reached and, by day,
  // whether its reward was taken. A second call for the same id replaces the first. It does not
  // redraw an open window.
  void Tier(int32_t id, int32_t day, std::map<int32_t, bool> taken) {
    NDCActivity::TotalRechargeUserInfo info;
    info.day = day;
    info.rechargeid = id;
    info.isTakeAward = std::move(taken);
    Controller().TotalRechargeUserInfo_Dic[id] = info;
  }
  bool WindowOpen(const char* type) { return WindowManager::Instance()->GetWindow(type) != nullptr; }
  static SceneObject* Child(SceneObject* parent, const std::string& path) {
    // A missing parent gives null, so a lookup on an absent row ends in a failed check and not in
    // a crash.
    return parent ? parent->Find(path) : nullptr;
  }
  WinContinuousRecharge* OpenWindow() {
    // std::any holds the id as an int32_t, and a reader has to cast to exactly that type.
    return dynamic_cast<WinContinuousRecharge*>(
        Open("recharge_ui", "WinContinuousRecharge", WinContinuousRecharge::kClassName, std::any(kActivity)));
  }
};

TEST_F(ContinuousRechargeTest, DayRowsAndTheFifthDayFollowTheTierStates) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // Controller() dereferences the instance, so its existence is asserted before the first use.
  ASSERT_NE(NDCActivity::Instance(), nullptr);
  GiveActivity();
  // With the login's states removed, the tier without a Tier call really has none.
  Controller().TotalRechargeUserInfo_Dic.clear();
  Tier(100002, 6, {{1, true}, {2, true}, {3, true}, {4, true}});
  WinContinuousRecharge* win = OpenWindow();
  ASSERT_NE(win, nullptr);
  // The first tier has no state: 0 of 1 in red, 0 of 5, the recharge button.
  const auto& first = win->Recharge_type_dic[100001];
  // operator[] adds an empty list for a missing tier, and the loop below would then pass without
  // checking a row; the size assertion catches that. Four rows cover days 1 to 4, and day 5 has a
  // section of its own.
  ASSERT_EQ(first.size(), 4u);
  for (const auto& row : first) {
    EXPECT_TRUE(Active(row.get(), "nofinish"));
    EXPECT_FALSE(Active(row.get(), "Button"));
    EXPECT_NE(TextAt(row.get(), "tip/Text").find("：<color=#f40000>0</color>/1"), std::string::npos);
  }
  EXPECT_EQ(TextAt(win->five_60type.get(), "Text"), "<color=#f40000>0</color>/5");
  EXPECT_TRUE(win->Rechargeable_60type_btn->activeSelf());
  // The tier amounts: 60 kept for a zero gift, 320 from the other row.
  EXPECT_EQ(win->type_left_value, 60);
  EXPECT_EQ(win->type_right_value, 320);
  // Day 6 with day 5 open: the second section's claim in green.
  EXPECT_TRUE(win->five_300Receive->activeSelf());
  // The count is not capped at 5: day 6 shows as 6. It turns green once day 5 is reached and is
  // red below that.
  EXPECT_EQ(TextAt(win->five_300type.get(), "Text"), "<color=#08EF22>6</color>/5");
  // The kinds decide the sounds: the tier buttons and the close sound as
  // close buttons, a reward cell as a common button; the claims and the
  // recharge button carry no click kind.
  {
    using Kind = UIPointerEventTrigger::UIType;
    // The list is checked because allGrids[0] is read while the cases are built.
    ASSERT_FALSE(win->allGrids.empty());
    const std::vector<std::pair<engine::SceneObject*, Kind>> cases = {
        {win->btn_close.get(), Kind::UICloseButton},       {win->left_diamonds_btns->Find("yes"), Kind::UICloseButton},
        {win->allGrids[0].get(), Kind::CommonButton},      {first[0]->Find("Button"), Kind::Other},
        {win->Rechargeable_60type_btn.get(), Kind::Other}, {win->five_300Receive.get(), Kind::Other},
    };
    // Comparing with a list of one also fails when a control has a second trigger, not just when
    // the kind is wrong.
    for (size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(engine::testing::ClickKinds(cases[i].first), std::vector<Kind>{cases[i].second}) << "control " << i;
  }
  // Days 1 and 2 taken on day 3.
  Tier(100001, 3, {{1, true}, {2, true}});
  // Tier changed the controller's data alone; this call makes the open window draw it.
  Controller().UpdateView(NDCActivity::kTotalRechargeInfoView.name);
  Advance(0.2);
  // The rows are looked up again because the redraw may have replaced them.
  const auto& now = win->Recharge_type_dic[100001];
  ASSERT_EQ(now.size(), 4u);
  EXPECT_TRUE(Active(now[0].get(), "Image"));
  EXPECT_TRUE(Active(now[1].get(), "Image"));
  // Index 2 is day 3, the day reached and not yet taken, so it offers its claim; index 3 is day 4,
  // still ahead.
  EXPECT_TRUE(Active(now[2].get(), "Button"));
  EXPECT_TRUE(Active(now[3].get(), "nofinish"));
  EXPECT_EQ(TextAt(win->five_60type.get(), "Text"), "<color=#f40000>3</color>/5");
  // The day's rewards come from the activity's own rows.
  EXPECT_NE(Child(now[2].get(), "reward/2"), nullptr);

  // Each press sends its 240412, answered or not.
  ASSERT_TRUE(Tap(Child(now[2].get(), "Button")));
  // The second tap follows with no answer awaited between, so a button that locks after one press
  // would fail the count.
  ASSERT_TRUE(Tap(Child(now[2].get(), "Button")));
  // Waiting for at least two and then settling lets a stray third packet arrive, which the exact
  // count then catches.
  ASSERT_TRUE(Wait([&] { return Sent(PbID::Message::DynamicActivityTotalRechargeTakeAward) >= 2u; }));
  Settle();
  EXPECT_EQ(Sent(PbID::Message::DynamicActivityTotalRechargeTakeAward), 2u);
  // Each match overwrites the last, so the checks see the later of the two claims.
  Pb::totalRechargeTakeAward claim;
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(PbID::Message::DynamicActivityTotalRechargeTakeAward))
      claim.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
  EXPECT_EQ(claim.rechargeid(), 100001);
  EXPECT_EQ(claim.day(), 3);
  EXPECT_EQ(claim.activityid(), kActivity);

  // Switching sides redraws nothing but what shows.
  const int builds = win->builds;
  // The rule text is kept from the left side so the switch can be seen to change it.
  const std::string rule = TextAt(win->root.get(), "top/rule/Text (1)");
  win->OnClickRechageType_right();
  // An unchanged build count shows that the switch toggles nodes that already exist, so the row
  // references in `now` remain usable.
  EXPECT_EQ(win->builds, builds);
  EXPECT_NE(TextAt(win->root.get(), "top/rule/Text (1)"), rule);
  EXPECT_FALSE(now[0]->activeSelf());
  EXPECT_TRUE(win->Recharge_type_dic[100002][0]->activeSelf());
  EXPECT_FALSE(win->five_60type->activeSelf());
  // Calling it again for the side already shown must not rebuild anything either.
  win->OnClickRechageType_right();
  EXPECT_EQ(win->builds, builds);
}

TEST_F(ContinuousRechargeTest, TheTimeLeftTextAndAMissingActivity) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The text key depends on the largest unit left: 10800 s gives hours and minutes (3, 0), 3540 s
  // gives minutes alone (59), and 90060 s gives days, hours and minutes (1, 1, 1).
  EXPECT_EQ(WinContinuousRecharge::TimeLeftText(3 * 3600), Localization::StrFormat("-1005059", 3, 0));
  EXPECT_EQ(WinContinuousRecharge::TimeLeftText(59 * 60), Localization::StrFormat("-1005060", 59));
  EXPECT_EQ(WinContinuousRecharge::TimeLeftText(86400 + 3600 + 60), Localization::StrFormat("-1005058", 1, 1, 1));
  // The list is emptied so that the id passed as the parameter finds nothing.
  Controller().dynamicActivities.clear();
  ExpectError(WinContinuousRecharge::kMissing);
  // The window goes through the manager directly because it closes itself, and the fixture's Open
  // would wait for its first frame.
  WindowManager::Instance()
      ->CreateWindow("recharge_ui", "WinContinuousRecharge", WinContinuousRecharge::kClassName)
      ->SetParam(std::any(kActivity))
      .Open();
  Advance(1);
  EXPECT_FALSE(WindowOpen(WinContinuousRecharge::kClassName));
}

}  // namespace

namespace {

// The registered types and the Controller() helper come from the continuous recharge fixture. This
// one adds the planting of an activity with three tasks and a script whose claim answers the tests
// choose.
class AccumulateRechargeTest : public ContinuousRechargeTest {
 protected:
  static constexpr int32_t kAccumulated = 61;
  void SetUp() override {
    // The base has to run first, because the script is attached to the server it sets up.
    ContinuousRechargeTest::SetUp();
    activities_ = std::make_unique<fixtures::DynamicActivityScript>(*server_);
  }
  void TearDown() override {
    ContinuousRechargeTest::TearDown();
    activities_.reset();
  }
  // The claim's answer: these items, in this order.
  void AnswerClaims(const std::vector<std::pair<int32_t, int64_t>>& items) {
    // The answer is fixed to task 102, the one the claim tests leave ready. The items go in as a
    // repeated field, so they keep the given order, and an empty list gives an answer without
    // items.
    auto answer = std::make_shared<Pb::DynamicActivity_SubmitTask_Response>();
    answer->set_activityid(kAccumulated);
    answer->set_taskid(102);
    for (auto [id, count] : items) {
      Pb::Int32Int64Entry* item = answer->add_items();
      item->set_key(id);
      item->set_value(count);
    }
    activities_->SetAnswer(PbID::ToUInt(M::DynamicActivitySubmitTask), answer);
  }
  // In these tests state 3 is in progress, 4 is ready to claim and 5 is claimed. `num` is the
  // amount reached; it travels as a serialised message inside the target state's bytes.
  static Pb::TaskState Task(int32_t id, int32_t state, int64_t num) {
    Pb::TaskState s;
    s.set_taskid(id);
    s.set_state(state);
    Pb::TaskTargetStateData_Simple data;
    data.set_num(num);
    s.mutable_targetstate()->set_type(1);
    s.mutable_targetstate()->set_state(2);
    s.mutable_targetstate()->set_data(data.SerializeAsString());
    return s;
  }
  // The end is a parameter so that a test can use an activity that is already over. Each task
  // refers to a target row with its amount, 60, 300 or 648, and to a reward id; task 102's reward
  // holds two items.
  void GiveAccumulated(std::vector<Pb::TaskState> states, int64_t end) {
    Pb::DynamicActivity d;
    d.set_id(kAccumulated);
    d.set_type(6);
    d.set_starttime(kNow - 86400);
    d.set_endtime(end);
    d.set_extradata(R"({"TaskCfg": {"TaskConfigs": [
        {"id": 101, "name": "累计充值60", "task_reward": 7101, "completeValue": [101]},
        {"id": 102, "name": "累计充值300钻", "task_reward": 7102, "completeValue": [102]},
        {"id": 103, "name": "累计充值648", "task_reward": 7103, "completeValue": [103]}],
      "TargetConfigs": [{"limit_id": 101, "limit_condit": [[1, 60]]}, {"limit_id": 102, "limit_condit": [[1, 300]]},
                        {"limit_id": 103, "limit_condit": [[1, 648]]}]},
      "RewardCfg": {"RewardConfigs": [{"reward_id": 7102, "props_id": [[2, 2, 100], [2, 10030001, 3]]},
                                      {"reward_id": 7103, "props_id": [[2, 2, 300]]}]}})");
    // The user state is applied before the record reaches the controller, so the window finds the
    // tasks with their states when it opens.
    auto record = NDCActivity::MakeActivity(d);
    Pb::DynActRechargeUserState user;
    // The states are added in the order given, which lets a test send the tasks out of order.
    for (auto& s : states) *user.add_taskstates() = s;
    Pb::DynamicActivityUserState us;
    us.set_activityid(kAccumulated);
    us.set_type(6);
    us.set_data(user.SerializeAsString());
    record->UpdateUserState(us);
    Controller().dynamicActivities = {record};
  }
  static std::string LabelOf(SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
  }
  WinAccumulateRecharge* OpenAccumulated() {
    return dynamic_cast<WinAccumulateRecharge*>(
        Open("recharge_ui", "AccumulateRecharge", WinAccumulateRecharge::kClassName, std::any(kAccumulated)));
  }
  std::unique_ptr<fixtures::DynamicActivityScript> activities_;
};

TEST_F(AccumulateRechargeTest, TheReadyTaskIsChosenAndItsClaimGoesOnEveryTap) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // The activity ended 3725 s ago, that is 1 h 2 min 5 s. The ready task stands in the middle, so
  // neither the fallback to the first task nor the one to the last could pick it by accident.
  GiveAccumulated({Task(101, 5, 60), Task(102, 4, 300), Task(103, 3, 120)}, kNow - 3725);
  WinAccumulateRecharge* win = OpenAccumulated();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->_recordCurrentRechargeID, 102);
  EXPECT_FALSE(win->_accumulateRecharge_Btn->activeSelf());
  // The recharged amount is the 120 carried by task 103, not the 300 carried by the chosen task
  // 102; the amount to reach is the chosen task's.
  EXPECT_EQ(LabelOf(win->_currentAccumulateRechargeMoneyText.get()), "120");
  EXPECT_EQ(LabelOf(win->_rechargeMoneyText.get()), "300");
  ASSERT_EQ(win->rows.size(), 3u);
  EXPECT_TRUE(win->rows[102]->_redPoint->activeSelf());
  EXPECT_TRUE(win->rows[101]->_receiveOverObj->activeSelf());
  // The chosen panel has its two cells; showing it again adds none.
  SceneObject* group = win->_propPanelDic[102]->Find("RecordGroup");
  ASSERT_NE(group, nullptr);
  // The two cells are the two items of reward 7102.
  EXPECT_EQ(group->childCount(), 2);
  // Going to task 103 and back makes the panel of 102 show a second time, which would double its
  // cells if they were added on each showing.
  win->Refresh(win->rows[103]->_rechargeData);
  EXPECT_EQ(LabelOf(win->_rechargeMoneyText.get()), "648");
  win->Refresh(win->rows[102]->_rechargeData);
  EXPECT_EQ(group->childCount(), 2);
  // Past the end the count-down reads negative.
  EXPECT_EQ(LabelOf(win->_activityTimeText.get()), WinAccumulateRecharge::CountdownText(-3725));
  // -3725 s is one full hour past the end, so the hour part reads -1.
  EXPECT_NE(WinAccumulateRecharge::CountdownText(-3725).find("-1"), std::string::npos);
  // A name without digits gives an empty string and not a zero.
  EXPECT_EQ(WinAccumulateRecharge::Digits("累计充值"), "");

  // Two taps on the ready row: two claims, and the row shakes on.
  win->rows[102]->OnClick();
  // The second click comes before any answer could have changed the row's state.
  win->rows[102]->OnClick();
  ASSERT_TRUE(Wait([&] { return Sent(PbID::Message::DynamicActivitySubmitTask) >= 2u; }));
  Settle();
  EXPECT_EQ(Sent(PbID::Message::DynamicActivitySubmitTask), 2u);
  EXPECT_GT(engine::DOTween::PlayingTweensUnder(win->rows[102]->_icon.get()), 0);
  // Only a completed task stops the shake.
  WinAccumulateRechargeInforSingle* row = win->rows[102].get();
  // The state is changed on the row's own data and checked by a direct call, so no server message
  // takes part. Going back to in progress (任务进行中) leaves the shake running.
  row->_rechargeData->TaskState = Model::Task::任务进行中;
  row->CheckRechargeState();
  EXPECT_GT(engine::DOTween::PlayingTweensUnder(row->_icon.get()), 0);
  // Completed (任务已完成) is the state that ends the tween.
  row->_rechargeData->TaskState = Model::Task::任务已完成;
  row->CheckRechargeState();
  EXPECT_EQ(engine::DOTween::PlayingTweensUnder(row->_icon.get()), 0);
}

// A claim's answer opens the reward window on its items, in the order the
// server sent them.
TEST_F(AccumulateRechargeTest, TheClaimsRewardListsTheAnswersItemsInTheirOrder) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  GiveAccumulated({Task(101, 5, 60), Task(102, 4, 300), Task(103, 3, 120)}, kNow + 3600);
  // The ids are in neither rising nor falling order, so a window that sorted them either way would
  // fail.
  AnswerClaims({{10030003, 3}, {10010001, 1}, {10030002, 2}});
  WinAccumulateRecharge* win = OpenAccumulated();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win->rows[102]->gameObject()));
  ASSERT_TRUE(Wait([&] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(),
            (std::vector<engine::testing::RewardCell>{{"10030003", "3"}, {"10010001", "1"}, {"10030002", "2"}}));
}

// A claim's answer without items is a map of the window's own: it leaves
// the list of a grant that waits behind the pet presentation as it was.
TEST_F(AccumulateRechargeTest, AnEmptyClaimAnswerLeavesAWaitingRewardAsItWas) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  GiveAccumulated({Task(101, 5, 60), Task(102, 4, 300), Task(103, 3, 120)}, kNow + 3600);
  AnswerClaims({});
  WinAccumulateRecharge* win = OpenAccumulated();
  ASSERT_NE(win, nullptr);
  // The grant holds the pet item, so it waits in the queue and no reward window opens yet.
  RewardManager::Instance()->SetReward(RewardManager::Items{{kPetItem, 1}, {10030001, 2}});
  ASSERT_TRUE(Tap(win->rows[102]->gameObject()));
  // The script's log shows that the claim reached the server, so its empty answer is on the way
  // before the state change is pushed.
  ASSERT_TRUE(Wait([&] { return !activities_->answers().Log().empty(); }));
  // The claim's state change follows its answer on the wire.
  Pb::DynamicActivity_TaskStateChanged_Notify claimed;
  claimed.set_activityid(kAccumulated);
  *claimed.add_taskstates() = Task(102, 5, 300);
  // The notice is sent after the answer on the same connection, so once the row shows as claimed
  // the empty answer has been handled as well.
  ASSERT_TRUE(activities_->Push(PbID::ToUInt(M::DynamicActivityTaskStateChanged), claimed));
  ASSERT_TRUE(Wait([&] { return win->rows[102]->_receiveOverObj->activeSelf(); }));
  // The pet presentation ends: the waiting list shows.
  RewardManager::Instance()->CheckRewardQueue();
  ASSERT_TRUE(Wait([&] { return WindowOpen("WinItemReward"); }));
  Advance(0.3);
  // The waiting grant's other item is listed with its count of 2; an emptied list or one filled
  // from the claim would show here.
  EXPECT_EQ(engine::testing::RewardCellsShown(), (std::vector<engine::testing::RewardCell>{{"10030001", "2"}}));
}

TEST_F(AccumulateRechargeTest, TasksSentOutOfOrderAreListedAndChosenByTheirIds) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  // Tasks 101 and 103 are both ready and 103 comes first, so a choice by order of arrival would
  // give 103.
  GiveAccumulated({Task(103, 4, 648), Task(101, 4, 60), Task(102, 3, 200)}, kNow + 3600);
  WinAccumulateRecharge* win = OpenAccumulated();
  ASSERT_NE(win, nullptr);
  // The first ready task by id, whatever the order they came in.
  EXPECT_EQ(win->_recordCurrentRechargeID, 101);
  EXPECT_EQ(LabelOf(win->_rechargeMoneyText.get()), "60");
  std::vector<std::string> rows, panels;
  // Inactive children are skipped here, while the panels below are counted without a filter. Rows
  // are named after the task and panels after its id.
  for (int i = 0; i < win->_rechargeGroup->childCount(); ++i)
    if (win->_rechargeGroup->GetChild(i)->activeSelf()) rows.push_back(win->_rechargeGroup->GetChild(i)->name());
  for (int i = 0; i < win->_propPanelGroup->childCount(); ++i)
    panels.push_back(win->_propPanelGroup->GetChild(i)->name());
  EXPECT_EQ(rows, (std::vector<std::string>{"累计充值60", "累计充值300钻", "累计充值648"}));
  EXPECT_EQ(panels, (std::vector<std::string>{"101", "102", "103"}));
  win->Close();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinAccumulateRecharge::kClassName); }));
  // All done, sent out of order: the last by id, with its amount.
  GiveAccumulated({Task(103, 5, 648), Task(101, 5, 60), Task(102, 5, 300)}, kNow + 3600);
  // The window reads the activity when it opens, so the new states need a fresh showing.
  win = OpenAccumulated();
  ASSERT_NE(win, nullptr);
  // 103 was sent first and is still chosen as the last, so the ids decide this fallback too.
  EXPECT_EQ(win->_recordCurrentRechargeID, 103);
  EXPECT_EQ(LabelOf(win->_currentAccumulateRechargeMoneyText.get()), "648");
}

TEST_F(AccumulateRechargeTest, AllDoneChoosesTheLastAndNoneDoneTheFirst) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  GiveAccumulated({Task(101, 5, 60), Task(102, 5, 300), Task(103, 5, 648)}, kNow + 3600);
  WinAccumulateRecharge* win = OpenAccumulated();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->_recordCurrentRechargeID, 103);
  EXPECT_EQ(LabelOf(win->_currentAccumulateRechargeMoneyText.get()), "648");
  win->Close();
  ASSERT_TRUE(Wait([&] { return !WindowOpen(WinAccumulateRecharge::kClassName); }));
  // Each task has reached 10, short of even the smallest target of 60, so none is ready.
  GiveAccumulated({Task(101, 3, 10), Task(102, 3, 10), Task(103, 3, 10)}, kNow + 3600);
  win = OpenAccumulated();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->_recordCurrentRechargeID, 101);
  // The chosen task is still in progress, so the recharge button shows; with a ready task it is
  // hidden.
  EXPECT_TRUE(win->_accumulateRecharge_Btn->activeSelf());
}

}  // namespace
