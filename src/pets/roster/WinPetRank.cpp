/*
 * Two windows work in a loop: one shows the power ranking of a single pet kind, the other lets the
 * player pick the kind to rank. The ranking receives a finished response as its parameter and
 * requests nothing itself. Its switch button opens the chooser, handing on the info pointer, and
 * closes the ranking. A pick goes to the hub if there is one; otherwise the chooser sends the
 * request through NDCRank and opens a new ranking from the answer. Both fill a recycling list,
 * whose cells must be fully redrawn each time they are bound.
 */
#include "pets/roster/WinPetRank.h"

#include "engine/core/AnyParam.h"
#include "model/DecorateData.h"
#include "protocol/rank/NDCRank.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "protocol/ExtendPB.h"
#include "tables/PetTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/controls/LoopScroll.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

std::string Text(const char* id) { return Localization::GetString(id).value_or(""); }

// The recycling list on the view `scroll`, its content `content`.
engine::Ref<VerticalScrollRect> LoopList(SceneObject* scroll, SceneObject* content) {
  // An existing component is reused, so a second call on the same view adds no second list.
  // Without a view the Ref is empty, and both InitData methods then skip the fill.
  if (!scroll) return {};
  auto* loop = scroll->GetComponent<VerticalScrollRect>();
  if (!loop) loop = scroll->AddComponent<VerticalScrollRect>();
  if (content) loop->content = engine::Ref<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
  return engine::Ref<VerticalScrollRect>(loop);
}

int32_t Decorate(const Pb::RankBaseInfo& user, int32_t slot) {
  // A missing slot reads as 0.
  const auto it = user.equipdecorates().find(slot);
  return it == user.equipdecorates().end() ? 0 : it->second;
}

}  // namespace

void WinPetRank::Register() {
  engine::ComponentRegistry::Register<WinPetRank>("WinPetRank");
  engine::ComponentRegistry::Register<WinPetRankChoose>("WinPetRankChoose");
}

// --- The ranking ---

void WinPetRank::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 3 entries would be read out of range.
  if (!slots || slots->size() < 3) return;
  // The chooser passes a null pet, which becomes 0 here; OwnEntry takes 0 as any pet of the
  // player.
  if (const auto* p = engine::ParamCast<Model::Pet*>(&(*slots)[0])) pet = *p ? (*p)->Id : 0;
  if (const auto* r = engine::ParamCast<Pb::Rank_GetPetRank_Response>(&(*slots)[1])) rr = *r;
  if (const auto* i = engine::ParamCast<WinPetParent::SaveBattlePetInfo*>(&(*slots)[2])) info = *i;
}

// Returns a copy of the first match in response order. If the player's pets 7 and 9 are listed in
// that order, petId 0 gives pet 7's entry and petId 9 gives the second. Without a logged-in user
// or a match the result is empty.
std::optional<Pb::PetSingleRankInfo> WinPetRank::OwnEntry(const Pb::Rank_GetPetRank_Response& rr, int64_t petId) {
  if (!Model::User::Me) return std::nullopt;
  for (const auto& entry : rr.ranks())
    if (entry.user().roleid() == Model::User::Me->ID && (petId == 0 || entry.petid() == petId)) return entry;
  return std::nullopt;
}

void WinPetRank::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  SceneObject* root = gameObject();
  list = engine::Ref<SceneObject>(root->Find("bg/scroll/list"));
  item_clone = engine::Ref<SceneObject>(list ? list->FindChild("item") : nullptr);
  // The template row stays hidden; ScrollCellIndex activates a cell once it has data for it.
  templateparts::Show(item_clone.get(), false);
  loopVertical = LoopList(root->Find("bg/scroll"), list.get());
  // Has to precede InitData, which draws the player's own line from this entry.
  myselft_info = OwnEntry(rr, pet);
  InitData();
  AddEventCallBack(root->Find("bg/myseft/qh"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetRank>(this),
                                     [this](engine::PointerEventData&) {
                                       if (auto manager = WindowManager::Instance())
                                         manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_rank_choose, "WinPetRankChoose")
                                             ->SetParam(std::any(info))
                                             .SetShowCoverBack(true)
                                             .Open();
                                       Close();
                                     }));
  templateparts::OnTap(
      this, root->Find("bg/top/close"), [this] { Close(); }, UIPointerEventTrigger::UIType::Other);
  templateparts::OnTap(
      this, root, [this] { Close(); }, UIPointerEventTrigger::UIType::Other);
}

void WinPetRank::InitData() {
  SceneObject* root = gameObject();
  if (VerticalScrollRect* loop = loopVertical.get()) {
    // Each entry is boxed as Pb::PetSingleRankInfo, the exact type ScrollCellIndex casts to. If
    // the two differ, the cast fails and the cells are left undrawn.
    std::vector<std::any> entries(rr.ranks().begin(), rr.ranks().end());
    loop->InitfillCells(std::move(entries), item_clone.get(),
                        SG::ScrollCellIndexDelegate(engine::Ref<WinPetRank>(this), &WinPetRank::ScrollCellIndex),
                        false);
  }
  const auto kind = Config::PetData::GetPetData(rr.protoid());
  templateparts::SetLabel(root->Find("bg/top/Text"),
          (kind ? Localization::GetString(kind->pet_name).value_or("") : std::string()) + Text("-1000969"));
  const Model::Pet* given = RosterShared::MyPet(pet);
  // The ranked power comes first, then the pet's current one, then 0, which is drawn as a dash. An
  // unlisted pet with a Power of 5200 thus shows 5200 and a dash for its rank.
  const int64_t power = myselft_info ? myselft_info->power() : given ? given->Power : 0;
  templateparts::SetLabel(root->Find("bg/myseft/cnl/num"), (power == 0 ? std::string("-") : std::to_string(power)) + Text("-1005920"));
  templateparts::SetLabel(root->Find("bg/myseft/rank/num"), myselft_info ? std::to_string(myselft_info->rank()) : std::string("-"));
  if (SceneObject* picture = root->Find("bg/myseft/pet_pic_bg"))
    winPetParent->RefreshItemIcon(rr.protoid(), picture, WinPetParent::LoadImgType::竖版, false, "icon");
}

void WinPetRank::ScrollCellIndex(const std::array<std::any, 3>& _objs) {
  // Slot 0 holds the boxed entry and slot 1 the cell to draw it in; slot 2 is not read.
  const auto* entry = engine::ParamCast<Pb::PetSingleRankInfo>(&_objs[0]);
  auto* const* row = engine::ParamCast<SceneObject*>(&_objs[1]);
  if (!entry || !row || !*row) return;
  (*row)->SetActive(true);
  InitItemData(*entry, *row);
}

void WinPetRank::InitItemData(const Pb::PetSingleRankInfo& entry, SceneObject* tran) {
  // Cells are reused, so each medal is switched off as well as on. Rank 2 shows rank/2 alone; rank
  // 4 shows no medal but the number 4.
  for (int medal = 1; medal <= 3; ++medal)
    templateparts::Show(tran->Find("rank/" + std::to_string(medal)), entry.rank() == medal);
  SceneObject* num = tran->Find("rank/num");
  templateparts::Show(num, entry.rank() > 3);
  if (entry.rank() > 3) templateparts::SetLabel(num, std::to_string(entry.rank()));
  if (SceneObject* head = tran->FindChild("head_icon")) {
    // A reused cell already has its icon component, so one is added only on first use.
    auto* icon = head->GetComponent<PlayerIcon>();
    if (!icon) icon = head->AddComponent<PlayerIcon>();
    icon->SetPlayer(Decorate(entry.user(), 1), Decorate(entry.user(), 5), entry.user().lv(), 0);
  }
  // The name is the player's own text: no markup of theirs reaches the label.
  templateparts::SetLabel(tran->FindChild("name"), engine::RichText::Escape(ExtendPB::ToText(entry.user().username())));
  templateparts::SetLabel(tran->FindChild("cnl"), Text("-200213") + std::to_string(entry.power()));
  // Marks each row of the player, even rows of pets other than the one in the bottom line.
  templateparts::Show(tran->FindChild("choose"), Model::User::Me && entry.user().roleid() == Model::User::Me->ID);
}

// --- The kind chooser ---

void WinPetRankChoose::OnInit(std::any param) {
  if (const auto* i = engine::ParamCast<WinPetParent::SaveBattlePetInfo*>(&param)) info = *i;
}

bool WinPetRankChoose::IsHaveByPetBag(int32_t protoId) {
  if (!Model::User::Me) return false;
  // Walks the whole bag until a pet of this kind turns up, once for each cell drawn; null entries
  // are skipped.
  for (const auto& [id, p] : Model::User::Me->PetBagDic())
    if (p && p->ProtoId == protoId) return true;
  return false;
}

void WinPetRankChoose::Awake() {
  MainWin::Awake();
  // Handles the answer to the request that Pick sends when there is no hub.
  Receive(NDCRank::kPetKindView, &WinPetRankChoose::RevRankGetPetRankResponse);
}

void WinPetRankChoose::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  // Whether a hub exists decides both who handles a pick and whether the answer is handled here.
  winPet = engine::Ref<WinPet>(WinPet::Find());
  _NDCRank = engine::Ref<NDCRank>(NetDataControllerManager::Singleton().GetModel<NDCRank>());
  // Paired with RemoveView in OnDestroy under the same game object; keep the two together.
  if (NDCRank* rank = _NDCRank.get()) rank->AddView(NDCRank::kPetKindView, gameObject());
  SceneObject* root = gameObject();
  for (int i = 0; i < 5; ++i) {
    menu_btns[static_cast<size_t>(i)] = engine::Ref<SceneObject>(root->Find("bg/menu/item" + std::to_string(i)));
    AddEventCallBack(menu_btns[static_cast<size_t>(i)].get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinPetRankChoose>(this), [this, i](engine::PointerEventData&) {
                       // Menu items count from 0 and evolution groups from 1, so item0 selects
                       // group 1 and item4 group 5. The index is captured by value because the
                       // loop has ended by the time of a tap.
                       evoType = i + 1;
                       InitData();
                     }));
  }
  list = engine::Ref<SceneObject>(root->Find("bg/bg/scroll/list"));
  item_clone = engine::Ref<SceneObject>(list ? list->FindChild("item") : nullptr);
  templateparts::Show(item_clone.get(), false);
  loopVertical = LoopList(root->Find("bg/bg/scroll"), list.get());
  // Draws the group evoType holds before any tap, and needs the list and winPetParent set above.
  InitData();
  templateparts::OnTap(
      this, root, [this] { Close(); }, UIPointerEventTrigger::UIType::Other);
}

void WinPetRankChoose::OnDestroy() {
  if (NDCRank* rank = _NDCRank.get()) rank->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinPetRankChoose::InitData() {
  VerticalScrollRect* loop = loopVertical.get();
  if (!loop) return;
  const auto* rows = Config::PetData::GetPetDatasByEvoGroup(evoType);
  std::vector<std::any> entries;
  // An unknown group leaves the entries empty, and the fill below still runs with none. Rows are
  // boxed as the shared pointer ScrollCellIndex casts to, so the two types must change together.
  if (rows)
    for (const auto& row : *rows)
      if (row) entries.emplace_back(row);
  loop->InitfillCells(
      std::move(entries), item_clone.get(),
      SG::ScrollCellIndexDelegate(engine::Ref<WinPetRankChoose>(this), &WinPetRankChoose::ScrollCellIndex), false);
}

void WinPetRankChoose::ScrollCellIndex(const std::array<std::any, 3>& _objs) {
  const auto* row = engine::ParamCast<std::shared_ptr<Config::PetData>>(&_objs[0]);
  auto* const* cell = engine::ParamCast<SceneObject*>(&_objs[1]);
  if (!row || !*row || !cell || !*cell) return;
  (*cell)->SetActive(true);
  InitItemData(**row, *cell);
}

void WinPetRankChoose::InitItemData(const Config::PetData& petData, SceneObject* tran) {
  if (SceneObject* frame = tran->Find("bg/frame"))
    winPetParent->RefreshItemIcon(petData.pet_id, frame, WinPetParent::LoadImgType::竖版, false, "pic");
  templateparts::SetLabel(tran->Find("bg/frame/lv"), petData.pet_StoryId);
  templateparts::SetLabel(tran->Find("bg/frame/name"), Localization::GetString(petData.pet_name).value_or(""));
  // The overlay covers kinds the player has no pet of; such kinds can still be picked.
  templateparts::Show(tran->Find("bg/frame/hui"), !IsHaveByPetBag(static_cast<int32_t>(petData.pet_id)));
  // Old handlers go first: a cell reused for a second kind would otherwise pick both kinds on one
  // tap.
  RemoveAllEventCallBack(tran, engine::EventTriggerType::PointerClick);
  // The handler takes a copy of the id, since the petData reference is only sure to be valid
  // during this call.
  const int32_t kind = static_cast<int32_t>(petData.pet_id);
  AddEventCallBack(
      tran, engine::EventTriggerType::PointerClick,
      UIPointerCallback(engine::Ref<WinPetRankChoose>(this), [this, kind](engine::PointerEventData&) { Pick(kind); }));
}

void WinPetRankChoose::Pick(int32_t protoId) {
  // The hub takes over the request and the display; RevRankGetPetRankResponse correspondingly
  // ignores answers while a hub exists.
  if (WinPet* hub = winPet.get()) {
    hub->SeePetRankData(true, protoId);
    return;
  }
  Pb::Rank_GetPetRank request;
  request.set_protoid(protoId);
  if (NDCRank* rank = _NDCRank.get()) rank->SendRankGetPetRank(request);
}

void WinPetRankChoose::RevRankGetPetRankResponse(std::any arg) {
  if (winPet) return;  // the pet window shows the ranking itself
  const auto* result = engine::ParamCast<NDCRank::PetRankResult>(&arg);
  // A failed request opens nothing and leaves the chooser as it is, so another kind can be picked.
  if (!result || result->errcode != 0) return;
  // The null pet is cast so that it is boxed as Model::Pet*, the type WinPetRank::OnInit looks for
  // in slot 0. The ranking then has no particular pet, and its bottom line takes the player's
  // first listed entry.
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_rank, "WinPetRank")
        ->SetParam(std::vector<std::any>{static_cast<Model::Pet*>(nullptr), result->response, info})
        .SetShowCoverBack(true)
        .Open();
}
