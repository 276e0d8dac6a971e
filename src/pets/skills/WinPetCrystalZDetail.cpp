/*
 * Fills and runs the two panels that show a single Z crystal: the one in a slot, and one chosen
 * from a list. Both draw through CrystalSheet, so a change there shows in both. OnInit stores the
 * arguments and wires the buttons on its first call; InitData then reads those arguments to show,
 * place and fill the panel. Button handlers open another window or send Pet_EquipCrystal through
 * NDCPet. Because a panel is hidden and refilled for another crystal, its click handlers look up
 * the current crystal when they run.
 */
#include "pets/skills/WinPetCrystalZDetail.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "model/Chat.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/skills/WinPetCrystalZIntensifyInfo.h"
#include "pets/skills/ZCrystalUi.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using ZCrystalUi::PropertyName;
using ZCrystalUi::ValueInfo;
using Type2 = Config::GameConstant::PROPERTY_MULTIPLE_TYPE2;
using Multiple = Config::GameConstant::PROPERTY_MULTIPLE_TYPE;

// Where a panel stands in its parent: beside the bag's list (which sits at
// the left edge), farther out beside the chosen crystal's panel.
constexpr float kBesideList = -10, kBesideChosen = 410;

// Sets x and forces y to 0, so a vertical offset given elsewhere is lost. An object without a
// RectTransform stays where it is.
void Place(WinPlug* plug, float x) {
  if (auto* rect = plug->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
}

// Id 0 stands for "no pet" and gives null, as does a missing user. CrystalSheet::Fill accepts that
// null and counts no worn set pieces.
Model::Pet* MyPet(int64_t id) { return Model::User::Me && id ? Model::User::Me->GetPet(id) : nullptr; }


void OpenIntensifyInfo(const WinPetCrystalZ::BagRecord& record, int64_t petId,
                       const WinPetCrystalZ::SharedRecords& objs) {
  // The std::any must hold exactly this Args type, since the window's OnInit casts to it and
  // otherwise keeps the values it had.
  WinPetCrystalZIntensifyInfo::Args args{record, petId, objs};
  ZCrystalUi::OpenWindow(MainWinFile::pet_crystal_z_intensify_info, "WinPetCrystalZIntensifyInfo", std::any(args));
}

}  // namespace

// --- The sheet ---

void CrystalSheet::Fill(SceneObject* bg, const Model::ItemBase& item, const Model::Pet* pet,
                        const std::string& scoreText, MainWin* owner) {
  // Writes over whatever crystal the sheet showed before. Without a table row for the item, stars
  // and set id fall back to 0 and the remaining lines are still written.
  if (!bg) return;
  const auto row = Config::ZCrystalMain::GetItem(item.ConfigID);
  const auto* a = WinPetCrystalZ::MainProperty(item);
  templateparts::SetLabel(bg->Find("menu0/name"), Localization::StrFormat("{0}<color=#168fd1> {1}</color>",
                                                           ZCrystalUi::ItemName(item.ConfigID), std::string()));
  SceneObject* icon = bg->Find("menu0/icon_bg");
  WinPetCrystalZ::SetZCrystaliconAngles(item, icon);
  WinPetCrystalZ::RefreshCrystalZItemIcon(item, icon, owner);
  WinPetParent::SetStarNum(bg->Find("menu0/icon_bg/list"), row ? row->zcrystal_star : 0);
  const auto [head0, head2] = Config::ZCrystalMain::GetPropertyName(row ? row->zcrystal_star : 0);
  templateparts::SetLabel(bg->Find("menu1/item0/value"), head0);
  templateparts::SetLabel(bg->Find("menu1/item2/value"), head2);
  templateparts::SetLabel(bg->Find("menu1/item1/name"), PropertyName(a));
  templateparts::SetLabel(bg->Find("menu1/item1/value"), "+" + ValueInfo(a, Type2::GROW_UP, item.zc.CurLv, Multiple::ALL));
  const auto& packets = item.zc.AppendPropPacket;
  // Rows 0 to 3 map to menu1/item3 to menu1/item6, because item0 to item2 hold the fixed lines
  // above. With two packets, item3 and item4 are considered for display and item5 and item6 are
  // hidden.
  for (int i = 0; i < kAppendedRows; ++i) {
    SceneObject* line = bg->Find(fmt::format("menu1/item{}", i + 3));
    if (!line) continue;
    if (static_cast<size_t>(i) >= packets.size()) {
      line->SetActive(false);
      continue;
    }
    const auto& packet = packets[static_cast<size_t>(i)];
    // A packet id that has no table row hides its line, so the text of an earlier crystal does not
    // stay visible there.
    if (!Config::ZCrystaAdd::GetItem(packet.PacketID)) {
      line->SetActive(false);
      Qz::Logger::LogError("ZCrystaAdd is null");
      continue;
    }
    // The line may have been hidden by an earlier fill with fewer packets, so it has to be
    // switched on again.
    line->SetActive(true);
    if (const auto p = WinPetCrystalZ::AppendedProperty(row ? row->zcrystal_star : 0, packet.PacketID, packet.Rate)) {
      templateparts::SetLabel(line->FindChild("name"), PropertyName(&*p));
      templateparts::SetLabel(line->FindChild("value"), ValueInfo(&*p, Type2::OWN, 1, Multiple::NONE));
    }
  }
  // Set id mapped to the number of worn pieces. It stays empty without a pet.
  Config::OrderedDict<int32_t, int32_t> worn;
  if (pet)
    for (const auto& [suit, count] : pet->crystalAuit) worn.Set(suit, count);
  const int32_t suit = row ? row->zcrystal_auit : 0;
  const auto lines = Config::ZCrystalAuit::GetAuitDirs(suit, Config::ZCrystalAuit::GetAuitNum(suit, worn));
  // All three texts are written even when fewer lines come back: with two lines, item2 gets an
  // empty string, which clears the previous crystal's bonus.
  for (int i = 0; i < kSetTexts; ++i)
    templateparts::SetLabel(bg->Find(fmt::format("menu2/item{}/value", i)),
             static_cast<size_t>(i) < lines.size() ? lines[static_cast<size_t>(i)] : std::string());
  // The fraction is cut off, not rounded: 1234.9 is shown as 1234.
  const auto score = static_cast<int64_t>(std::trunc(WinPetCrystalZBag::GetZcrystalScore(item)));
  templateparts::SetLabel(bg->Find("menu0/icon_bg/score"), ZCrystalUi::Format(scoreText, score));
  WinPetCrystalZ::ShowZCCurLv(bg->Find("menu0/icon_bg/num"), item.zc.CurLv);
}

void CrystalSheet::WireLinks(WinPlug* plug, SceneObject* bg, std::function<WinPetCrystalZ::ItemPtr()> item,
                             std::string noItemTip) {
  // Wires the clicks once, while the sheet is refilled many times. That is why it takes a function
  // returning the crystal and not the crystal itself, which would stay the one known at wiring
  // time.
  if (!bg) return;
  const std::string link = "<a href=fasonglianjie>{0}</a>";
  templateparts::SetLabel(bg->Find("menu0/btn_hq"), Localization::StrFormat(link, Localization::GetString("-1004319").value_or("")));
  templateparts::SetLabel(bg->Find("bg1/btn"), Localization::StrFormat(link, Localization::GetString("-1004320").value_or("")));
  templateparts::OnTap(
      plug, bg->Find("menu0/btn_hq"),
      [item] {
        const auto crystal = item();
        auto manager = WindowManager::Instance();
        // Without a crystal this link does nothing, whereas the share link below shows a tip.
        if (!crystal || !manager) return;
        manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
            ->SetParam(std::any(std::vector<int32_t>{crystal->ConfigID}))
            .SetShowCoverBack(true)
            .Open();
      },
      UIPointerEventTrigger::UIType::Other);
  templateparts::OnTap(
      plug, bg->Find("bg1/btn"),
      [item, noItemTip] {
        const auto crystal = item();
        if (!crystal) {
          templateparts::Tip(noItemTip, 2);
          return;
        }
        Pb::ChatAttachItem attach;
        attach.set_id(crystal->InstanceID);
        attach.set_protoid(crystal->ConfigID);
        // The order is fixed: chat type, attachment type, attachment. The enums are stored as
        // int32_t, so a reader of the std::any values has to ask for that type.
        std::vector<std::any> param{static_cast<int32_t>(Model::Chat::ChatType::WORLD),
                                    static_cast<int32_t>(Model::Chat::ChatAttachType::ATTACH_ITEM), attach};
        if (auto manager = WindowManager::Instance())
          manager->CreateWindow(BundlePath::chat_ui, MainWinFile::chat_page, "WinChatPage")
              ->SetParam(std::move(param))
              .SetShowCoverBack(true)
              .Open();
      },
      UIPointerEventTrigger::UIType::Other);
}

// --- The detail ---

void WinPetCrystalZDetail::Register() {
  engine::ComponentRegistry::Register<WinPetCrystalZDetail>("WinPetCrystalZDetail");
}

void WinPetCrystalZDetail::OnDestroy() {
  // Set before the base class tears down, so code running during the teardown can already see it.
  IsDestroy = true;
  WinPlug::OnDestroy();
}

// Runs once per panel, guarded by setUp_ in OnInit, so that a reused panel does not collect a
// second set of click handlers. The flag is set first, so a panel without "bg" is not tried again.
void WinPetCrystalZDetail::Setup() {
  setUp_ = true;
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  SceneObject* root = gameObject();
  bg = engine::Ref<SceneObject>(root->Find("bg"));
  SceneObject* panel = bg.get();
  if (!panel) return;
  btn_uninstall = engine::Ref<SceneObject>(panel->FindChild("btn0"));
  btn_intensify = engine::Ref<SceneObject>(panel->FindChild("btn1"));
  btn_gh = engine::Ref<SceneObject>(panel->FindChild("btn2"));
  templateparts::OnTap(
      this, btn_intensify.get(), [this] { OnIntensify(); }, UIPointerEventTrigger::UIType::Other);
  templateparts::OnTap(
      this, btn_gh.get(), [this] { OnReplace(); }, UIPointerEventTrigger::UIType::Other);
  templateparts::OnTap(
      this, btn_uninstall.get(), [this] { OnTakeOff(); }, UIPointerEventTrigger::UIType::Other);
  CrystalSheet::WireLinks(this, panel, [this] { return args.item; }, "-100689");
  // A tap on the host window's own object dismisses the panel through ClosePage. The comparison
  // with root keeps this handler off the panel itself when both are the same object.
  if (MainWin* host = parentWin.get(); host && host->gameObject() != root)
    templateparts::OnTap(
        this, host->gameObject(), [this] { ClosePage(); }, UIPointerEventTrigger::UIType::Other);
}

void WinPetCrystalZDetail::OnInit(std::any param) {
  // A parameter of another type leaves the former args in place. Nothing is drawn here; that is
  // left to InitData.
  if (const auto* a = engine::ParamCast<Args>(&param)) args = *a;
  if (!setUp_) Setup();
}

void WinPetCrystalZDetail::InitData() {
  ShowPage(true);
  ShowBtn();
  // With no item the panel and its buttons are already switched, but position, texts and the saved
  // record keep their former values.
  if (!args.item) return;
  // On the page it stands where the page is; in the bag beside the list.
  Place(this, args.isshowbtn ? 0 : args.is_have_bag_item ? kBesideChosen : kBesideList);
  // The record is changed in place, not replaced, so a holder of the same pointer sees the new
  // crystal too. OnIntensify passes this record on, so it has to be current before the button is
  // used.
  save_crystalZBagData->id = args.item->InstanceID;
  save_crystalZBagData->item = args.item;
  CrystalSheet::Fill(bg.get(), *args.item, MyPet(args.petId), "-1001607", parentWin.get());
}

void WinPetCrystalZDetail::ShowPage(bool show) {
  // Looks "bg" up on demand, so the panel can be shown or hidden even before Setup has run.
  if (!bg) bg = engine::Ref<SceneObject>(gameObject()->Find("bg"));
  templateparts::Show(bg.get(), show);
}

void WinPetCrystalZDetail::ShowBtn() {
  // One flag governs all three buttons, and the same flag decides in ClosePage whether a
  // background tap may hide the panel.
  for (const auto& button : {btn_intensify, btn_gh, btn_uninstall}) templateparts::Show(button.get(), args.isshowbtn);
}

void WinPetCrystalZDetail::Close() { ShowPage(false); }

void WinPetCrystalZDetail::ClosePage() {
  // Without buttons, as in the bag, a background tap leaves the panel standing; Close hides it in
  // either case.
  if (args.isshowbtn) ShowPage(false);
}

void WinPetCrystalZDetail::OnIntensify() {
  ShowPage(false);
  // args.objs carries the lock marks for the material list and may be null, in which case that
  // list leaves out the lock test.
  OpenIntensifyInfo(save_crystalZBagData, args.petId, args.objs);
}

void WinPetCrystalZDetail::OnReplace() {
  ShowPage(false);
  // Passes the crystal now in the slot, so the bag knows what would be replaced.
  WinPetCrystalZBag::Open({args.petId, args.item, args.Save_Meun_Type});
}

void WinPetCrystalZDetail::OnTakeOff() {
  ShowPage(false);
  const auto row = args.item ? Config::ZCrystalMain::GetItem(args.item->ConfigID) : nullptr;
  if (!args.item) {
    Qz::Logger::LogError("WinPetCrystalZDetail btn_uninstall item is null");
    return;
  }
  Pb::Pet_EquipCrystal msg;
  msg.set_id(static_cast<int32_t>(args.petId));
  // Without a row the slot is unknown, so nothing is sent.
  if (!row) return;
  // Positions are sent one lower than in the table: zcrystal_pos 3 goes out as index 2. OnWear
  // below uses the same conversion.
  msg.set_index(row->zcrystal_pos - 1);
  // Item id 0 asks for an empty slot; OnWear sends the crystal's InstanceID in the same field.
  msg.set_itemid(0);
  if (NDCPet* controller = modelPet.get()) controller->SendPetEquipCrystal(msg);
}

// --- The info panel ---

void WinPetCrystalZIntensify::Register() {
  engine::ComponentRegistry::Register<WinPetCrystalZIntensify>("WinPetCrystalZIntensify");
}

void WinPetCrystalZIntensify::Awake() {
  WinPlug::Awake();
  // Binds the handler; Setup adds this object to the controller's views for the same message.
  Receive(NDCPet::kRevPetEquipCrystal, &WinPetCrystalZIntensify::RevPetEquipCrystal);
}

void WinPetCrystalZIntensify::OnDestroy() {
  IsDestroy = true;
  // Pairs with AddView in Setup, and comes before the base teardown while the object is still at
  // hand.
  if (NDCPet* controller = modelPet.get()) controller->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

void WinPetCrystalZIntensify::RevPetEquipCrystal(std::any) {
  // The payload is not read, so an answer about another crystal closes the panel as well.
  if (!IsDestroy) Close();
}

void WinPetCrystalZIntensify::Setup() {
  setUp_ = true;
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* controller = modelPet.get()) controller->AddView(NDCPet::kRevPetEquipCrystal, gameObject());
  bg = engine::Ref<SceneObject>(gameObject()->Find("bg"));
  SceneObject* panel = bg.get();
  if (!panel) return;
  dir1_text = engine::Ref<SceneObject>(panel->Find("menu1/dir"));
  // The order fixes the indices that ShowBtn and the taps below rely on, and there must be as many
  // paths as entries in btns.
  const char* paths[] = {"menu0/unlock", "menu3/btn0", "menu3/btn1", "menu3/btn2"};
  for (size_t i = 0; i < btns.size(); ++i) btns[i] = engine::Ref<SceneObject>(panel->Find(paths[i]));
  templateparts::OnTap(
      this, btns[1].get(), [this] { OnIntensify(); }, UIPointerEventTrigger::UIType::Other);
  // Wear and replace share one handler, because the message names only the slot and the new
  // crystal, not the old one.
  templateparts::OnTap(
      this, btns[2].get(), [this] { OnWear(); }, UIPointerEventTrigger::UIType::Other);
  templateparts::OnTap(
      this, btns[3].get(), [this] { OnWear(); }, UIPointerEventTrigger::UIType::Other);
  CrystalSheet::WireLinks(
      this, panel, [this] { return args.record ? args.record->item : nullptr; }, "-1001218");
}

void WinPetCrystalZIntensify::OnInit(std::any param) {
  if (const auto* a = engine::ParamCast<Args>(&param)) args = *a;
  if (!setUp_) Setup();
}

void WinPetCrystalZIntensify::InitData() {
  ShowPage(true);
  ShowBtn();
  const auto item = args.record ? args.record->item : nullptr;
  if (!item) return;
  // In the bag x is -10; in the intensify window it is 0, relative to the parent chosen by the
  // opener.
  Place(this, args.showBtnType == ShowBtnType::BagItem ? kBesideList : 0);
  CrystalSheet::Fill(bg.get(), *item, MyPet(args.petId), "-1004872", parentWin.get());
  // A result of -1 means no further unlock, so the text shows "max" in place of a level.
  const int32_t next = Config::ZCrystalLvl::GetNextUnLockLV(item->zc.CurLv);
  templateparts::SetLabel(dir1_text.get(), next == -1 ? ZCrystalUi::Format("-1001219", std::string("max"))
                                       : ZCrystalUi::Format("-1001219", static_cast<int64_t>(next)));
}

void WinPetCrystalZIntensify::ShowPage(bool show) {
  if (!bg) bg = engine::Ref<SceneObject>(gameObject()->Find("bg"));
  templateparts::Show(bg.get(), show);
}

void WinPetCrystalZIntensify::ShowBtn() {
  const bool inBag = args.showBtnType == ShowBtnType::BagItem;
  templateparts::Show(btns[0].get(), false);
  templateparts::Show(btns[1].get(), inBag);
  // itemBase is the crystal already in the slot. In the bag, null gives intensify and wear, and a
  // set one gives intensify and replace. Outside the bag no button is shown.
  templateparts::Show(btns[2].get(), inBag && !args.itemBase);
  templateparts::Show(btns[3].get(), inBag && args.itemBase);
}

void WinPetCrystalZIntensify::Close() {
  ShowPage(false);
  if (MainWin* host = parentWin.get()) host->Close();
}

void WinPetCrystalZIntensify::OnIntensify() {
  // Copies are taken first because Close also closes the parent window, and the new window must
  // not depend on what happens to this panel's args.
  const auto record = args.record;
  const int64_t petId = args.petId;
  const auto objs = args.objs;
  Close();
  OpenIntensifyInfo(record, petId, objs);
}

void WinPetCrystalZIntensify::OnWear() {
  const auto item = args.record ? args.record->item : nullptr;
  if (!item) return;
  // A worn crystal is refused with a tip before a message is built.
  if (WinPetCrystalZ::IsWorn(*item)) {
    templateparts::Tip("-1004875", 2);
    return;
  }
  const auto row = Config::ZCrystalMain::GetItem(item->ConfigID);
  Pb::Pet_EquipCrystal msg;
  msg.set_id(static_cast<int32_t>(args.petId));
  if (!row) return;
  msg.set_index(row->zcrystal_pos - 1);
  msg.set_itemid(item->InstanceID);
  // The panel stays open after sending; RevPetEquipCrystal closes it when the answer comes.
  if (NDCPet* controller = modelPet.get()) controller->SendPetEquipCrystal(msg);
}
