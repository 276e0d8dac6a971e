// The title, mount and shop controllers against the fake servers: titles
// worn, gained and taken off; fosters and their codes, the default mount,
// change notices, tips, the ride invitation and application through the
// map listener; fashions and adornments.

#include <gmock/gmock.h>

#include "ItemsFixture.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "app/AppRegistration.h"
#include "items/RewardPopups.h"
#include "model/DecorateData.h"
#include "model/MountContainer.h"
#include "net/Messenger.h"
#include "protocol/shop/NDCShop.h"
#include "protocol/shop/shop.pb.h"
#include "protocol/map/map_records.pb.h"
#include "tables/AppearanceTables.h"
#include "tables/MountTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/common/mount.pb.h"
#include "protocol/common/title.pb.h"
#include "qz/Tools.h"
#include "net/GlobalEvent.h"
#include "ui/windows/WindowManager.h"

namespace itemstest {
namespace {

using ::testing::ElementsAre;

class TitleMountShopTest : public ItemsFixture {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterGame());
  }
};

TEST_F(TitleMountShopTest, TitlesChangeOnlyWhatTheirMessageNames) {
  // Worn 17, owned 17 and 18 (the record of the login road).
  ASSERT_EQ(me().Title, 17);
  struct Case {
    const char* name;
    uint32_t id;
    int32_t title;
    std::string_view view;
    bool notified;
    int32_t worn;
    std::vector<int32_t> owned;
  };
  const Case cases[] = {
      {"removing another title changes nothing", 170003, 18, NDCTitle::kOnTitleRemoved.name, false, 17, {17, 18}},
      {"removing title 0 changes nothing", 170003, 0, NDCTitle::kOnTitleRemoved.name, false, 17, {17, 18}},
      {"a new title already owned keeps the list and notifies", 170002, 18, NDCTitle::kOnTitleGetNew.name, true, 17, {17, 18}},
      {"a new title joins the list", 170002, 19, NDCTitle::kOnTitleGetNew.name, true, 17, {17, 18, 19}},
      {"adorning an unowned title wears it", 170001, 33, NDCTitle::kOnTitleAdorn.name, true, 33, {17, 18, 19}},
      {"removing the worn title takes it off, the list stays", 170003, 33, NDCTitle::kOnTitleRemoved.name, true, 0, {17, 18, 19}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = probe_->Count(std::string(c.view));
    const int sentinels = probe_->Count(std::string(NDCTitle::kOnTitleGetNew.name));
    if (c.id == 170001) title()->SendTitleAdornRequest(c.title);
    if (c.id == 170002) title()->SendTitleGetNewRequest(c.title);
    if (c.id == 170003) title()->SendTitleRemoveRequest(c.title);
    // The server echoes in order: once the echo of an owned title sent after
    // it is read, the case's answer has been handled.
    title()->SendTitleGetNewRequest(17);
    const int expectedSentinels = sentinels + 1 + (c.id == 170002 ? 1 : 0);
    ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCTitle::kOnTitleGetNew.name)) == expectedSentinels; }));
    const int sentinelCalls = c.view == NDCTitle::kOnTitleGetNew.name ? 1 : 0;
    EXPECT_EQ(probe_->Count(std::string(c.view)) - before - sentinelCalls, c.notified ? 1 : 0);
    EXPECT_EQ(me().Title, c.worn);
    EXPECT_EQ(me().TitlesList, c.owned);
    server_->ClearReceived();
  }
  // A title error shows for 5 seconds.
  items_->SetError(ClientType::Game, 170001, 555);
  title()->SendTitleAdornRequest(18);
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  EXPECT_EQ(me().Title, 0);
  Step(4.5);
  EXPECT_THAT(TipTexts(), ElementsAre("555"));
  Step(0.6);
  StepFrames(2);
  EXPECT_TRUE(TipTexts().empty());
}

TEST_F(TitleMountShopTest, TheDefaultMountAndTheFosterCodes) {
  auto& container = *me().m_MountContainerData;
  ASSERT_EQ(container.DefaultMountID, 501);
  EXPECT_THAT(container.MountsIDList, ElementsAre(501, 502));
  EXPECT_TRUE(container.IsTemporaryMountByMountID(502));

  // The current default sends nothing and mounts the own actor, as the
  // client wires it: the actor asks the map server to ride its mount.
  App::InstallBootHooks();
  auto mount = std::make_shared<Config::MountsMainData>();
  mount->Mounts_id = 501;
  Config::MountsMainData::MountsMainDataConfigDic.Set(501, mount);
  Pb::WorldMap_RoleData role;
  role.set_id(kRole);
  role.set_sex(1);
  role.set_movetype(1);
  role.set_horse(501);
  ::Player* actor = CharacterManager::Singleton().AddPlayer(role);
  ASSERT_NE(actor, nullptr);
  ASSERT_EQ(CharacterManager::Singleton().myCharacter.get(), actor);
  Pb::MountRide ride;
  ride.set_id(501);
  mounts()->SendSetDefaultMount(ride);
  ASSERT_TRUE(Pump([&] { return SentCount(ClientType::Map, 1010201) == 1; }));
  EXPECT_EQ(Sent<Pb::MountRide>(ClientType::Map, 1010201)[0].id(), 501);
  EXPECT_EQ(SentCount(ClientType::Game, 30102), 0u);
  CharacterManager::Destroy();
  Config::MountsMainData::MountsMainDataConfigDic.Clear();
  // 0 goes out as an empty body; the answer becomes the default.
  ride.set_id(0);
  mounts()->SendSetDefaultMount(ride);
  ASSERT_TRUE(Pump([&] { return container.DefaultMountID == 0; }));
  const auto sent = server_->Received(ClientType::Game);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().id, 30102u);
  EXPECT_EQ(sent.back().bodyLength, 0);

  // Codes: 10002 on both fosters and 40100 on the top foster are views;
  // 40100 on the common foster is a tip.
  struct Case {
    const char* name;
    uint32_t id;
    uint32_t code;
    std::string_view view;  // empty: a tip
  };
  const Case cases[] = {
      {"foster 10002", 30100, 10002, NDCMounts::kNotLevelUpMount.name},
      {"top foster 10002", 30101, 10002, NDCMounts::kNotLevelUpMount.name},
      {"top foster 40100", 30101, 40100, NDCMounts::kOnMountFullLv.name},
      {"foster 40100", 30100, 40100, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    items_->SetError(ClientType::Game, c.id, c.code);
    if (!c.view.empty()) {
      const int before = probe_->Count(std::string(c.view));
      if (c.id == 30100) mounts()->SendMountFoster(Pb::MountFoster());
      if (c.id == 30101) mounts()->SendMountUpLvFoster(Pb::MountUpLvFoster());
      ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(c.view)) > before; }));
      EXPECT_TRUE(TipTexts().empty());
    } else {
      mounts()->SendMountFoster(Pb::MountFoster());
      ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
      EXPECT_THAT(TipTexts(), ElementsAre("40100"));
    }
    items_->SetError(ClientType::Game, c.id, 0);
  }

  // A foster answer to the last level hides the foster points.
  Pb::MountContainer full;
  full.set_curlv(3);
  full.set_defaultmountid(501);
  items_->SetFosterContainer(full);
  Pb::MountFoster foster;
  foster.set_type(2);
  mounts()->SendMountFoster(foster);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCMounts::kOnMountFoster.name)) > 0; }));
  EXPECT_TRUE(container.IsMountFullLv);
  EXPECT_EQ(container.DefaultMountID, 501);
  EXPECT_FALSE(container.RPPAdvancedFoster());

  // A foster answer without its container changes nothing and reaches no
  // window.
  for (const uint32_t id : {30100u, 30101u}) {
    SCOPED_TRACE(id);
    ExpectError("no mount container");
    const std::string view(id == 30100 ? NDCMounts::kOnMountFoster.name : NDCMounts::kOnMountLevelUp.name);
    const int before = probe_->Count(view);
    const size_t logged = log().Count("no mount container");
    if (id == 30100)
      ASSERT_TRUE(items_->Send(ClientType::Game, id, Pb::MountFosterResponse()));
    else
      ASSERT_TRUE(items_->Send(ClientType::Game, id, Pb::MountUpLvFosterResponse()));
    ASSERT_TRUE(Pump([&] { return log().Count("no mount container") > logged; }));
    EXPECT_EQ(probe_->Count(view), before);
    EXPECT_EQ(container.CurLv, 3);
    EXPECT_TRUE(container.IsMountFullLv);
    EXPECT_EQ(container.DefaultMountID, 501);
  }
}

// Buying a shop item: a count of 0 is refused with a tip; a purchase the
// player can pay goes to the shop controller with the count, not the price;
// a shortage shows its tip or the recharge prompt and sends nothing.
TEST_F(TitleMountShopTest, BuyItemChecksTheCountAndThePriceBeforeTheShopSendsIt) {
  auto row = [](int32_t id, std::initializer_list<int32_t> sale) {
    auto r = std::make_shared<Config::ShopContentItem>();
    r->prop_id = id;
    r->sale = Config::Array<int32_t>(sale);
    Config::ShopContentItem::ShopConfigDic.Set(id, r);
  };
  row(7, {1, 100});
  row(8, {2, 10});
  row(9, {});
  me().Gold = 500;
  me().Diamond = 30;
  const auto bought = [&] {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& m : Sent<Pb::Shop_BuyItem>(ClientType::Game, 50003)) out.emplace_back(m.id(), m.num());
    return out;
  };

  EXPECT_FALSE(me().BuyItem(7, 0));
  Step();
  EXPECT_THAT(TipTexts(), ::testing::Contains(Localization::GetString("-300150").value()));
  EXPECT_FALSE(me().BuyItem(9, 1));  // no price
  EXPECT_TRUE(me().BuyItem(7, 5));
  ASSERT_TRUE(Pump([&] { return !bought().empty(); }));
  EXPECT_EQ(bought(), (std::vector<std::pair<int32_t, int32_t>>{{7, 5}}));

  EXPECT_FALSE(me().BuyItem(7, 6));  // 600 gold
  Step();
  EXPECT_THAT(TipTexts(), ::testing::Contains(Localization::GetString("-300349").value()));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(me().BuyItem(8, 4));  // 40 diamonds: the recharge prompt
  Step();
  EXPECT_EQ(Boxes().size(), 1u);
  StepFrames(3);
  EXPECT_EQ(bought().size(), 1u);
  Config::ShopContentItem::ShopConfigDic.Clear();
}

TEST_F(TitleMountShopTest, MountChangeNoticesAndTips) {
  auto& container = *me().m_MountContainerData;
  int newMountEvents = 0;
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::红点_坐骑_新坐骑),
                                 Messenger::Callback<>([&] { ++newMountEvents; }));
  Pb::Mount_MountChanged_Notify gained;
  gained.mutable_mount()->set_id(503);
  gained.set_changedtype(1);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, 30103, gained, std::string(NDCMounts::kOnMountGetNew.name)));
  EXPECT_THAT(container.MountsIDList, ElementsAre(501, 502, 503));
  EXPECT_THAT(container.NewMountIDList, ElementsAre(503));
  EXPECT_TRUE(container.RPPCheckOneMountAny(503));
  EXPECT_EQ(newMountEvents, 1);

  // A temporary mount updates the container and calls no view.
  Pb::Mount_MountChanged_Notify temp;
  temp.mutable_mount()->set_id(504);
  temp.mutable_mount()->set_istemp(true);
  temp.set_changedtype(1);
  ASSERT_TRUE(items_->Send(ClientType::Game, 30103, temp));
  ASSERT_TRUE(Pump([&] { return container.MountDataDic.ContainsKey(504); }));
  EXPECT_EQ(probe_->Count(std::string(NDCMounts::kOnMountGetNew.name)), 1);

  // A loss removes the mount and still tells the view.
  Pb::Mount_MountChanged_Notify lost;
  lost.mutable_mount()->set_id(503);
  lost.set_changedtype(3);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, 30103, lost, std::string(NDCMounts::kOnMountGetNew.name)));
  EXPECT_THAT(container.MountsIDList, ElementsAre(501, 502, 504));
  EXPECT_FALSE(container.MountDataDic.ContainsKey(503));
  EXPECT_FALSE(container.RPPCheckOneMountAny(503));

  // Error tips: 3 seconds, 5 on 1010204.
  items_->SetError(ClientType::Map, 1010201, 61);
  items_->SetError(ClientType::Map, 1010204, 62);
  ASSERT_TRUE(server_->Send(ClientType::Map, 1010201, {}, 61));
  ASSERT_TRUE(server_->Send(ClientType::Map, 1010204, {}, 62));
  ASSERT_TRUE(Pump([&] { return TipTexts().size() == 2; }));
  Step(3.1);
  StepFrames(2);
  EXPECT_THAT(TipTexts(), ElementsAre("62"));
  Step(2.0);
  StepFrames(2);
  EXPECT_TRUE(TipTexts().empty());
}

TEST_F(TitleMountShopTest, AnInvitationAndAnApplicationCompleteThroughTheMapServer) {
  // The rider invites role 77; the server, playing role 77, agrees.
  items_->SetSecondPlayer(1, "Brock");
  Pb::InviteRideMount invite;
  invite.set_beinviteuserid(77);
  mounts()->SendMountInviteRide(invite);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCMounts::kOnMountReplyInviteRide.name)) == 1; }));
  const auto reply = std::any_cast<Pb::ReplyInviteMount_Notify>(*probe_->Last(std::string(NDCMounts::kOnMountReplyInviteRide.name)));
  EXPECT_EQ(reply.beinviteuserid(), 77);
  EXPECT_EQ(reply.beinvitename(), "Brock");
  EXPECT_EQ(reply.isagress(), 1);
  // The invitation on the wire: field 1, varint 77.
  auto wire = server_->Received(ClientType::Map);
  auto find = [&](uint32_t id) -> const fixtures::GameServer::Packet* {
    for (const auto& packet : wire)
      if (packet.id == id) return &packet;
    return nullptr;
  };
  ASSERT_TRUE(find(1010202));
  EXPECT_EQ(find(1010202)->body, (std::vector<uint8_t>{0x08, 77}));

  // Another rider invites this player, who agrees.
  Pb::BeInviteRideMount_Notify invited;
  invited.set_inviteuserid(88);
  invited.set_invitename("Misty");
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, 1010203, invited, std::string(NDCMounts::kOnMountBeInviteRide.name)));
  Pb::HandleBeInviteRideMount answer;
  answer.set_isagress(1);
  answer.set_inviteuserid(88);
  mounts()->SendMountBeInviteRideNotify(answer);

  // This player applies to ride with role 99; the server, playing the
  // rider, refuses.
  items_->SetSecondPlayer(0, "Gary");
  Pb::ApplyRideMount apply;
  apply.set_beapplyuserid(99);
  mounts()->SendMountApplyRide(apply);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCMounts::kOnMountBeApplyRide.name)) == 1; }));
  const auto refused = std::any_cast<Pb::ReplyApplyMount_Notify>(*probe_->Last(std::string(NDCMounts::kOnMountBeApplyRide.name)));
  EXPECT_EQ(refused.beapplyuserid(), 99);
  EXPECT_EQ(refused.beapplyname(), "Gary");
  EXPECT_EQ(refused.isagress(), 0);
  EXPECT_EQ(refused.mountteampos(), 2);

  // An applicant asks this rider, who agrees; the answers on 1010206 and
  // 1010208 change nothing.
  Pb::BeApplyRideMount_Notify applied;
  applied.set_applyuserid(66);
  applied.set_applyname("Ash2");
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Map, 1010207, applied, std::string(NDCMounts::kOnMountApplyRide.name)));
  Pb::HandleBeApplyRideMount handle;
  handle.set_isagress(1);
  handle.set_applyuserid(66);
  mounts()->SendMountBeApplyRideNotify(handle);
  ASSERT_TRUE(Pump([&] {
    wire = server_->Received(ClientType::Map);
    return find(1010208) != nullptr;
  }));
  StepWithIo(10);
  ASSERT_TRUE(find(1010204));
  EXPECT_EQ(find(1010204)->body, (std::vector<uint8_t>{0x08, 1, 0x10, 88}));
  EXPECT_EQ(find(1010208)->body, (std::vector<uint8_t>{0x08, 1, 0x10, 66}));
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_EQ(probe_->calls.size(), 4u);
}

TEST_F(TitleMountShopTest, FashionsAndAdornments) {
  // 40003 for an owned fashion leaves one entry, at the end, with the new
  // values; the new-fashion window opens with its id.
  me().FashionDressList.push_back(Pb::FashionDress());
  me().FashionDressList.back().set_id(710);
  auto dress = std::make_shared<Config::ClothesMainData>();
  dress->Clothes_id = 700;
  dress->Clothes_name = "dress700";
  dress->prop_icon = "icon_fashion";
  dress->prop_quality = 3;
  Config::ClothesMainData::ClothesMainDataConfigDic.Set(700, dress);
  Pb::FashionDress_GetNew_Notify renewed;
  renewed.mutable_dress()->set_id(700);
  renewed.mutable_dress()->set_istimelimit(true);
  renewed.mutable_dress()->set_expiredtime(100);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, 40003, renewed, std::string(NDCShop::kOnRecFashionDressGetNewNotify.name)));
  ASSERT_EQ(me().FashionDressList.size(), 2u);
  EXPECT_EQ(me().FashionDressList[0].id(), 710);
  EXPECT_EQ(me().FashionDressList[1].id(), 700);
  EXPECT_EQ(me().FashionDressList[1].expiredtime(), 100);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinFashionReward>() != nullptr; }));
  WinFashionReward* popup = manager().GetWindow<WinFashionReward>();
  EXPECT_EQ(popup->id, 700);
  // A dress of quality 3: only frame 3 of the grid shows once the icon came.
  StepWithIo(5);
  std::vector<bool> frames;
  for (int i = 0; i < WinFashionReward::kQualityChildren; ++i) frames.push_back(popup->grids->GetChild(i)->activeSelf());
  EXPECT_EQ(frames, (std::vector<bool>{false, false, false, true, false, false}));
  Config::ClothesMainData::ClothesMainDataConfigDic.Clear();

  // Expired items count as not owned.
  Qz::Tools::SetServerTimeSource([] { return 100.0; });
  EXPECT_FALSE(me().IsHaveThisFashion(700));
  Qz::Tools::SetServerTimeSource([] { return 99.0; });
  EXPECT_TRUE(me().IsHaveThisFashion(700));
  EXPECT_TRUE(me().IsHaveThisFashion(710));
  EXPECT_FALSE(me().IsHaveThisFashion(711));
  Qz::Tools::SetServerTimeSource(nullptr);

  // Dyeing colours every entry of that id; no view.
  Pb::FashionDress_Dye dye;
  dye.set_id(700);
  dye.set_color(3);
  shop()->OnFashionDress_Dye(dye);
  ASSERT_TRUE(Pump([&] { return me().FashionDressList[1].isdye(); }));
  EXPECT_EQ(me().FashionDressList[1].color(), 3);

  // 40004 changes exactly the named positions; one outside the worn list is
  // logged and skipped.
  ExpectError("position 12 outside the 9 worn parts");
  Pb::FashionDress_EquipChanged_Notify changed;
  for (auto [pos, id] : {std::pair{6, 760}, std::pair{8, 780}, std::pair{12, 790}}) {
    auto* entry = changed.add_changedequips();
    entry->set_key(pos);
    entry->set_value(id);
  }
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, 40004, changed, std::string(NDCShop::kOnRecFashionDressEquipChangedNotify.name)));
  EXPECT_EQ(me().Fashions, (std::vector<int32_t>{700, 701, 0, 0, 0, 0, 760, 0, 780}));
  // Wearing through the server: the answer, then 40004 for that position.
  Pb::FashionDress_Equip equip;
  equip.set_pos(7);
  equip.set_id(770);
  shop()->OnFashionDress_Equip(equip);
  ASSERT_TRUE(Pump([&] { return me().Fashions[7] == 770; }));

  // Adornments: the fill merged the lists; 120002 adds or updates, 120003
  // adds a missing type.
  auto& decorate = *me().m_DecorateData;
  EXPECT_TRUE(decorate.decorates.ContainsKey(601));
  EXPECT_EQ(decorate.equipDecorates.Get(5), 605);
  Pb::Decorate_GetNew_Notify gained;
  gained.set_type(2);
  gained.mutable_decorate()->set_id(601);
  gained.mutable_decorate()->set_istimelimit(true);
  gained.mutable_decorate()->set_expiredtime(500);
  ASSERT_TRUE(items_->Send(ClientType::Game, 120002, gained));
  ASSERT_TRUE(Pump([&] { return decorate.decorates.Find(601)->isTimeLimit; }));
  EXPECT_EQ(decorate.decorates.Find(601)->expiredTime, 500);
  EXPECT_EQ(decorate.decorates.Count(), 2u);
  Pb::Decorate_Equip wear;
  wear.set_type(2);
  wear.set_id(601);
  shop()->OnDecorate_Equip(wear);
  ASSERT_TRUE(Pump([&] { return probe_->Count(std::string(NDCShop::kOnRecChangeDecorate.name)) == 1; }));
  EXPECT_EQ(decorate.equipDecorates.Get(2), 601);
  EXPECT_EQ(decorate.equipDecorates.Get(5), 605);
}

}  // namespace
}  // namespace itemstest
