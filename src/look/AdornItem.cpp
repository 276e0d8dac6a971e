/*
 * Keeps one adornment cell in step with three sources: the player's owned records, the worn id of
 * its kind, and the window's chosen cell of that kind. SetParm must come before Start, because
 * Start skips the icon and the choice when the row is missing. UpdateState works out the ownership
 * and hands over to UpdateEquipState for the wear label, so the label depends on DecorateOwnState
 * being set first. A click changes the choice at once, while a change of the worn adornment waits
 * for the server's notice.
 */
#include "look/AdornItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "look/FashionCell.h"
#include "look/LookParts.h"
#include "look/WinChangeAdorn.h"
#include "model/DecorateData.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/shop/NDCShop.h"
#include "qz/Tools.h"
#include "tables/AppearanceTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

Model::DecorateData* Decorates() { return Model::User::Me ? Model::User::Me->m_DecorateData.get() : nullptr; }

}  // namespace

void AdornItem::Register() { engine::ComponentRegistry::Register<AdornItem>(kClassName); }

AdornItem::AdornItem() { Receive(NDCShop::kOnRecChangeDecorate, &AdornItem::OnRecChangeDecorate); }
AdornItem::AdornItem(const AdornItem& other) : WinBase(other) {}

int32_t AdornItem::Kind() const { return _row ? _row->Type : 0; }
int32_t AdornItem::DecorateId() const { return _row ? _row->Decorate_id : 0; }
bool AdornItem::CountingDown() const { return TimeLoop.IsRunning(); }

void AdornItem::SetParm(std::shared_ptr<Config::DecorateItem> row, WinChangeAdorn* host) {
  _row = std::move(row);
  _host = engine::Ref<WinChangeAdorn>(host);
  const engine::Ref<AdornItem> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickThis(); }), UIType::Other);
}

// Tells "no entry for this kind" (false) from "entry with nothing worn" (true, worn 0). Start
// relies on the difference: only an entry of 0 lets the default cell choose itself. On false, worn
// is left untouched.
bool AdornItem::WornOfKind(int32_t& worn) const {
  const Model::DecorateData* data = Decorates();
  const int32_t* found = data ? data->equipDecorates.Find(Kind()) : nullptr;
  if (!found) return false;
  worn = *found;
  return true;
}

// The window holds the choice, so this turns true only after SetChosenOf has run. The callers
// therefore register the cell before they redraw its label.
bool AdornItem::IsChosen() const {
  const WinChangeAdorn* host = _host.get();
  return host && host->ChosenOf(Kind()) == this;
}

void AdornItem::SetChosen(bool chosen) { Show(Choosed.get(), chosen); }

void AdornItem::Start() {
  WinBase::Start();
  mNDCShop = engine::Ref<NDCShop>(NetDataControllerManager::Singleton().GetModel<NDCShop>());
  engine::SceneObject* root = gameObject();
  Icon = NodeRef(root, "Image");
  Choosed = NodeRef(root, "True");
  OwnStateText = NodeRef(root, "OwnState");
  Wear = NodeRef(root, "Wear");
  // The view is registered under the root node, and OnDestroy removes it with the same node.
  if (NDCShop* shop = mNDCShop.get()) shop->AddView(NDCShop::kOnRecChangeDecorate, root);
  // A second, empty listener: a tap on the cell sounds as a common button.
  const engine::Ref<AdornItem> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [](engine::PointerEventData&) {}), UIType::CommonButton);
  if (!_row) return;
  if (engine::SceneObject* icon = Icon.get()) {
    if (_row->Type == 1) icon->SetLocalScale({1.08f, 1.08f, 1});
    if (_row->Type == 5) icon->SetLocalScale({1.32f, 1.36f, 1});
    if (auto* image = icon->GetComponent<engine::Image>(); image && !_row->prop_icon.empty())
      ChangeSpriteAsync("prop_icon", _row->prop_icon, image);
  }
  WinChangeAdorn* host = _host.get();
  int32_t worn = 0;
  // Without an entry for the kind no cell is chosen here; the cell shows only its ownership.
  if (!WornOfKind(worn)) return UpdateState();
  if (worn == _row->Decorate_id) {
    // The earlier choice loses its mark before SetChosenOf replaces it, since afterwards the
    // window no longer knows that cell.
    if (AdornItem* other = host ? host->ChosenOf(Kind()) : nullptr; other && other != this) other->SetChosen(false);
    if (host) host->SetChosenOf(Kind(), this);
    SetChosen(true);
    if (host) host->UpdateAdornPage(this);
    UpdateState();
  } else if (worn == 0 && host && host->DefaultOf(Kind()) == this) {
    // Registered before UpdateState, so that IsChosen already holds when the label is worked out
    // and an unowned default can show "-300146".
    host->SetChosenOf(Kind(), this);
    UpdateState();
    SetChosen(true);
    host->UpdateAdornPage(this);
  } else {
    SetChosen(false);
    UpdateState();
  }
}

void AdornItem::OnClickThis() {
  if (!_row) return;
  WinChangeAdorn* host = _host.get();
  AdornItem* chosen = host ? host->ChosenOf(Kind()) : nullptr;
  // A second tap on the chosen cell ends here, so it sends no further wear request.
  if (chosen == this) return;
  if (host) host->SetChosenOf(Kind(), this);
  SetChosen(true);
  if (chosen) {
    chosen->SetChosen(false);
    // The window already names the new cell, so the old one fails IsChosen here and drops its
    // "-300146" label if it is not owned.
    chosen->UpdateState();
  }
  int32_t worn = 0;
  const bool hasKind = WornOfKind(worn);
  // An owned adornment that is not worn goes to the server, and its label waits for the notice. An
  // unowned or already worn one sends nothing and redraws at once.
  if (DecorateOwnState != FashionOwnState::Non && (!hasKind || worn != _row->Decorate_id)) {
    if (NDCShop* shop = mNDCShop.get()) {
      Pb::Decorate_Equip request;
      request.set_type(_row->Type);
      request.set_id(_row->Decorate_id);
      shop->OnDecorate_Equip(request);
    }
  } else {
    UpdateState();
  }
  if (host) host->UpdateAdornPage(this);
}

void AdornItem::UpdateState() {
  if (!_row) return;
  const Model::DecorateData* data = Decorates();
  const Model::Decorate* owned = data ? data->decorates.Find(_row->Decorate_id) : nullptr;
  if (owned && owned->isTimeLimit) {
    // With an expiry of 1000, a server time of 999.5 still counts as owned, while 1000 exactly
    // does not.
    if (Qz::Tools::ServerTime() < static_cast<double>(owned->expiredTime)) {
      DecorateOwnState = FashionOwnState::TimeLimit;
      UpdateEquipState();
      StartCountDown(owned->expiredTime);
    } else {
      // A count-down still running ends by itself on its next frame and
      // empties the text then.
      DecorateOwnState = FashionOwnState::Non;
      UpdateEquipState();
    }
  } else if (owned) {
    // A count-down of an earlier time-limited record would overwrite the
    // permanent text and, at its end, take the adornment away.
    StopCountDown();
    SetLabel(OwnStateText.get(), TextOfId("-300143"));
    DecorateOwnState = FashionOwnState::Forever;
    UpdateEquipState();
  } else {
    DecorateOwnState = FashionOwnState::Non;
    UpdateEquipState();
  }
}

// Sets the label in two passes: first "-300140" or empty from the ownership alone, then an
// override from the worn id. If the kind has no entry, the first result stays, even for a chosen
// cell. The worn test comes before the chosen one, so a worn adornment reads "-300141" whatever
// its ownership state.
void AdornItem::UpdateEquipState() {
  SetLabel(Wear.get(), DecorateOwnState != FashionOwnState::Non ? TextOfId("-300140") : std::string());
  int32_t worn = 0;
  if (!WornOfKind(worn)) return;
  if (worn == DecorateId())
    SetLabel(Wear.get(), TextOfId("-300141"));
  else if (IsChosen() && DecorateOwnState == FashionOwnState::Non)
    SetLabel(Wear.get(), TextOfId("-300146"));
}

void AdornItem::OnTimeOut() {
  // The state must change before UpdateEquipState reads it, or the label would still say owned.
  DecorateOwnState = FashionOwnState::Non;
  SetLabel(OwnStateText.get(), "");
  UpdateEquipState();
}

void AdornItem::OnRecChangeDecorate(const Pb::Decorate_EquipChanged_Notify& notice) {
  // Cells redraw whichever id the notice names, because the cell that was worn before has to lose
  // its label too.
  UpdateState();
  WinChangeAdorn* host = _host.get();
  if (host && host->CurrentAdornItem() && host->CurrentAdornItem()->DecorateId() == notice.id()) host->UpdatePanelState();
}

void AdornItem::StartCountDown(int64_t expiredTime) {
  StopCountDown();
  // The cell and expiry are parameters, not captures: a coroutine copies its parameters into its
  // frame, while captures would die with this local lambda once the function returns. The
  // reference is tested again after each yield, so a destroyed cell ends the loop.
  auto loop = [](engine::Ref<AdornItem> cell, int64_t expiry) -> engine::Routine {
    while (cell) {
      const double remaining = static_cast<double>(expiry) - Qz::Tools::ServerTime();
      if (remaining <= 0) {
        cell->OnTimeOut();
        break;
      }
      std::string text;
      // In the last second CountDownText returns false and the label keeps its text until
      // OnTimeOut empties it.
      if (Fashion::CountDownText(remaining, text)) SetLabel(cell->OwnStateText.get(), std::move(text));
      co_await engine::Yield;
    }
  };
  TimeLoop = WindowManager::StartOnMain(loop(engine::Ref<AdornItem>(this), expiredTime));
}

void AdornItem::StopCountDown() {
  TimeLoop.Stop();
  TimeLoop = {};
}

void AdornItem::OnDestroy() {
  StopCountDown();
  if (NDCShop* shop = mNDCShop.get()) shop->RemoveView(gameObject());
}
