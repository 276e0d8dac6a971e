/*
 * Fills one page of player facts from either of two sources: the local user model or a record
 * about another player. Both UpdataData overloads call Init when IfInit is still false, because
 * Init finds the nodes that everything else writes to. They then write the labels and leave the
 * camp, the level bar, the honour line and the pet cells to shared helpers. Only an Init for the
 * own form subscribes to controller notices, which later rewrite a single label or one part of the
 * head icon. The click handlers open other windows through OpenWindow.
 */
#include "home/WinBaseInfoPanel.h"

#include <algorithm>

#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "home/HomeParts.h"
#include "home/WinUserInfo.h"
#include "model/Camp.h"
#include "model/DecorateData.h"
#include "model/Handbook.h"
#include "model/MountContainer.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/CorpsItem.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/map/NDCWorldLevel.h"
#include "protocol/shop/NDCShop.h"
#include "tables/AppearanceTables.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/MountTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/controls/TextEffects.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using homeparts::TextOfId;

// These are ids for TextOfId, not words to show. Passed straight to SetLabel, one would put the
// bare number on the page.
constexpr const char* kNoHonourText = "-300111";
constexpr const char* kIdText = "-300179";
constexpr const char* kPetCountText = "-300180";
constexpr const char* kFashionCountText = "-300181";
constexpr const char* kMountCountText = "-300182";
constexpr const char* kPowerText = "-300183";
constexpr const char* kTopLevelText = "-300184";
constexpr const char* kKindsText = "-300185";
constexpr const char* kPiecesText = "-300186";
// Every role owns this many fashions from the start; the counts leave them out.
constexpr int32_t kStartFashions = 6;
// Last level whose next row is looked up: at 99 the bar still asks for row 100, from 100 on it is
// simply full.
constexpr int32_t kTopLevel = 99;

// A run of honour levels sharing one colour; both ends belong to the band.
struct HonourBand {
  int32_t from, to;
  const char* color;
};
// The bands join without gaps from 1 to 48, so a new one should start right after the last. A
// level in no band yields an empty string from HonourText.
constexpr HonourBand kHonourBands[] = {
    {1, 3, "#a49650"},   {4, 8, "#986600"},   {9, 13, "#00906e"},  {14, 18, "#009dff"}, {19, 23, "#fa7d00"},
    {24, 28, "#b36afd"}, {29, 33, "#f944d8"}, {34, 38, "#ff665e"}, {39, 43, "#ff476a"}, {44, 48, "#ff8a00"},
};

// Cover and parameter are set before Open so that the window has them when it opens. An empty
// param skips SetParam, and a null info does nothing, so callers may pass the result of
// CreateWindow unchecked.
void OpenWindow(std::shared_ptr<WindowManager::WindowInfo> info, bool cover, std::any param = {}) {
  if (!info) return;
  info->SetShowCoverBack(cover);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

WindowManager* Manager() { return WindowManager::Instance().get(); }

// Null means the slot is absent, which differs from a stored 0. The pointer leads into the
// message's own map, so it must not outlive the message or a change to that map.
const int32_t* Decoration(const google::protobuf::Map<int32_t, int32_t>& slots, int32_t slot) {
  const auto it = slots.find(slot);
  return it == slots.end() ? nullptr : &it->second;
}

// The total comes from the local player's handbook, also when the page shows somebody else.
// Without a user or handbook data it is 0.
int32_t HandbookEntries() {
  const auto& me = Model::User::Me;
  return me && me->m_PetIllustrationData ? static_cast<int32_t>(me->m_PetIllustrationData->AllPetIllustrationDic.Count())
                                         : 0;
}

// The fashions of the sex a role can still get: those every role starts
// with are left out.
int32_t FashionTotal(int32_t sex) { return Config::ClothesMainData::GetThisSexFashionCount(sex) - kStartFashions; }

int32_t MountTotal() { return static_cast<int32_t>(Config::MountsMainData::MountsMainDataConfigDic.Count()); }

// The channels start at 1, so one that ParseColor leaves untouched reads as full, which also
// covers alpha.
engine::Color32 HexColor(const std::string& hex) {
  float rgba[4] = {1, 1, 1, 1};
  // The table writes its colours without '#'; a leading one is taken too.
  engine::RichText::ParseColor(hex.rfind('#', 0) == 0 ? hex : "#" + hex, rgba);
  // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
  // 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return engine::Color32{byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3])};
}

}  // namespace

void WinBaseInfoPanel::Register() { engine::ComponentRegistry::Register<WinBaseInfoPanel>(kClassName); }

// Level 0 is answered before the bands, which start at 1. Level 5, for example, falls in the band
// 4 to 8 and comes back wrapped in #986600. A level inside a band but without a table row yields
// the colour tags around nothing.
std::string WinBaseInfoPanel::HonourText(int32_t level) {
  if (level == 0) return TextOfId(kNoHonourText);
  for (const HonourBand& band : kHonourBands) {
    if (level < band.from || level > band.to) continue;
    const auto row = Config::TrainerLevel::TrainerLevelConfigDic.Find(level);
    const std::string name = row && *row ? TextOfId((*row)->name) : std::string();
    return std::string("<color=") + band.color + ">" + engine::RichText::Escape(name) + "</color>";
  }
  return std::string();
}

// Takes the first match in table order. A negative maximum matches without a look at prestige_min,
// so such an open-ended row has to come after the bounded ones, or it would hide them. Null rows
// are skipped. The returned pointer belongs to the table.
const Config::CampData* WinBaseInfoPanel::GetCampDataByPrestigue(int32_t prestige) {
  for (const auto& [id, row] : Config::CampData::CampDataConfigDic) {
    if (!row) continue;
    if (row->prestige_max < 0 || (row->prestige_min <= prestige && prestige <= row->prestige_max)) return row.get();
  }
  return nullptr;
}

// A negative result has two sources: -1 when no rank matches, or the negative maximum of an
// open-ended rank. Callers must not use it as a real limit.
int32_t WinBaseInfoPanel::GetMaxPrestigue(int32_t prestige) {
  const Config::CampData* row = GetCampDataByPrestigue(prestige);
  return row ? row->prestige_max : -1;
}

// Only keeps the reference to the window. Finding nodes and binding clicks is left to Init.
void WinBaseInfoPanel::Initialize(WinUserInfo* win) { winUserInfo = engine::Ref<WinUserInfo>(win); }

// Finds the nodes from the top down, since most lookups start from a node found just before. The
// user type decides nothing but the subscriptions at the end; which parts are visible is settled
// later by UpdateFuncPanel.
void WinBaseInfoPanel::Init(UserType userType) {
  engine::SceneObject* page = gameObject();
  Top = NodeRef(page, "Top");
  Bottom = NodeRef(page, "Bottom");
  engine::SceneObject* top = Top.get();
  // An existing PlayerIcon is reused and one is added only if the node has none. Without the node
  // headIcon stays null, and the later icon updates check for that.
  if (engine::SceneObject* head = Child(top, "First/Head/head_icon")) {
    PlayerIcon* icon = head->GetComponent<PlayerIcon>();
    headIcon = engine::Ref<PlayerIcon>(icon ? icon : head->AddComponent<PlayerIcon>());
  }
  m_Name = NodeRef(top, "First/Head/Name");
  ChangeChenghao = NodeRef(top, "First/Head/Name/ChangeChenghao");
  changeAdorn = NodeRef(top, "First/Head/zhuangban");
  TopSelf = NodeRef(top, "First/Self");
  VIP = NodeRef(TopSelf.get(), "VIP/Text");
  SelfDianzan = NodeRef(TopSelf.get(), "Dianzan");
  TopOther = NodeRef(top, "First/Other");
  Otherdianzan = NodeRef(TopOther.get(), "Dianzan");
  OtherVIP = NodeRef(TopOther.get(), "Center/VIP/Text");
  OtherDianzhanValue = NodeRef(TopOther.get(), "Center/Dianzan");
  Experience = NodeRef(top, "First/Experience");
  ExperienceSlider = NodeRef(top, "First/Experience/Slider");
  ExperienceValue = NodeRef(top, "First/Experience/Value");
  engine::SceneObject* exp = Experience.get();
  Camp = NodeRef(exp, "Camp/camp/Text");
  lookWorldLevel = NodeRef(exp, "lookWorldLevel");
  Prestige = NodeRef(exp, "Camp/prestige");
  LookDetail = NodeRef(exp, "Camp/prestige/lookDetail");
  HonorName = NodeRef(exp, "honour/Text");
  Second = NodeRef(top, "Second");
  engine::SceneObject* second = Second.get();
  PetCount = NodeRef(second, "PetCount");
  FashionCount = NodeRef(second, "Fashion");
  ZuojiCount = NodeRef(second, "Zuoji");
  SecondSelf = NodeRef(second, "Self");
  Tujian = NodeRef(SecondSelf.get(), "Tujian");
  BuyMount = NodeRef(SecondSelf.get(), "BuyMount");
  BuyFashion = NodeRef(SecondSelf.get(), "BuyFashion");
  engine::SceneObject* bottom = Bottom.get();
  BottomTitle = NodeRef(bottom, "Title");
  PetList = NodeRef(bottom, "PetList");
  PetItem = NodeRef(bottom, "PetList/PetItem");
  PetNengli = NodeRef(bottom, "Text");
  ID = NodeRef(bottom, "ID");

  // Nothing here shows these four again: UpdateFuncPanel switches SecondSelf as a whole, and its
  // children Tujian and BuyFashion keep their own hidden state.
  if (SDKInterface::banShuReview) {
    Show(PetCount.get(), false);
    Show(Tujian.get(), false);
    Show(BuyFashion.get(), false);
    Show(FashionCount.get(), false);
  }

  const engine::Ref<WinBaseInfoPanel> self(this);
  // Skips a button that the layout lacks. The lambda holds just a bare this, so the Ref is handed
  // to the callback beside it.
  auto bind = [&](const engine::Ref<engine::SceneObject>& button, void (WinBaseInfoPanel::*click)()) {
    if (!button) return;
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }),
                     UIType::CommonButton);
  };
  bind(ChangeChenghao, &WinBaseInfoPanel::OnChangeChenghao);
  bind(BuyMount, &WinBaseInfoPanel::OnBuyMount);
  bind(BuyFashion, &WinBaseInfoPanel::OnBuyFashion);
  bind(Tujian, &WinBaseInfoPanel::OnTujian);
  bind(changeAdorn, &WinBaseInfoPanel::OnChangeAdorn);
  bind(LookDetail, &WinBaseInfoPanel::OnLookDetail);
  bind(lookWorldLevel, &WinBaseInfoPanel::OnLookWorldLevel);
  // From here on neither UpdataData overload runs Init again, which keeps the clicks and
  // subscriptions from being set up a second time.
  IfInit = true;

  // These notices concern the local player, so a page built for another player must not receive
  // them, or it would show the wrong name and power. Each notice needs both halves: the handler
  // given to Receive and the page added as a view on the controller that sends it.
  if (userType == UserType::Self) {
    Receive(NDCAccount::kUpdatePlayerName, &WinBaseInfoPanel::UpdatePlayerName);
    Receive(NDCAccount::kUpdatePower, &WinBaseInfoPanel::UpdatePower);
    Receive(NDCShop::kOnRecChangeDecorate, &WinBaseInfoPanel::OnRecChangeDecorate);
    auto& controllers = NetDataControllerManager::Singleton();
    if (NetDataController* account = controllers.GetModel(NDCType::NDCAccount)) {
      account->AddView(NDCAccount::kUpdatePlayerName, page);
      account->AddView(NDCAccount::kUpdatePower, page);
    }
    if (NetDataController* shop = controllers.GetModel(NDCType::NDCShop))
      shop->AddView(NDCShop::kOnRecChangeDecorate, page);
  }
}

// Own form. If the page is not built yet, it is built with the Self subscriptions; a page already
// built keeps the ones it has. Every optional part of the model is tested before use: missing
// handbook or mount data counts as 0, and missing camp data leaves the camp labels as they were.
void WinBaseInfoPanel::UpdataData(const Model::User& user) {
  if (!IfInit) Init(UserType::Self);
  if (PlayerIcon* icon = headIcon.get()) {
    const auto* decorations = user.m_DecorateData ? &user.m_DecorateData->equipDecorates : nullptr;
    const int32_t* border = decorations ? decorations->Find(PlayerIcon::kBorderDecorate) : nullptr;
    const int32_t* picture = decorations ? decorations->Find(PlayerIcon::kIconDecorate) : nullptr;
    // A record without a frame or a portrait leaves the icon as it is.
    if (border && picture) icon->SetPlayer(*border, *picture, user.Lv(), user.m_CampData ? user.m_CampData->Campid : 0);
  }
  Show(changeAdorn.get(), !SDKInterface::banShuReview);
  UpdateFuncPanel(true);
  SetLabel(ID.get(), TextOfId(kIdText) + std::to_string(user.ID));
  SetLabel(m_Name.get(), engine::RichText::Escape(user.UserName));
  SetLabel(VIP.get(), "VIP" + std::to_string(user.VIPLv()));
  const int32_t kinds = user.m_PetIllustrationData ? user.m_PetIllustrationData->GetCurrentOwnPetVariousTypeNum() : 0;
  SetLabel(PetCount.get(), TextOfId(kPetCountText) + std::to_string(kinds) + "/" + std::to_string(HandbookEntries()) +
                              TextOfId(kKindsText));
  // The start fashions are taken off both sides of the fraction. With 10 owned and 46 in the table
  // it reads 4/40; with 4 owned the clamp shows 0 instead of -2.
  const int32_t fashions = std::max(0, user.GetOwnFashions() - kStartFashions);
  SetLabel(FashionCount.get(), TextOfId(kFashionCountText) + std::to_string(fashions) + "/" +
                                  std::to_string(FashionTotal(user.Sex())) + TextOfId(kPiecesText));
  const size_t mounts = user.m_MountContainerData ? user.m_MountContainerData->MountsIDList.size() : 0;
  SetLabel(ZuojiCount.get(), TextOfId(kMountCountText) + std::to_string(mounts) + "/" + std::to_string(MountTotal()) +
                                TextOfId(kKindsText));
  // SuperPower is also what UpdatePower reads, so the first fill and later notices show the same
  // figure.
  SetLabel(PetNengli.get(), TextOfId(kPowerText) + std::to_string(user.SuperPower));
  if (const auto& camp = user.m_CampData)
    ShowCamp(camp->Campid, camp->PrestigueData != nullptr, camp->PrestigueData ? camp->PrestigueData->Prestigue : 0);
  // Ids 0 and -1 in the battle list make no cell. The others travel as int32_t inside the
  // std::any, with type 0 and no equipment record.
  if (user.m_PetBattleContainerData)
    for (int64_t id : user.m_PetBattleContainerData->BattlePetsList)
      if (id != 0 && id != -1) CreatPetCell(std::any(static_cast<int32_t>(id)), PetList.get(), 0, nullptr);
  SetPlayerExperience(user.Lv(), user.EXP);
  ShowHonourName(user.CurrentHonourLevel);
}

// The other player's form, read from the message alone except for the totals. It hides the
// decoration button and, through UpdateFuncPanel(false), the parts meant for the own page.
void WinBaseInfoPanel::UpdataData(const Pb::UserBaseInfo& user) {
  if (!IfInit) Init(UserType::Other);
  const int32_t* border = Decoration(user.equipdecorates(), PlayerIcon::kBorderDecorate);
  const int32_t* picture = Decoration(user.equipdecorates(), PlayerIcon::kIconDecorate);
  // A record without a frame or a portrait leaves the icon as it is.
  if (PlayerIcon* icon = headIcon.get(); icon && border && picture)
    icon->SetPlayer(*border, *picture, user.lv(), user.has_campinfo() ? user.campinfo().id() : 0);
  Show(changeAdorn.get(), false);
  SetLabel(ID.get(), TextOfId(kIdText) + std::to_string(user.roleid()));
  SetLabel(m_Name.get(), engine::RichText::Escape(user.username()));
  SetLabel(VIP.get(), "VIP" + std::to_string(user.viplv()));
  SetLabel(PetCount.get(), TextOfId(kPetCountText) + std::to_string(user.petcount()) + "/" +
                              std::to_string(HandbookEntries()) + TextOfId(kKindsText));
  SetLabel(FashionCount.get(), TextOfId(kFashionCountText) + std::to_string(user.dresscount()) + "/" +
                                  std::to_string(FashionTotal(user.sex())) + TextOfId(kPiecesText));
  SetLabel(ZuojiCount.get(), TextOfId(kMountCountText) + std::to_string(user.mountcount()) + "/" +
                                std::to_string(MountTotal()) + TextOfId(kKindsText));
  SetLabel(PetNengli.get(), TextOfId(kPowerText) + std::to_string(user.power()));
  SetPlayerExperience(user.lv(), user.exp());
  // A camp id missing from the table skips ShowCamp altogether, so the prestige labels stay
  // untouched too.
  if (user.has_campinfo() && Config::CampBaseData::CampBaseDataConfigDic.ContainsKey(user.campinfo().id()))
    ShowCamp(user.campinfo().id(), true, user.campinfo().prestige());
  UpdateFuncPanel(false);
  if (user.has_petbattlecontainer()) {
    const auto& container = user.petbattlecontainer();
    // Each cell receives the whole Pb::Pet with type 1, not an id as in the own form. Equipment is
    // looked up by pet id, and a pet without an entry passes null.
    for (const Pb::Pet& pet : container.battlepets()) {
      const auto equip = container.petsequipinfo().find(static_cast<int32_t>(pet.id()));
      CreatPetCell(std::any(pet), PetList.get(), 1,
                   equip == container.petsequipinfo().end() ? nullptr : &equip->second);
    }
    ShowHonourName(user.currenthonourlevel());
  }
}

// The camp name and the prestige rank are independent: an unknown camp id leaves the name alone
// but still lets the rank be written. Without prestige, or without a matching rank, the old rank
// text stays.
void WinBaseInfoPanel::ShowCamp(int32_t campId, bool hasPrestige, int32_t prestige) {
  if (const auto row = Config::CampBaseData::CampBaseDataConfigDic.Find(campId); row && *row)
    SetLabel(Camp.get(), TextOfId((*row)->Camp_name));
  if (!hasPrestige) return;
  const Config::CampData* rank = GetCampDataByPrestigue(prestige);
  if (!rank) return;
  engine::SceneObject* name = Child(Prestige.get(), "Text");
  SetLabel(name, TextOfId(rank->prestige_name));
  if (name) {
    auto* gradient = name->GetComponent<QzGradient>();
    // Two or more colours drive the gradient from top to bottom. A single colour goes to the text
    // itself, and the gradient is switched off so that it does not tint over it. With no colours
    // listed the look stays as it is.
    if (rank->prestige_color.size() >= 2) {
      if (gradient) {
        gradient->SetEnabled(true);
        gradient->topColor = HexColor(rank->prestige_color[0]);
        gradient->bottomColor = HexColor(rank->prestige_color[1]);
      }
    } else if (!rank->prestige_color.empty()) {
      if (gradient) gradient->SetEnabled(false);
      if (engine::Text* text = homeparts::Text(name)) {
        const engine::Color32 c = HexColor(rank->prestige_color[0]);
        text->SetColor(engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
      }
    }
  }
  // A maximum below 1 is shown as open-ended. Prestige 120 reads (120/500) in a rank up to 500 and
  // (120/~) in one whose maximum is -1, with the 120 in green.
  const std::string most = rank->prestige_max < 1 ? std::string("~") : std::to_string(rank->prestige_max);
  SetLabel(Child(Prestige.get(), "value"), "(<color=#22b933>" + std::to_string(prestige) + "</color>/" + most + ")");
}

// Switches the blocks that differ between the two forms. TopSelf and TopOther are never visible
// together, and with banShuReview set the own form shows neither.
void WinBaseInfoPanel::UpdateFuncPanel(bool IfSelf) {
  Show(Experience.get(), true);
  const bool review = SDKInterface::banShuReview;
  Show(TopSelf.get(), IfSelf && !review);
  Show(ChangeChenghao.get(), IfSelf && !review);
  Show(SecondSelf.get(), IfSelf);
  Show(lookWorldLevel.get(), IfSelf);
  Show(LookDetail.get(), IfSelf);
  Show(TopOther.get(), !IfSelf);
}

// The target is stored in the row of the next level. At level 30 with 450 experience, row 31
// supplies the maximum: an lvl_exp of 1000 gives a bar of 450 out of 1000 and the text 450/1000.
void WinBaseInfoPanel::SetPlayerExperience(int32_t lv, int32_t exp) {
  auto* slider = ExperienceSlider ? ExperienceSlider->GetComponent<engine::Slider>() : nullptr;
  const auto row = lv > kTopLevel ? nullptr : Config::PlayerLv::PlayerLvConfigDic.Find(lv + 1);
  // A level without its row reads like the top level rather than an empty bar.
  if (!row || !*row) {
    // Maximum and value are both 1, which fills the bar completely without needing a figure from
    // the table.
    if (slider) {
      slider->SetMaxValue(1);
      slider->SetValue(1);
    }
    SetLabel(ExperienceValue.get(), TextOfId(kTopLevelText));
    return;
  }
  const int32_t need = (*row)->lvl_exp;
  if (slider) {
    slider->SetMaxValue(static_cast<float>(need));
    slider->SetValue(static_cast<float>(exp));
  }
  SetLabel(ExperienceValue.get(), std::to_string(exp) + "/" + std::to_string(need));
}

void WinBaseInfoPanel::ShowHonourName(int32_t level) {
  if (!HonorName) return;
  SetLabel(HonorName.get(), HonourText(level));
}

// Clones the PetItem child of parent and shows the copy whatever state the template is in. What id
// must hold depends on type: an int32_t pet id for 0, a Pb::Pet for 1. A parent without the
// template gets no cell.
void WinBaseInfoPanel::CreatPetCell(std::any id, engine::SceneObject* parent, int32_t type,
                                    const Pb::PetBattleContainerEquip* equipment) {
  engine::SceneObject* templ = Child(parent, "PetItem");
  if (!templ) return;
  engine::SceneObject* cell = engine::Instantiate(templ, parent);
  cell->SetActive(true);
  CorpsItem* item = cell->AddComponent<CorpsItem>();
  item->UpdateData(std::move(id), type == 0 ? CorpsItem::UserType::Self : CorpsItem::UserType::Other, equipment);
}

void WinBaseInfoPanel::UpdatePlayerName(std::string name) { SetLabel(m_Name.get(), engine::RichText::Escape(name)); }

// The number sent with the notice is ignored and the label is read from the user model, so the
// model has to hold the new power before the notice goes out.
void WinBaseInfoPanel::UpdatePower(int64_t) {
  SetLabel(PetNengli.get(), TextOfId(kPowerText) + std::to_string(Model::User::Me ? Model::User::Me->SuperPower : 0));
}

// Changes only the part named by the notice, so the other half of the icon keeps its picture.
// Further decoration types are ignored.
void WinBaseInfoPanel::OnRecChangeDecorate(const Pb::Decorate_EquipChanged_Notify& notice) {
  PlayerIcon* icon = headIcon.get();
  if (!icon) return;
  if (notice.type() == PlayerIcon::kIconDecorate) icon->SetIcon(notice.id());
  else if (notice.type() == PlayerIcon::kBorderDecorate) icon->SetBorder(notice.id());
}

void WinBaseInfoPanel::OnChangeChenghao() {
  if (WindowManager* m = Manager()) OpenWindow(m->CreateWindow(BundlePath::userinfo_ui, MainWinFile::ChangeNameMSG, "WinChangeName"), true);
}

void WinBaseInfoPanel::OnChangeAdorn() {
  if (WindowManager* m = Manager()) OpenWindow(m->CreateWindow(BundlePath::userinfo_ui, MainWinFile::AdornCenter, "WinChangeAdorn"), false);
}

void WinBaseInfoPanel::OnBuyMount() {
  if (WindowManager* m = Manager()) OpenWindow(m->CreateWindow(BundlePath::mounts_ui, MainWinFile::Mounts, "WinMounts"), true);
}

// The page number travels as an int inside a std::vector<std::any>. std::any is cast by exact
// type, so the receiver has to ask for just that.
void WinBaseInfoPanel::OnBuyFashion() {
  constexpr int kFashionPage = 2;
  if (WindowManager* m = Manager())
    OpenWindow(m->CreateWindow(BundlePath::bag_ui, MainWinFile::NewBag, "WinNewBag"), false,
               std::any(std::vector<std::any>{kFashionPage}));
}

void WinBaseInfoPanel::OnTujian() {
  if (WindowManager* m = Manager())
    OpenWindow(m->CreateWindow(BundlePath::illustration_ui, MainWinFile::Illustration, "WinIllustration"), false);
}

void WinBaseInfoPanel::OnLookDetail() {
  if (WindowManager* m = Manager()) {
    // Info is tested here as well as in OpenWindow, because SetLayer already needs it. The layer
    // is set before the window opens.
    auto info = m->CreateWindow(BundlePath::camp_ui, MainWinFile::PrestigePropertyDetial, "PrestigeDetial");
    if (info) info->SetLayer(WindowManager::WindowLayer::NormalUI);
    OpenWindow(info, false);
  }
}

// The window shows the stored world-level answer, so the tap does nothing until that answer has
// arrived.
void WinBaseInfoPanel::OnLookWorldLevel() {
  auto* level = NetDataControllerManager::Singleton().GetModel<NDCWorldLevel>();
  if (!level || !level->WorldLevelGetInfoResponse) return;
  if (WindowManager* m = Manager())
    OpenWindow(m->CreateWindow(BundlePath::worldlevel_ui, MainWinFile::WorldGrade, "WinWorldGradeTip"), true,
               std::any(level->WorldLevelGetInfoResponse));
}
