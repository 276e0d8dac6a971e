// [pets][crystal] The Z-crystal page opened through the pet window's crystal
// menu, its bag and the two crystal panels, tapped by path against the fake
// game server's crystal script.
#include <gmock/gmock.h>

#include "CrystalTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "home/WinGetWay.h"
#include "model/Chat.h"
#include "pets/roster/WinPetItemInfo.h"
#include "pets/skills/WinPetCrystalZBag.h"
#include "pets/skills/WinPetCrystalZDetail.h"
#include "protocol/pet/pet.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "support/WindowProbes.h"
#include "support/sample/TemplateBundles.h"

namespace {

using crystaltest::CrystalTest;
using engine::SceneObject;
using Script = fixtures::PetCrystalScript;
using ::testing::ElementsAre;

// Takes the chat window's place: it records the parameters it was opened with and closes itself at
// once, so a test can read a share without a real chat page.
class ChatPageRecorder : public MainWin {
 public:
  // Static, so it outlives both the window and the test; SetUp must empty it, or one test would
  // see another's shares.
  static inline std::vector<std::vector<std::any>> opened;
  void OnInit(std::any param) override {
    // The pointer form of any_cast gives null for another type, so an opening without a parameter
    // list is passed over instead of throwing.
    if (const auto* slots = std::any_cast<std::vector<std::any>>(&param)) opened.push_back(*slots);
    Close();
  }
};

// Adds the source and chat windows that the crystal sheet links to, and helpers that reach the
// page's slots and its two panels.
class CrystalPageTest : public CrystalTest {
 protected:
  void SetUp() override {
    // The where-to-get window, as the client registers it.
    WinGetWay::Register();
    // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
    // checked before going on.
    CrystalTest::SetUp();
    if (HasFatalFailure()) return;
    ChatPageRecorder::opened.clear();
    engine::ComponentRegistry::Register<ChatPageRecorder>("WinChatPage");
    std::string error;
    ASSERT_TRUE(engine::testing::AddTemplateBundle(persistentFolder().parent_path(), "chat_ui",
                                                   std::vector<std::string>{"chat_page"}, &error))
        << error;
  }
  // Slots count from 0 and crystal positions from 1, so item0 holds position 1.
  SceneObject* Slot(WinPetCrystalZ* page, int slot) {
    return page->gameObject()->Find("bg/bg/menu0/pinzhi/item" + std::to_string(slot));
  }
  // The panel loads over several frames. A timeout is not reported here but comes back as null, so
  // callers must check the result. The pet window has to be open already, since the wait
  // dereferences it.
  WinPetCrystalZDetail* Detail() {
    StepUntil([] { return WinPet::Find()->GetWinPlug<WinPetCrystalZDetail>() != nullptr; }, 120);
    StepWithIo(2);
    return WinPet::Find()->GetWinPlug<WinPetCrystalZDetail>();
  }
  // The bag of slot 0, opened by the detail's replace button.
  WinPetCrystalZBag* OpenBagOfSlot0(WinPetCrystalZ* page) {
    // Works only while slot 0 is filled: an empty slot's tap opens the bag directly, without the
    // detail sheet.
    Tap(page->gameObject(), "bg/bg/menu0/pinzhi/item0");
    WinPetCrystalZDetail* detail = Detail();
    if (!detail) return nullptr;
    Tap(detail->gameObject(), "bg/btn2");
    return Window<WinPetCrystalZBag>("WinPetCrystalZBag");
  }
  // The host is passed in because the intensify panel is looked up as a plug of the window that
  // shows it, here the bag.
  WinPetCrystalZIntensify* Info(MainWin* host) {
    StepUntil([host] { return host->GetWinPlug<WinPetCrystalZIntensify>() != nullptr; }, 120);
    StepWithIo(2);
    return host->GetWinPlug<WinPetCrystalZIntensify>();
  }
};

TEST_F(CrystalPageTest, SlotsShowTruncatedScoresAndThePageTotalTruncatesTheSum) {
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->gameObject()->parent()->name(), "right");
  // The pet window browses pet 5 alone: no arrows.
  EXPECT_FALSE(page->arrow_prev->activeSelf());
  EXPECT_FALSE(page->arrow_next->activeSelf());
  EXPECT_EQ(Text(Slot(page, 0), "icon/icon/score"), Format("-1001607", 10));
  EXPECT_EQ(Text(Slot(page, 1), "icon/icon/score"), Format("-1001607", 20));
  // Each slot truncates its own score, but the total is cut once after adding: 10.6 + 20.7 = 31.3
  // gives 31, not 10 + 20.
  EXPECT_EQ(Text(page->gameObject(), "bg/bg/menu0/score"), Format("-1001167", 31));
  for (int slot = 2; slot < 6; ++slot) EXPECT_FALSE(Slot(page, slot)->Find("icon/icon")->activeSelf()) << slot;
  // Despite its name the call gives the first slot that holds a crystal, and null when the pet
  // wears none.
  EXPECT_EQ(page->GetNoWearZCrystalCell(), Slot(page, 0));
  // Levels 2 and 4 take the first and second quality colours.
  EXPECT_EQ(Text(Slot(page, 0), "icon/icon/num"), "<color=#aaaaaa>+2</color>");
  EXPECT_EQ(Text(Slot(page, 1), "icon/icon/num"), "<color=#bbbbbb>+4</color>");
}

TEST_F(CrystalPageTest, TheArrowsWrapRoundThePetWindowsBrowsingList) {
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  WinPet* hub = WinPet::Find();
  // The page keeps its own copy of the browsing list, so InitData has to run again after the
  // change. Pet 5 is first of the three, so one step back must wrap to 7, and one step on from 7
  // must wrap to 5.
  hub->saveBattlePetInfo.attbattlePets = {5, 6, 7};
  page->InitData();
  ASSERT_EQ(page->choose_pet_list.size(), 3u);
  EXPECT_TRUE(page->arrow_prev->activeSelf());
  Tap(page->gameObject(), "bg/bg/menu0/jiantou0");
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 7);
  EXPECT_EQ(page->petId, 7);
  // Pet 7 wears nothing.
  EXPECT_EQ(page->GetNoWearZCrystalCell(), nullptr);
  Tap(page->gameObject(), "bg/bg/menu0/jiantou1");
  EXPECT_EQ(page->petId, 5);
}

TEST_F(CrystalPageTest, AnEmptySlotWithAFreeCrystalOfItsPositionShowsARedPoint) {
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // The pet's crystal check broadcasts the page's event.
  Model::User::Me->GetPet(5)->GetPetCrystalZRedPoint();
  // Waiting for the point that must appear comes first; without it the two checks for hidden
  // points could pass before the event has reached the page.
  ASSERT_TRUE(StepUntil([&] { return Slot(page, 2)->FindChild("RedPoint")->activeSelf(); }, 90));
  EXPECT_FALSE(Slot(page, 0)->FindChild("RedPoint")->activeSelf());  // filled
  EXPECT_FALSE(Slot(page, 4)->FindChild("RedPoint")->activeSelf());  // no crystal of position 5
}

TEST_F(CrystalPageTest, LevelTextsColourByThreesAndClampToTheLastColour) {
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  SceneObject* label = Slot(page, 0)->Find("icon/icon/num");
  // The colour index behaves as (level - 1) / 3, held to the last entry of the two-colour table:
  // level 3 gives 0, level 4 gives 1, and level 40 would give 13 but stays at 1. Level 0 shows no
  // text at all.
  const std::pair<int, std::string> cases[] = {{0, ""},
                                               {3, "<color=#aaaaaa>+3</color>"},
                                               {4, "<color=#bbbbbb>+4</color>"},
                                               {40, "<color=#bbbbbb>+40</color>"}};
  for (const auto& [level, shown] : cases) {
    WinPetCrystalZ::ShowZCCurLv(label, level);
    EXPECT_EQ(LabelOf(label), shown) << level;
  }
}

TEST_F(CrystalPageTest, OneKeyWearSendsTheBestFreeCrystalPerEmptySlotOrTips) {
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Tap(page->gameObject(), "bg/bg/menu1/btn_use");
  // The request carries all six slots in order, so the crystals already worn are sent again in
  // their places and 0 marks a slot that stays empty.
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Pet_EquipCrystalList>(30036).empty(); }));
  const auto sent = Sent<Pb::Pet_EquipCrystalList>(30036).back();
  EXPECT_EQ(sent.id(), 5);
  // Slot 2 (position 3) and slot 3 (position 4) get the only free crystal
  // there; 5 and 6 have none.
  EXPECT_THAT(sent.crystals(),
              ElementsAre(Script::kWornSlot0, Script::kWornSlot1, Script::kFreeSlot3, Script::kEmpty, 0, 0));
  ASSERT_TRUE(Pump([&] { return Slot(page, 2)->Find("icon/icon")->activeSelf(); }));
  // The fixture gives the script a clock that starts at 0 and is set from unscaledTime as each
  // frame begins, so a stamp other than 0 comes from a frame that has run.
  EXPECT_NE(crystals_->Log().back().time, 0);

  // Now every empty slot's candidates are worn: a tip and nothing sent.
  Crystal(Script::kEmpty)->zc.PetId = 6;
  // CrystalIds is keyed by slot index from 0, so this empties position 4 again. Its one candidate
  // now belongs to pet 6 and may not be taken from it.
  Model::User::Me->GetPet(5)->CrystalIds.erase(3);
  // Old tips are cleared first, because the check below compares the whole list of tips.
  manager().CloseAllTips();
  Tap(page->gameObject(), "bg/bg/menu1/btn_use");
  EXPECT_THAT(TipTexts(), ElementsAre(Tr("-300296")));
  // A wrongly sent request needs a few frames to reach the server, so the count is taken only
  // after stepping.
  StepWithIo(3);
  EXPECT_EQ(Sent<Pb::Pet_EquipCrystalList>(30036).size(), 1u);
}

TEST_F(CrystalPageTest, TakeOffAllSendsSixZerosOrTipsWhenNothingIsWorn) {
  // The hold is set before the tap, so that the answer cannot arrive before the page has been
  // checked in its waiting state.
  crystals_->SetHold(30036, true);
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Tap(page->gameObject(), "bg/bg/menu1/btn_xz");
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Pet_EquipCrystalList>(30036).empty(); }));
  EXPECT_THAT(Sent<Pb::Pet_EquipCrystalList>(30036).back().crystals(), ElementsAre(0, 0, 0, 0, 0, 0));
  // Held by the server: the page still shows what is worn until the answer.
  StepWithIo(5);
  EXPECT_NE(page->GetNoWearZCrystalCell(), nullptr);
  crystals_->Release(30036);
  // The slots empty only once the released answer is applied. The second tap then finds nothing
  // worn and must send nothing, so the count of requests stays at one.
  ASSERT_TRUE(Pump([&] { return page->GetNoWearZCrystalCell() == nullptr; }));
  manager().CloseAllTips();
  Tap(page->gameObject(), "bg/bg/menu1/btn_xz");
  EXPECT_THAT(TipTexts(), ElementsAre(Tr("-300298")));
  StepWithIo(3);
  EXPECT_EQ(Sent<Pb::Pet_EquipCrystalList>(30036).size(), 1u);
}

TEST_F(CrystalPageTest, TheBagListsFreeCrystalsFirstShowsTheFirstAndReplacesWithIndexPositionMinusOne) {
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Slot 0 is filled, so the bag opens by way of the detail's replace button and works in replace
  // mode.
  WinPetCrystalZBag* bag = OpenBagOfSlot0(page);
  ASSERT_NE(bag, nullptr);
  std::vector<int32_t> ids;
  for (const auto& item : bag->curr_item_base_list) ids.push_back(item->InstanceID);
  // Free 15.9 and 10.6, then the worn ones (level 3 before level 2); the
  // series-10 crystal is not listed.
  EXPECT_THAT(ids, ElementsAre(Script::kFreeStrong, Script::kFreeWeak, Script::kOtherWorn, Script::kWornSlot0));
  // The first row is chosen without a tap, so the panel's buttons already act on the strongest
  // free crystal.
  ASSERT_TRUE(bag->saveCrystalZItemData.chosen());
  EXPECT_EQ(bag->saveCrystalZItemData.crystalZBagData->id, Script::kFreeStrong);
  // The slot's own crystal stands beside the list, without buttons.
  auto* detail = bag->GetWinPlug<WinPetCrystalZDetail>();
  // The predicate assigns `detail` on each try, so the pointer is current when the wait ends; the
  // value read before it may still be null.
  StepUntil([&] { return (detail = bag->GetWinPlug<WinPetCrystalZDetail>()) != nullptr; }, 120);
  ASSERT_NE(detail, nullptr);
  EXPECT_FALSE(detail->btn_gh->activeSelf());
  WinPetCrystalZIntensify* info = Info(bag);
  ASSERT_NE(info, nullptr);
  SceneObject* panel = info->gameObject();
  // btn2 replaces and btn1 wears. They exclude each other by whether the slot is filled, and here
  // it is.
  EXPECT_TRUE(panel->Find("bg/menu3/btn0")->activeSelf());
  EXPECT_FALSE(panel->Find("bg/menu3/btn1")->activeSelf());
  EXPECT_TRUE(panel->Find("bg/menu3/btn2")->activeSelf());
  // Level 5 is past the last level that unlocks a property (3).
  EXPECT_EQ(Text(panel, "bg/menu1/dir"), Localization::StrFormat("-1001219", std::string("max")));

  // A worn crystal tips its name.
  SceneObject* list = bag->gameObject()->Find("bg/scroll/list");
  manager().CloseAllTips();
  // Only rows that are drawn have a cell, so the lookup can be null. Row 2 is the first worn
  // crystal, after the two free ones.
  ASSERT_NE(Cell(list, 2), nullptr);
  Ui().Tap(Cell(list, 2));
  StepWithIo(2);
  EXPECT_THAT(TipTexts(), ElementsAre(Localization::StrFormat("-1004873", std::string("crystal2001"))));

  // The request below still carries the free crystal from row 0, which shows that tapping the worn
  // one only tipped and did not move the choice.
  Tap(panel, "bg/menu3/btn2");
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Pet_EquipCrystal>(30017).empty(); }));
  const auto sent = Sent<Pb::Pet_EquipCrystal>(30017).back();
  EXPECT_EQ(sent.id(), 5);
  EXPECT_EQ(sent.index(), 0);  // position 1
  EXPECT_EQ(sent.itemid(), Script::kFreeStrong);
  // The answer closes the bag and refills the page.
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetCrystalZBag") == nullptr; }));
  // The new crystal's 15.9 is truncated to 15 on the slot, where the old one showed 10.
  ASSERT_TRUE(Pump([&] {
    return Text(Slot(page, 0), "icon/icon/score") == Format("-1001607", 15);
  }));
}

TEST_F(CrystalPageTest, AnEmptySlotsBagWearsAndARefusalKeepsItOpen) {
  // The server script answers the wear request with an error code, so the path that closes the bag
  // after success must not run.
  crystals_->SetRefuse(30017, 4242);
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // The slot is emptied in the client's model alone, without a request. The page reads it again
  // only through InitData, and the tap then leads straight to the bag.
  Model::User::Me->GetPet(5)->CrystalIds.erase(0);
  page->InitData();
  Tap(page->gameObject(), "bg/bg/menu0/pinzhi/item0");
  auto* bag = Window<WinPetCrystalZBag>("WinPetCrystalZBag");
  ASSERT_NE(bag, nullptr);
  WinPetCrystalZIntensify* info = Info(bag);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->gameObject()->Find("bg/menu3/btn1")->activeSelf());
  EXPECT_FALSE(info->gameObject()->Find("bg/menu3/btn2")->activeSelf());
  Tap(info->gameObject(), "bg/menu3/btn1");
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Pet_EquipCrystal>(30017).empty(); }));
  // The request has arrived, but its refusal still has to travel back. Checking at once would find
  // the bag open whatever the answer does.
  StepWithIo(10);
  EXPECT_NE(manager().GetWindow("WinPetCrystalZBag"), nullptr);
}

TEST_F(CrystalPageTest, ATapOnTheBagsPanelAwayFromItsControlsClosesTheBag) {
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Model::User::Me->GetPet(5)->CrystalIds.erase(0);
  page->InitData();
  // Both the bare panel and the close button must shut the bag. Slot 0 stays empty throughout, so
  // each pass can open a new bag with the same tap.
  for (const char* where : {"bg/dir_bg", "bg/close"}) {
    Tap(page->gameObject(), "bg/bg/menu0/pinzhi/item0");
    auto* bag = Window<WinPetCrystalZBag>("WinPetCrystalZBag");
    ASSERT_NE(bag, nullptr) << where;
    Tap(bag->gameObject(), where);
    EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetCrystalZBag") == nullptr; }, 120)) << where;
  }
}

TEST_F(CrystalPageTest, ATapOnTheWornCrystalsSheetClosesItAsATapBesideItDoes) {
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // One place is the sheet's background and the other a label on it, so a tap on plain content has
  // to close the sheet too.
  for (const char* where : {"bg", "bg/menu0/name"}) {
    Tap(page->gameObject(), "bg/bg/menu0/pinzhi/item0");
    WinPetCrystalZDetail* detail = Detail();
    ASSERT_NE(detail, nullptr);
    // Closing only hides `bg` while the panel object lives on, so on the second pass Detail
    // returns at once. This check proves that the tap on the slot really showed the sheet again.
    ASSERT_TRUE(detail->bg->activeSelf()) << where;
    Tap(detail->gameObject(), where);
    EXPECT_FALSE(detail->bg->activeSelf()) << where;
  }
}

TEST_F(CrystalPageTest, TheDetailShowsAtMostFourAppendedRowsTakesOffAndLinksToSourceAndChat) {
  auto crystal = Crystal(Script::kWornSlot0);
  // Six packets stand against the four rows item3 to item6. The crystal is shared with the role's
  // store, so the change must be made before the sheet is drawn from it.
  crystal->zc.AppendPropPacket.assign(6, Model::ZCrystalAppendPropPacket{});
  for (auto& packet : crystal->zc.AppendPropPacket) {
    packet.PacketID = 3002;
    packet.Rate = 1;
  }
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Tap(page->gameObject(), "bg/bg/menu0/pinzhi/item0");
  WinPetCrystalZDetail* detail = Detail();
  ASSERT_NE(detail, nullptr);
  SceneObject* sheet = detail->gameObject();
  for (int row = 3; row <= 6; ++row) EXPECT_TRUE(sheet->Find("bg/menu1/item" + std::to_string(row))->activeSelf());
  EXPECT_TRUE(detail->btn_uninstall->activeSelf());

  Tap(sheet, "bg/menu0/btn_hq");
  auto* way = Window<WinGetWay>("WinGetWay");
  ASSERT_NE(way, nullptr);
  // The source window is given the kind id, not the instance, because the ways to get a crystal
  // belong to its kind.
  EXPECT_EQ(way->_rewards, std::vector<int32_t>{Script::kKindSlot1});
  manager().CloseWindow(way);
  StepWithIo(2);

  detail->InitData();
  Tap(sheet, "bg/bg1/btn");
  // The recorder closes itself during OnInit, so the test waits for its record rather than for an
  // open window.
  ASSERT_TRUE(StepUntil([] { return !ChatPageRecorder::opened.empty(); }, 120));
  const auto& share = ChatPageRecorder::opened.back();
  ASSERT_EQ(share.size(), 3u);
  // any_cast by value needs the exact stored type and throws otherwise, so these lines also fix
  // that both enums travel as int32_t and the attachment as the message itself.
  EXPECT_EQ(std::any_cast<int32_t>(share[0]), static_cast<int32_t>(Model::Chat::ChatType::WORLD));
  EXPECT_EQ(std::any_cast<int32_t>(share[1]), static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_ITEM));
  const auto attach = std::any_cast<Pb::ChatAttachItem>(share[2]);
  // The shared item names both the single crystal by its instance and its kind by the row id.
  EXPECT_EQ(attach.id(), Script::kWornSlot0);
  EXPECT_EQ(attach.protoid(), Script::kKindSlot1);

  detail->InitData();
  Tap(sheet, "bg/btn0");
  ASSERT_TRUE(Pump([&] { return !Sent<Pb::Pet_EquipCrystal>(30017).empty(); }));
  const auto sent = Sent<Pb::Pet_EquipCrystal>(30017).back();
  EXPECT_EQ(sent.index(), 0);
  // Taking off uses the same message as wearing, with item id 0 for the slot.
  EXPECT_EQ(sent.itemid(), 0);
  ASSERT_TRUE(Pump([&] { return !Slot(page, 0)->Find("icon/icon")->activeSelf(); }));
}

// The page's, the sheets', the bag's and the two read-only windows' controls
// carry no click kind.
TEST_F(CrystalPageTest, TheCrystalControlsCarryNoClickKind) {
  using Kind = UIPointerEventTrigger::UIType;
  // An empty path means the root itself. The assertion leaves only the lambda, so a missing
  // control fails the test but the remaining paths are still checked.
  auto noKind = [](SceneObject* root, const std::string& path) {
    SceneObject* control = root && !path.empty() ? root->Find(path) : root;
    ASSERT_NE(control, nullptr) << path;
    const auto kinds = engine::testing::ClickKinds(control);
    // Each accepts an empty list, so a control without any click trigger would pass the next check
    // if this one were not here.
    EXPECT_FALSE(kinds.empty()) << path;
    EXPECT_THAT(kinds, ::testing::Each(Kind::Other)) << path;
  };
  WinPetCrystalZ* page = OpenPage();
  ASSERT_NE(page, nullptr);
  for (const char* path : {"bg/bg/menu1/btn_use", "bg/bg/menu1/btn_xz", "bg/bg/menu0/jiantou0", "bg/bg/menu0/jiantou1",
                           "bg/bg/menu1/see_sx_btn", "bg/bg/menu0/see_gz_btn", "bg", "bg/bg/menu0/pinzhi/item0"})
    noKind(page->gameObject(), path);
  // The first element spells out the tuple type so that the braced list has a type to deduce; the
  // second converts to it.
  for (const auto& [button, type, close] : {std::tuple<const char*, const char*, const char*>{
                                                "bg/bg/menu1/see_sx_btn", "WinPetCrystalZPropertyInfo", "bg/close"},
                                            {"bg/bg/menu0/see_gz_btn", "WinPetCrystalZRule", "bg/bg0/close"}}) {
    // The name picks the window and the cast goes to the common base, so one loop serves both
    // read-only windows.
    Tap(page->gameObject(), button);
    auto* win = Window<MainWin>(type);
    ASSERT_NE(win, nullptr) << type;
    noKind(win->gameObject(), close);
    Tap(win->gameObject(), close);
    // The window must be gone before the next round, or it could still cover the page's other
    // button.
    ASSERT_TRUE(StepUntil([&] { return manager().GetWindow(type) == nullptr; }, 120)) << type;
  }
  Tap(page->gameObject(), "bg/bg/menu0/pinzhi/item0");
  WinPetCrystalZDetail* detail = Detail();
  ASSERT_NE(detail, nullptr);
  for (const char* path : {"bg/btn0", "bg/btn1", "bg/btn2", "bg/menu0/btn_hq", "bg/bg1/btn"})
    noKind(detail->gameObject(), path);
  Tap(detail->gameObject(), "bg/btn2");
  auto* bag = Window<WinPetCrystalZBag>("WinPetCrystalZBag");
  ASSERT_NE(bag, nullptr);
  noKind(bag->gameObject(), "");
  noKind(bag->gameObject(), "bg/close");
  // The first drawn row stands for the list.
  noKind(Cell(bag->gameObject()->Find("bg/scroll/list"), 0), "");
  WinPetCrystalZIntensify* info = Info(bag);
  ASSERT_NE(info, nullptr);
  // btn1 is hidden here because slot 0 is filled, but Find also reaches inactive objects, so its
  // trigger is checked as well.
  for (const char* path : {"bg/menu3/btn0", "bg/menu3/btn1", "bg/menu3/btn2", "bg/menu0/btn_hq", "bg/bg1/btn"})
    noKind(info->gameObject(), path);
}

}  // namespace
