#include "pvp/WinRank.h"

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Arena.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/arena/arena.pb.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/account.pb.h"
#include "protocol/lighthouse/NDCLightHouse.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "protocol/rank/NDCRank.h"
#include "protocol/rank/rank.pb.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "social/chat/WinChatMain.h"
#include "tables/ConstantTables.h"
#include "ui/controls/LoopScroll.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

using pvpparts::Child;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;

constexpr const char* kOver = "2000+";
constexpr float kListThreshold = 100;
constexpr int32_t kFirstPage = 1;

std::string Number(int64_t value) { return Qz::Format("{0}", value); }

// The own place of the power and mount lists.
// The player's own entry of a list answer. An answer without one reads as
// a player with no place (data -1): read as zeros it would show a value 0
// at place 0.
template <class Reply>
Pb::UserRank OwnEntry(const Reply& reply) {
  if (reply.has_userrank()) return reply.userrank();
  Pb::UserRank none;
  none.set_data(-1);
  return none;
}

std::string PowerPlace(const Pb::UserRank& own) {
  if (own.data() == -1) return kOver;
  if (own.rank() >= 2000 || own.rank() < 0) return kOver;
  return Number(own.rank());
}

// The own place of the pet, fashion and family lists (empty text without a
// value where the kind says so).
std::string CountPlace(const Pb::UserRank& own, bool emptyWithoutValue) {
  if (own.data() == -1) return emptyWithoutValue ? std::string() : std::string(kOver);
  if (own.rank() < 1) return kOver;
  return Number(own.rank());
}

void SetLabelColor(engine::SceneObject* label, engine::Color colour, engine::Color first, engine::Color second) {
  if (!label) return;
  if (auto* text = label->GetComponent<engine::Text>()) text->SetColor(colour);
  const auto outlines = label->GetComponents<engine::Outline>();
  if (outlines.size() > 0) outlines[0]->SetEffectColor(first);
  if (outlines.size() > 1) outlines[1]->SetEffectColor(second);
}

}  // namespace

WinRank::WinRank() = default;
WinRank::~WinRank() = default;

void WinRank::Register() {
  pvpparts::RegisterOnce<WinRank>(kClassName);
  pvpparts::RegisterOnce<RankItem>(RankItem::kClassName);
  LoopScrollBinders::Register(kClassName, "InstantiateMethod", &WinRank::InstantiateMethod);
}

void WinRank::InstantiateMethod(engine::SceneObject* row, const std::any& data, int index) {
  if (!row) return;
  auto* item = row->GetComponent<RankItem>();
  if (!item) item = row->AddComponent<RankItem>();
  item->SetData(data, index);
}

void WinRank::OnInit(std::any param) {
  if (const auto* type = engine::ParamCast<RankMenueType>(&param))
    rankMenueType = static_cast<int>(*type);
  // The lighthouse window sits in a library below this one and passes the
  // kind's number.
  else if (const auto* number = engine::ParamCast<int32_t>(&param))
    rankMenueType = *number;
  MainWin::OnInit(std::move(param));
}

void WinRank::Start() {
  MainWin::Start();
  instance_ = engine::Ref<WinRank>(this);
  engine::SceneObject* root = gameObject();
  closeBtn = NodeRef(root, "bg/close");
  menu = NodeRef(root, "bg/left/menu");
  centerTitle = NodeRef(root, "bg/center/title");
  nameText = NodeRef(root, "bg/center/name");
  previewImage = NodeRef(root, "bg/center/UIModel/roleimg");
  countText = NodeRef(root, "bg/bottom/count");
  desText = NodeRef(root, "bg/bottom/des");
  likeBtn = NodeRef(root, "bg/bottom/likeBtn");
  list = NodeRef(root, "bg/right/list");
  viewport = NodeRef(list.get(), "Viewport");
  content = NodeRef(viewport.get(), "Content");
  rowTemplate = NodeRef(list.get(), "RankItem");
  emptyTip = NodeRef(root, "bg/right/empty");
  ownLabel = NodeRef(root, "bg/right/title/label");
  ownValue = NodeRef(root, "bg/right/title/value");
  ownRank = NodeRef(root, "bg/right/title/rank");
  Show(rowTemplate.get(), false);
  Show(emptyTip.get(), false);

  preview.Start(this, previewImage.get(), Child(previewImage.get(), "Camera"), "new:WinRank-modelTexture");
  if (engine::SceneObject* view = list.get()) {
    auto* rect = view->GetComponent<VerticalScrollRect>();
    if (!rect) rect = view->AddComponent<VerticalScrollRect>();
    rect->threshold = kListThreshold;
    if (content) rect->content = engine::Ref<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
    scroll = engine::Ref<VerticalScrollRect>(rect);
  }
  // The table replaced the text id by its text when it loaded.
  if (const auto* constant = Config::GameConstant::GameConstantConfigDic.Find(1); constant && *constant)
    SetLabel(desText.get(), Qz::Format("{0}", (*constant)->Rank_Des));

  const engine::Ref<WinRank> self(this);
  auto bind = [&](engine::SceneObject* button, auto handler) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::CommonButton);
  };
  bind(closeBtn.get(), &WinRank::OnClose);
  bind(likeBtn.get(), &WinRank::OnDianZhan);
  if (engine::SceneObject* tabs = menu.get())
    for (int i = 0; i < tabs->childCount(); ++i) {
      engine::SceneObject* tab = tabs->GetChild(i);
      AddEventCallBack(tab, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, tab](engine::PointerEventData&) { OnMenuePage(tab); }),
                       UIType::CommonButton);
    }

  if (auto* rank = NetDataControllerManager::Singleton().GetModel<NDCRank>()) {
    rank->AddView(NDCRank::kSuperpowerView, root);
    rank->AddView(NDCRank::kMountView, root);
    rank->AddView(NDCRank::kPetView, root);
    rank->AddView(NDCRank::kFashionDressView, root);
    rank->AddView(NDCRank::kFamilyView, root);
  }
  if (NDCArena* arena = NDCArena::Instance()) arena->AddView(NDCArena::kRecArenaGetRankData, root);
  if (NDCLightHouse* house = NDCLightHouse::Instance()) house->AddView(NDCLightHouse::kGetLightHouseRank_Response, root);
  Receive(NDCRank::kSuperpowerView, &WinRank::RecRankSuperpowerResponse);
  Receive(NDCRank::kMountView, &WinRank::RecRank_GetMountRank_Response);
  Receive(NDCRank::kPetView, &WinRank::RecRank_Pet_Response);
  Receive(NDCRank::kFashionDressView, &WinRank::RecRank_FashionDress_Response);
  Receive(NDCRank::kFamilyView, &WinRank::RecRank_Family_Response);
  Receive(NDCArena::kRecArenaGetRankData, &WinRank::RecArenaGetRankData);
  Receive(NDCLightHouse::kGetLightHouseRank_Response, &WinRank::GetLightHouseRank_Response);
  Receive(kSetRankUserInfo, &WinRank::SetRankUserInfo);

  // Guard: an opening kind without a tab selects none.
  if (engine::SceneObject* tabs = menu.get(); tabs && rankMenueType >= 1 &&
                                              rankMenueType <= static_cast<int>(tabs->childCount()))
    SetSelectPage(tabs->GetChild(static_cast<size_t>(rankMenueType - 1)));
}

void WinRank::OnDestroy() {
  if (auto* rank = NetDataControllerManager::Singleton().GetModel<NDCRank>()) rank->RemoveView(gameObject());
  if (NDCArena* arena = NDCArena::Instance()) arena->RemoveView(gameObject());
  if (NDCLightHouse* house = NDCLightHouse::Instance()) house->RemoveView(gameObject());
  if (instance_.get() == this) instance_ = {};
  preview.Destroy();
  RankItem::Currentrank = -1;
  RankItem::CurrentrankItem = {};
  MainWin::OnDestroy();
}

RankType WinRank::SelectedKind() const {
  if (!CurrentMenue) return RankType::Union;
  try {
    return static_cast<RankType>(std::stoi(CurrentMenue->name()));
  } catch (...) {
    return RankType::Union;
  }
}

// --- Tabs ---

void WinRank::SetMenueOnselect(engine::SceneObject* tab) {
  Show(Child(tab, "Background/Checkmark"), true);
  SetLabelColor(Child(tab, "Label"), engine::Color(1, 1, 1, 1), engine::Color(150 / 255.f, 89 / 255.f, 48 / 255.f, 1),
                engine::Color(1, 1, 1, 1));
}

void WinRank::SetMenueOnInselect(engine::SceneObject* tab) {
  Show(Child(tab, "Background/Checkmark"), false);
  SetLabelColor(Child(tab, "Label"), engine::Color(0, 82 / 255.f, 159 / 255.f, 1), engine::Color(1, 1, 1, 1),
                engine::Color(189 / 255.f, 189 / 255.f, 189 / 255.f, 1));
}

void WinRank::SetSelectPage(engine::SceneObject* tab) {
  if (!tab) return;
  SetMenueOnselect(tab);
  if (CurrentMenue) {
    if (CurrentMenue.get() == tab) return;
    SetMenueOnInselect(CurrentMenue.get());
  }
  CurrentMenue = engine::Ref<engine::SceneObject>(tab);
  if (auto* camera = preview.uiCamera ? preview.uiCamera->GetComponent<engine::Camera>() : nullptr)
    camera->SetOrthographicSize(2);
  auto* rank = NetDataControllerManager::Singleton().GetModel<NDCRank>();
  switch (SelectedKind()) {
    case RankType::Power: {
      Pb::Rank_Search msg;
      msg.set_page(kFirstPage);
      if (rank) rank->PowerRankSearch(msg);
      break;
    }
    case RankType::Pet: {
      Pb::Rank_Pet_Request msg;
      msg.set_page(kFirstPage);
      if (rank) rank->RankPetRequest(msg);
      break;
    }
    case RankType::Fashion: {
      Pb::Rank_FashionDress_Request msg;
      msg.set_page(kFirstPage);
      if (rank) rank->RankFashionDressRequest(msg);
      break;
    }
    case RankType::Mount: {
      Pb::Rank_Search msg;
      msg.set_page(kFirstPage);
      if (rank) rank->MountRankSearch(msg);
      break;
    }
    case RankType::Arena:
      if (NDCArena* arena = NDCArena::Instance()) arena->SendArenaGetRankData(Pb::Arena_GetRankData());
      break;
    case RankType::Family: {
      Pb::Rank_Family_Request msg;
      msg.set_page(kFirstPage);
      if (rank) rank->RankFamilyRequest(msg);
      break;
    }
    case RankType::LightHouse:
      if (NDCLightHouse* house = NDCLightHouse::Instance()) house->GetLightHouseRank_Req();
      break;
    case RankType::Union:
      break;
  }
}

void WinRank::OnMenuePage(engine::SceneObject* tab) {
  if (tab && tab != CurrentMenue.get()) SetSelectPage(tab);
}

void WinRank::OnDianZhan() {
  if (WindowManager* windows = pvpparts::Windows()) windows->ShowTip("-300106", 5);
}

void WinRank::OnClose() {
  if (auto* rank = NetDataControllerManager::Singleton().GetModel<NDCRank>()) rank->RemoveView(gameObject());
  if (NDCArena* arena = NDCArena::Instance()) arena->RemoveView(gameObject());
  Close();
}

// --- Replies ---

bool WinRank::Accept(bool empty) {
  if (empty) {
    if (VerticalScrollRect* rect = scroll.get()) rect->ClearContent();
    Show(emptyTip.get(), true);
    return false;
  }
  Show(emptyTip.get(), false);
  return true;
}

void WinRank::OwnLine(const char* label, const std::string& value, const std::string& place) {
  SetLabel(ownLabel.get(), Localization::StrFormat(label));
  SetLabel(ownValue.get(), value);
  SetLabel(ownRank.get(), place);
}

template <class T>
void WinRank::Bind(RankType kind, const std::vector<T>& rows) {
  CurrentRankType = kind;
  RankItem::Currentrank = -1;
  RankItem::CurrentrankItem = {};
  std::vector<std::any> entries;
  entries.reserve(rows.size());
  for (const T& row : rows) entries.emplace_back(&row);
  // The list restarts at its first entry, so row 0 is bound (and selected).
  if (VerticalScrollRect* rect = scroll.get())
    rect->InitfillCells(std::move(entries), rowTemplate.get(), kClassName, "InstantiateMethod", 0);
}

void WinRank::RecRankSuperpowerResponse(std::shared_ptr<Pb::Rank_GetSuperpowerRank_Response> reply) {
  if (!reply || !Accept(reply->count() < 1)) return;
  const Pb::UserRank own = OwnEntry(*reply);
  const int64_t value = own.data() < 0 && Model::User::Me ? Model::User::Me->SuperPower : own.data();
  OwnLine("-300122", Number(value), PowerPlace(own));
  powerRankInfos.assign(reply->ranks().begin(), reply->ranks().end());
  Bind(RankType::Power, powerRankInfos);
  if (!powerRankInfos.empty()) ShowUser(powerRankInfos[0].user(), powerRankInfos[0].user().nick());
}

void WinRank::RecRank_Pet_Response(std::shared_ptr<Pb::Rank_Pet_Response> reply) {
  if (!reply || !Accept(reply->ranks().empty())) return;
  const Pb::UserRank own = OwnEntry(*reply);
  OwnLine("-300126", own.data() < 0 ? std::string("0") : Number(own.data()), CountPlace(own, true));
  petRankInfos.assign(reply->ranks().begin(), reply->ranks().end());
  Bind(RankType::Pet, petRankInfos);
  ShowUser(petRankInfos[0].user(), petRankInfos[0].user().nick());
}

void WinRank::RecRank_FashionDress_Response(std::shared_ptr<Pb::Rank_FashionDress_Response> reply) {
  if (!reply || !Accept(reply->ranks().empty())) return;
  const Pb::UserRank own = OwnEntry(*reply);
  const int64_t value = own.data() < 0 && Model::User::Me ? Model::User::Me->GetOwnFashions() : own.data();
  OwnLine("-300127", Number(value), CountPlace(own, false));
  fashionDressRankInfos.assign(reply->ranks().begin(), reply->ranks().end());
  Bind(RankType::Fashion, fashionDressRankInfos);
  ShowUser(fashionDressRankInfos[0].user(), fashionDressRankInfos[0].user().nick());
}

void WinRank::RecRank_GetMountRank_Response(std::shared_ptr<Pb::Rank_GetMountRank_Response> reply) {
  if (!reply || !Accept(reply->count() < 1)) return;
  const Pb::UserRank own = OwnEntry(*reply);
  const auto& mounts = Model::User::Me ? Model::User::Me->m_MountContainerData : nullptr;
  if (!mounts || mounts->MountsIDList.empty()) {
    SetLabel(ownLabel.get(), Localization::StrFormat("-300123"));
    SetLabel(ownValue.get(), Qz::Format("{0}", pvpparts::TextOf("-300124")));
    SetLabel(ownRank.get(), Localization::StrFormat("-300125"));
  } else {
    OwnLine("-300123", Number(own.data() < 0 ? mounts->CurLv : own.data()), PowerPlace(own));
  }
  mountRankInfos.assign(reply->ranks().begin(), reply->ranks().end());
  Bind(RankType::Mount, mountRankInfos);
  if (!mountRankInfos.empty()) {
    ShowEntryName(mountRankInfos[0].user().nick());
    preview.ShowMount(mountRankInfos[0]);
  }
}

void WinRank::RecArenaGetRankData(std::shared_ptr<const Pb::Arena_GetRankData_Response> reply) {
  if (!reply || !Accept(reply->rankdata().empty())) return;
  const auto* data = Model::User::Me ? Model::User::Me->m_ArenaData.get() : nullptr;
  const int64_t place = data ? int64_t{data->rank} + 1 : 0;
  OwnLine("-300122", Number(Model::User::Me ? Model::User::Me->SuperPower : 0),
          place >= 1 ? Number(place) : std::string(kOver));
  arenaRankInfos.assign(reply->rankdata().begin(), reply->rankdata().end());
  Bind(RankType::Arena, arenaRankInfos);
  ShowUser(arenaRankInfos[0], arenaRankInfos[0].username());
}

void WinRank::RecRank_Family_Response(std::shared_ptr<Pb::Rank_Family_Response> reply) {
  if (!reply || !Accept(reply->ranks().empty())) return;
  const Pb::UserRank own = OwnEntry(*reply);
  OwnLine("-300709", own.data() < 0 ? std::string("0") : Number(own.data()), CountPlace(own, true));
  petFamilyInfos.assign(reply->ranks().begin(), reply->ranks().end());
  Bind(RankType::Family, petFamilyInfos);
  AskPresident(petFamilyInfos[0]);
}

void WinRank::GetLightHouseRank_Response(std::shared_ptr<Pb::GetLightHouseRank_Resp> reply) {
  if (!reply || !Accept(reply->data().empty())) return;
  const auto own = reply->data().find(reply->userrankidx());
  const bool placed = own != reply->data().end();
  const int32_t place = reply->userrankidx() + 1;
  OwnLine("-1005077", placed ? Number(own->second.layer()) : std::string("0"),
          !placed ? std::string() : place >= 2000 ? std::string(kOver) : Number(place));
  // The map is walked by the keys it holds, in order: a gap skips nothing
  // that is there and reads nothing that is not.
  std::map<int32_t, const Pb::RankItem*> ordered;
  for (const auto& [key, item] : reply->data()) ordered.emplace(key, &item);
  lightHouseRankInfo.clear();
  for (const auto& [key, item] : ordered) lightHouseRankInfo.push_back(*item);
  Bind(RankType::LightHouse, lightHouseRankInfo);
  ShowUser(lightHouseRankInfo[0].rankbase(), lightHouseRankInfo[0].rankbase().nick());
}

// --- The preview ---

void WinRank::ShowEntryName(const std::string& nick) { SetLabel(nameText.get(), pvpparts::PlainName(nick)); }

void WinRank::ShowUser(const Pb::RankBaseInfo& user, const std::string& name) {
  ShowEntryName(name);
  preview.ShowRole(user.sex(), std::vector<int32_t>(user.equipfashiondresses().begin(), user.equipfashiondresses().end()),
                   user.followpetheterochrome(), user.followpetid());
}

void WinRank::UpdateUIModelPanel(RankItem* row) {
  if (!row) return;
  switch (row->GetRankType()) {
    case RankType::Power:
      if (row->PowerRankInfo()) ShowUser(row->PowerRankInfo()->user(), row->PowerRankInfo()->user().nick());
      break;
    case RankType::Pet:
      if (row->PetRankInfo()) ShowUser(row->PetRankInfo()->user(), row->PetRankInfo()->user().nick());
      break;
    case RankType::Fashion:
      if (row->FashionDressRankInfo())
        ShowUser(row->FashionDressRankInfo()->user(), row->FashionDressRankInfo()->user().nick());
      break;
    case RankType::Mount:
      if (row->MountRankInfo()) {
        ShowEntryName(row->MountRankInfo()->user().nick());
        preview.ShowMount(*row->MountRankInfo());
      }
      break;
    case RankType::Arena:
      if (row->ArenaRankInfo()) ShowUser(*row->ArenaRankInfo(), row->ArenaRankInfo()->username());
      break;
    case RankType::LightHouse:
      if (row->LightHouseRankInfo())
        ShowUser(row->LightHouseRankInfo()->rankbase(), row->LightHouseRankInfo()->rankbase().nick());
      break;
    case RankType::Family:
      if (const Pb::Family_List_Item* family = row->FamilyRankInfo()) AskPresident(*family);
      break;
    case RankType::Union:
      break;
  }
}

void WinRank::AskPresident(const Pb::Family_List_Item& family) {
  // The HUD's chat strip hands the answer back; without it no president
  // shows.
  WinChatMain* chat = WinChatMain::OfHome();
  if (chat) chat->ExpectOtherUserInfo(WinChatMain::OpenOtherUserInfoType::OpenWinRankRoleModel);
  Pb::GetOtherUserInfo ask;
  ask.set_id(family.presidentid());
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>()) account->GetOtherUserInfo(ask);
}

void WinRank::SetRankUserInfo(const Pb::GetOtherUserInfo_Response& answer) {
  SetLabel(nameText.get(), Qz::Format("{0}{1}", pvpparts::TextOf("-200477"), pvpparts::PlainName(answer.user().nick())));
  const auto& user = answer.user();
  preview.ShowRole(user.sex(), std::vector<int32_t>(user.equipfashiondresses().begin(), user.equipfashiondresses().end()),
                   user.followpetheterochrome(), user.followpetid());
}
