/*
 * Shows one place of the arena's opponent list and sends the player's actions on it. The state in
 * posData picks one of three panels: waiting for a refresh, an opponent, or a locked place. Clicks
 * become requests that carry the place's index; the answers come back through the two Rec
 * handlers, which replace posData and call InitShow again. Awake binds the nodes, and Start reads
 * the refresh cost and binds the clicks before the first drawing. enemyInfo points into posData,
 * so the two must change together.
 */
#include "pvp/PlayerInfoGrid.h"

#include <string>

#include "actors/HomeWindow.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "model/Arena.h"
#include "model/User.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/arena/arena.pb.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/ArenaTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using pvpparts::ArenaData;
using pvpparts::Child;
using pvpparts::Decoration;
using pvpparts::Held;
using pvpparts::kNoConstants;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;

// Shortest time in seconds between two accepted taps on the item refresh.
constexpr float kItemTapGap = 1.0f;

// The button names, read leniently: an unknown name is no button.
std::optional<PlayerInfoGrid::Btn_type> ButtonOf(const std::string& name) {
  if (name == "duelBtn") return PlayerInfoGrid::Btn_type::duelBtn;
  if (name == "seckillBtn") return PlayerInfoGrid::Btn_type::seckillBtn;
  if (name == "RefreshBtn") return PlayerInfoGrid::Btn_type::RefreshBtn;
  return std::nullopt;
}

}  // namespace

void PlayerInfoGrid::Awake() {
  WinBase::Awake();
  engine::SceneObject* root = gameObject();
  obj1 = NodeRef(root, "obj1");
  obj2 = NodeRef(root, "obj2");
  obj3 = NodeRef(root, "obj3");
  revenge = NodeRef(obj1.get(), "revenge");
  lvl_limit = NodeRef(obj3.get(), "Text");
  if (engine::SceneObject* head = Child(obj1.get(), "head")) {
    // A PlayerIcon already on the head is reused; a second one is not added.
    auto* icon = head->GetComponent<PlayerIcon>();
    headIcon = engine::Ref<PlayerIcon>(icon ? icon : head->AddComponent<PlayerIcon>());
  }
  PlayerName = NodeRef(obj1.get(), "name");
  PlayerRank = NodeRef(obj1.get(), "rank/Text");
  supValue = NodeRef(obj1.get(), "power/Text");
  midPet = NodeRef(obj1.get(), "pets");
  grid = NodeRef(midPet.get(), "grid");
  duelBtn = NodeRef(obj1.get(), "duelBtn");
  seckillBtn = NodeRef(obj1.get(), "seckillBtn");
  RefreshBtn = NodeRef(obj2.get(), "RefreshBtn");
  ForceRefresh = NodeRef(obj2.get(), "ForceRefresh");
  timeText = NodeRef(obj2.get(), "time");
  // All three panels start hidden, since the state is not known until InitShow runs.
  Show(obj1.get(), false);
  Show(obj2.get(), false);
  Show(obj3.get(), false);
  Show(revenge.get(), false);
  Show(duelBtn.get(), true);
  Show(seckillBtn.get(), false);
}

void PlayerInfoGrid::Start() {
  WinBase::Start();
  if (NDCArena* arena = NDCArena::Instance()) {
    // The object is added as a view for both answers, and a handler is bound to each below.
    arena->AddView(NDCArena::kRecArenaForceRefreshPosEnemy, gameObject());
    arena->AddView(NDCArena::kRecArenaRefreshExistPosEnemy, gameObject());
  }
  Receive(NDCArena::kRecArenaForceRefreshPosEnemy, &PlayerInfoGrid::RecArenaForceRefreshPosEnemy);
  Receive(NDCArena::kRecArenaRefreshExistPosEnemy, &PlayerInfoGrid::RecArenaRefreshExistPosEnemy);
  const engine::Ref<PlayerInfoGrid> self(this);
  // The count of refresh items can change in another window, such as the shop, so a focus change
  // rewrites its text.
  listener_.AddListener<>(WindowManager::kFocusChangedEvent, MessengerListener::Callback<>(self, [this] { WaitWinRefresh(); }));
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  // Without the constants, Start ends before working_ is set and before any click is bound.
  if (!constant) {
    Qz::Logger::LogError(kNoConstants);
    started_ = true;
    return;
  }
  working_ = true;
  // The cost is read from the first row: its second entry is the item id and its third the count
  // needed. A row of 1, 500, 2 means two of item 500. A shorter row leaves both members as they
  // were.
  if (!constant->RefreshExistCost.empty() && constant->RefreshExistCost[0].size() >= 3) {
    refreshItem_ = constant->RefreshExistCost[0][1];
    refreshNeed_ = constant->RefreshExistCost[0][2];
  }
  for (engine::SceneObject* button : {duelBtn.get(), seckillBtn.get(), RefreshBtn.get()}) {
    if (!button) continue;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [this, button](engine::PointerEventData&) {
                                         // The name is read at the moment of the click, and it
                                         // decides the action; renaming one of these nodes in the
                                         // template disables its button.
                                         if (auto type = ButtonOf(button->name())) OnClick(*type);
                                       }),
                     UIType::Other);
  }
  if (ForceRefresh)
    AddEventCallBack(ForceRefresh.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickForceRefresh(); }),
                     UIType::Other);
  // The item's icon lies inside the refresh button and gets a click of its own, which opens the
  // window on how to obtain the item.
  if (engine::SceneObject* icon = Child(ForceRefresh.get(), "item/Image"))
    AddEventCallBack(icon, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OpenGetWay(); }), UIType::Other);
  started_ = true;
  // Data that was set before Start is drawn only now, when the item and count that ShowRefreshitem
  // prints have been read.
  if (posData) InitShow();
}

void PlayerInfoGrid::OnDestroy() {
  listener_.RemoveAllListener();
  WinBase::OnDestroy();
}

void PlayerInfoGrid::InitShow() {
  if (!posData) return;
  using State = Model::ArenaUserPosData::Arena_state;
  auto* background = gameObject()->GetComponent<engine::Image>();
  switch (posData->state) {
    case State::Refresh_ing:
      if (background) background->SetEnabled(true);
      Show(obj1.get(), false);
      Show(obj2.get(), true);
      Show(obj3.get(), false);
      break;
    case State::Refresh_finish:
      if (background) background->SetEnabled(true);
      Show(obj1.get(), true);
      Show(obj2.get(), false);
      Show(obj3.get(), false);
      // A plain pointer into posData, valid only as long as that object lives.
      enemyInfo = posData->enemyInfo.get();
      if (enemyInfo) ShowPlayerInfo();
      break;
    case State::no_Unlock: {
      Show(obj1.get(), false);
      Show(obj2.get(), false);
      Show(obj3.get(), true);
      // Places are counted from zero here and from one in the table, so index 3 reads row 4. The
      // row names the trainer level that unlocks the place; if either row is missing, the label
      // shows only "解锁".
      const auto place = Config::ArenaPlace::GetArenaPlace(posData->index + 1);
      const auto level = place ? Config::TrainerLevel::GetTrainerLevel(place->Trainer_limit) : nullptr;
      SetLabel(lvl_limit.get(), Qz::Format("{0}解锁", level ? pvpparts::TextOf(level->full_name) : std::string()));
      break;
    }
  }
}

void PlayerInfoGrid::ShowPlayerInfo() {
  const Model::ArenaPosEnemyInfo* info = enemyInfo;
  if (!info) return;
  if (PlayerIcon* icon = headIcon.get())
    icon->SetPlayer(Decoration(info->decorate, PlayerIcon::kBorderDecorate),
                    Decoration(info->decorate, PlayerIcon::kIconDecorate), info->lv, 0);
  SetLabel(PlayerName.get(), pvpparts::PlainName(info->name));
  // A negative rank stands for one outside the list and shows "2000+"; others are counted from
  // zero, so 0 shows "1".
  SetLabel(PlayerRank.get(), info->rank < 0 ? std::string("2000+") : std::to_string(int64_t{info->rank} + 1));
  SetLabel(supValue.get(), std::to_string(info->power));
  if (engine::SceneObject* row = midPet.get()) {
    // Runs from the last child to the first because DestroyImmediate takes a child out at once,
    // which would shift the indices still to come. The template stays, as the new cells are copied
    // from it.
    for (int i = static_cast<int>(row->childCount()) - 1; i >= 0; --i) {
      engine::SceneObject* child = row->GetChild(i);
      if (child != grid.get()) engine::DestroyImmediate(child);
    }
    for (const auto& pet : info->pets) {
      // An id of 0 marks an empty place in the message and gets no cell here; PadPets fills the
      // row up.
      if (pet.id() == 0) continue;
      engine::SceneObject* cell = Clone(grid.get(), false, true);
      if (!cell) break;
      const auto data = Config::PetData::GetPetData(pet.id());
      // A pet without a table row loses only its quality frame; its picture is still requested by
      // id.
      if (!data) {
        Qz::Logger::LogError("没有这个宠物：" + std::to_string(pet.id()));
      } else if (engine::SceneObject* quality = cell->Find("quality")) {
        ChangeSpriteSync("prop_quality", Qz::Format("p_{0}", data->pet_quality), quality->GetComponent<engine::Image>());
      }
      if (engine::SceneObject* item = cell->Find("Item")) {
        // The item shows once its picture has arrived; a missing picture is
        // logged and leaves the item as it was.
        const std::string asset = pet.isheterochrome() ? Qz::Format("{0}_b", pet.id()) : std::to_string(pet.id());
        // A new drawing may destroy the cell while its picture is loading, so the callback holds a
        // reference it can test rather than a bare pointer.
        const engine::Ref<engine::SceneObject> target(item);
        auto arrived = [target, asset](std::shared_ptr<engine::Asset> loaded) {
          engine::SceneObject* shown = target.get();
          if (!shown) return;
          // The cast gives null both for a failed load and for an asset that is not a sprite, so
          // one check covers the two.
          auto sprite = std::dynamic_pointer_cast<engine::Sprite>(loaded);
          if (!sprite) {
            Qz::Logger::LogError(Qz::Format("创建图片模板出错,{0}不存在Name:{1}", "prop_icon", asset));
            return;
          }
          if (auto* image = shown->GetComponent<engine::Image>()) image->SetSprite(sprite);
          shown->SetActive(true);
        };
        StartRoutine(BundleLoader::LoadAssetAsync("prop_icon", asset, arrived, engine::AssetKind::Sprite));
      }
    }
    StartRoutine(PadPets());
  }
  ShowRefreshitem();
}

// Fills the pet row with empty cells a moment after the pets were added. The child count includes
// the template, so a full row has kPetCells + 1 children. If two drawings start this routine
// twice, the second finds the row full and ends.
engine::Routine PlayerInfoGrid::PadPets() {
  static const engine::WaitForSeconds wait{0.1f};
  co_await wait;
  // Looked up after the wait, since the row may have been destroyed meanwhile.
  engine::SceneObject* row = midPet.get();
  if (!row || row->childCount() > kPetCells) co_return;
  while (row->childCount() < kPetCells + 1) {
    engine::SceneObject* cell = Clone(grid.get(), false, true);
    if (!cell) break;
    // An empty cell keeps its frame but not its item picture.
    Show(cell->Find("Item"), false);
    cell->SetName("empty");
  }
}

int PlayerInfoGrid::ShownPetCells() const {
  engine::SceneObject* row = midPet.get();
  if (!row) return 0;
  int shown = 0;
  // Adds one for each active child other than the template, so active empty cells from PadPets
  // count as well.
  for (int i = 0; i < row->childCount(); ++i) shown += row->GetChild(i) != grid.get() && row->GetChild(i)->activeSelf();
  return shown;
}

void PlayerInfoGrid::ShowRefreshitem() {
  if (engine::SceneObject* icon = Child(ForceRefresh.get(), "item/Image"))
    if (refreshItem_ != 0) ChangeSpriteSync("prop_icon", std::to_string(refreshItem_), icon->GetComponent<engine::Image>());
  SetLabel(Child(ForceRefresh.get(), "item/Text"), RefreshCountText());
}

void PlayerInfoGrid::WaitWinRefresh() { SetLabel(Child(ForceRefresh.get(), "item/Text"), RefreshCountText()); }

// The held count turns red only at zero. With 3 held and 1 needed, the text is a plain 3, a slash
// and a blue 1.
std::string PlayerInfoGrid::RefreshCountText() const {
  const int32_t held = Held(refreshItem_);
  return held == 0 ? Qz::Format("<color=#ff0000>{0}</color>/<color=#0263bd>{1}</color>", held, refreshNeed_)
                   : Qz::Format("{0}/<color=#0263bd>{1}</color>", held, refreshNeed_);
}

// Nothing changes on screen here: each button only sends its request.
void PlayerInfoGrid::OnClick(Btn_type type) {
  if (!working_ || !posData) return;
  NDCArena* arena = NDCArena::Instance();
  if (!arena) return;
  switch (type) {
    case Btn_type::duelBtn: {
      HomeWindow::ControlHomeActive(false);
      Pb::Arena_AttackPosEnemy msg;
      msg.set_index(posData->index);
      msg.set_enemyid(posData->enemyId);
      arena->SendArenaAttackPosEnemy(msg);
      return;
    }
    case Btn_type::seckillBtn: {
      Pb::Arena_SpikeEnemy msg;
      msg.set_index(posData->index);
      msg.set_enemyid(posData->enemyId);
      arena->SendArenaSpikeEnemy(msg);
      return;
    }
    case Btn_type::RefreshBtn: {
      const auto constant = Config::ArenaConstant::GetArenaConstant();
      if (!constant) return;
      // Too few diamonds lead to the recharge prompt instead of a request. At a price of 50, 49
      // diamonds bring the prompt and 50 send the request. Nothing is deducted here.
      if (Model::User::Me && Model::User::Me->Diamond < constant->Arena_Price) {
        if (WindowManager* windows = pvpparts::Windows()) windows->DiamondShortageJumpRecharge();
        return;
      }
      Pb::Arena_ForceRefreshPosEnemy msg;
      msg.set_index(posData->index);
      arena->SendArenaForceRefreshPosEnemy(msg);
      return;
    }
  }
}

void PlayerInfoGrid::OnClickForceRefresh() {
  if (!working_ || !posData) return;
  const float now = engine::Time::time();
  // A negative Intervaltime means no tap has been accepted yet. Ignored taps do not move the time:
  // after one at 10.0, a tap at 10.6 is dropped and one at 11.0 counts.
  if (Intervaltime >= 0 && now - Intervaltime < kItemTapGap) return;
  Intervaltime = now;
  const int32_t held = Held(refreshItem_);
  if (held >= refreshNeed_) {
    Pb::Arena_RefreshExistPosEnemy msg;
    msg.set_index(posData->index);
    if (NDCArena* arena = NDCArena::Instance()) arena->SendArenaRefreshExistPosEnemy(msg);
    return;
  }
  if (held > 0) return;
  WindowManager* windows = pvpparts::Windows();
  // If the text has no translation, its key is shown in its place.
  MessageBox* box = windows ? windows->ShowMessageBox(std::string(), Localization::GetString("-400783").value_or("-400783"),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  // The id is copied, so OK opens the shop for the item the question was about.
  const int32_t item = refreshItem_;
  const engine::Ref<PlayerInfoGrid> self(this);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this, item] { OpenShop(item); }));
}

void PlayerInfoGrid::OpenGetWay() {
  WindowManager* windows = pvpparts::Windows();
  if (!windows) return;
  // The window takes a list of item ids, here with a single entry.
  windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetShowCoverBack(true)
      .SetParam(std::any(std::vector<int32_t>{refreshItem_}))
      .Open();
}

void PlayerInfoGrid::OpenShop(int32_t itemId) {
  // An id without an item row is logged and the shop stays closed.
  if (!Config::PropData::GetItem(itemId)) {
    Qz::Logger::LogError(Qz::Format("game_prop.json中找不到id：{0}", itemId));
    return;
  }
  WindowManager* windows = pvpparts::Windows();
  if (!windows) return;
  // Both values are wrapped explicitly as int32_t, because std::any gives a value back only under
  // its exact type.
  std::vector<std::any> param{std::any(int32_t{202}), std::any(itemId)};
  windows->CreateWindow(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter")
      ->SetShowCoverBack(true)
      .SetParam(std::any(std::move(param)))
      .Open();
}

void PlayerInfoGrid::RecArenaForceRefreshPosEnemy(std::shared_ptr<const Pb::Arena_ForceRefreshPosEnemy_Response> answer) {
  // The answer names the place it belongs to, and a grid showing another place ignores it.
  if (!answer || !posData || answer->posdata().index() != posData->index) return;
  posData = std::make_shared<Model::ArenaUserPosData>(answer->posdata());
  // Replacing posData may have freed the old opponent, so the pointer is renewed before anything
  // reads it.
  enemyInfo = posData->enemyInfo.get();
  InitShow();
}

void PlayerInfoGrid::RecArenaRefreshExistPosEnemy(std::shared_ptr<const Pb::Arena_RefreshExistPosEnemy_Response> answer) {
  if (!answer || !posData) return;
  if (answer->posdata().index() != posData->index) {
    // An answer for another place still matters here: the refresh items are shared by all places,
    // so the count shown may be out of date.
    ShowRefreshitem();
    return;
  }
  // The same replacement as after a forced refresh; InitShow then redraws the panel, including the
  // item count when an opponent is shown.
  posData = std::make_shared<Model::ArenaUserPosData>(answer->posdata());
  enemyInfo = posData->enemyInfo.get();
  InitShow();
}
