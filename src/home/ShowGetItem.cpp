/*
 * Fills a got-item icon, waits for its pictures, then flies it into the bag button and records the
 * gain in chat. Init starts two sprite loads whose callbacks each set one flag; the count label is
 * written once both are set, through the Wait routine if they are still pending. Update counts the
 * display time, and both its timeout and a tap lead to MoveEffect. That method needs both flags
 * and both sprites, and _flown lets it go ahead once; AddSystemMessage then writes the line.
 */
#include "home/ShowGetItem.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "home/WinHome.h"
#include "items/RewardCells.h"
#include "model/Chat.h"
#include "qz/Format.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "world/DropOutProp.h"

namespace {

// More icons than this waiting under the anchor shorten each wait.
constexpr int kCrowded = 3;

engine::Image* GotItemImage(engine::SceneObject* root, const char* name) {
  engine::SceneObject* child = root ? root->FindChild(name) : nullptr;
  return child ? child->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void ShowGetItem::Register() { engine::ComponentRegistry::Register<ShowGetItem>(kClassName); }

void ShowGetItem::Init(const RewardTipEntry& tipData, int32_t battleType) {
  TipData = tipData;
  BattleType = battleType;
  engine::SceneObject* root = gameObject();
  _iconImage = engine::Ref<engine::Image>(GotItemImage(root, "Icon"));
  _borderImage = engine::Ref<engine::Image>(GotItemImage(root, "Border"));
  _numText = engine::Ref<engine::SceneObject>(root->FindChild("Num"));
  _destoryTime = tipData.time;
  const auto row = Config::PropData::GetItem(static_cast<int32_t>(tipData.id));
  // A load can end after the icon is destroyed, so the callbacks test this ref before they touch a
  // flag. They ignore their bool, so a set flag alone does not prove a picture; PicturesIn looks
  // at the sprites.
  const engine::Ref<ShowGetItem> self(this);
  if (row) {
    ItemCell::LoadSprite(this, ItemCell::kIconBundle, row->prop_icon, _iconImage.get(), row->prop_name(),
                         [self](bool) {
                           if (self) self->_isCanMove_1 = true;
                         });
    ItemCell::LoadSprite(this, ItemCell::kFrameBundle,
                         Config::StoreShopData::GetQualityBorderNameInAssetBundle(row->prop_quality),
                         _borderImage.get(), row->prop_name(), [self](bool) {
                           if (self) self->_isCanMove_2 = true;
                         });
  }
  if (_isCanMove_1 && _isCanMove_2) {
    templateparts::SetLabel(_numText.get(), Qz::Format("{0}", tipData.num));
  } else {
    // A second Init stops the earlier wait first, or the old routine could later write its own
    // count over the new one.
    if (!_countRoutine.empty()) StopRoutine(_countRoutine);
    _countRoutine = StartRoutine(Wait(tipData.num));
  }
  if (auto* button = root->GetComponent<engine::Button>()) button->onClick.AddListener(this, &ShowGetItem::MoveEffect);
}

engine::Routine ShowGetItem::Wait(int64_t num) {
  static const engine::WaitForSeconds tick{0.1f};
  while (!(_isCanMove_1 && _isCanMove_2)) co_await tick;
  templateparts::SetLabel(_numText.get(), Qz::Format("{0}", num));
  _countRoutine = {};
}

bool ShowGetItem::PicturesIn() const {
  const engine::Image* icon = _iconImage.get();
  const engine::Image* border = _borderImage.get();
  return icon && icon->sprite() && border && border->sprite();
}

void ShowGetItem::Update() {
  const engine::Image* icon = _iconImage.get();
  const bool iconIn = icon && icon->sprite();
  if (_isCanMove_1 && _isCanMove_2 && iconIn) {
    _nextTime += engine::Time::deltaTime();
    // The remainder is dropped: a frame that brings _nextTime to 2.5 counts as one step, not two.
    while (_nextTime >= 1) {
      _nextTime = 0;
      _autoExecuteTime += 1;
    }
    engine::SceneObject* anchor = gameObject()->parent();
    const bool crowded = anchor && anchor->childCount() > kCrowded;
    if (_autoExecuteTime == (crowded ? 2.f : 3.f)) {
      // Reset before the call, so when MoveEffect refuses because the border is not in yet, the
      // wait starts again from 0.
      _autoExecuteTime = 0;
      MoveEffect();
    }
  }
  // A visible icon sprite counts for both loads, even if a callback has not come; PicturesIn still
  // checks the border before the flight.
  if (iconIn) _isCanMove_1 = _isCanMove_2 = true;
}

void ShowGetItem::MoveEffect() {
  // Guard: the frame step sets the flags again while the display flies, so a
  // flight longer than the wait would fly it twice and write a second line.
  if (_flown || !(_isCanMove_1 && _isCanMove_2) || !PicturesIn()) return;
  _isCanMove_1 = _isCanMove_2 = false;
  _flown = true;
  WindowManager* manager = WindowManager::Instance().get();
  auto* home = manager ? dynamic_cast<WinHome*>(manager->GetWindow("WinHome")) : nullptr;
  engine::SceneObject* root = gameObject();
  if (!home) {
    engine::Destroy(root);
    return;
  }
  // Leaving the anchor lowers its childCount for the icons still waiting there, and _backpackPos
  // now applies relative to the HUD.
  root->SetParent(home->gameObject(), true);
  const float t = _destoryTime;
  // With a time of 0 the move takes 0.5 s and the turn 0.25 s, so the spin ends halfway; a time of
  // 2 makes both last 2 s.
  const float move = t != 0 ? t : 0.5f;
  const float turn = t != 0 ? t : 0.25f;
  auto sequence = engine::DOTween::Sequence()
                      .Append(engine::DOLocalMove(root, _backpackPos, move))
                      .Join(engine::DOLocalRotate(root, {0, 0, 180}, turn, engine::RotateMode::FastBeyond360))
                      .Join(engine::DOScale(root, 0.f, move));
  if (engine::SceneObject* bag = home->GetBackpackButton()) {
    sequence.Append(engine::DOShakeScale(bag, 0.3f, 1, 10, 90, true))
        .Append(engine::DOScale(bag, 1.f, 0.01f));
  }
  // Delayed by the length of the move, so the icon goes as it arrives.
  engine::Destroy(root, move);
  AddSystemMessage();
}

void ShowGetItem::AddSystemMessage() {
  const bool experience = DropOutProp::IsExperience(TipData.id);
  if (experience && TipData.num < 1) return;
  const std::string extra = DropOutProp::ExperienceNote(TipData.id, BattleType);
  // The count stands directly before the localized text; a missing text leaves the bare number.
  const std::string text = Qz::Format(
      "{0}{1}", TipData.num, Localization::GetString(experience ? "-1005539" : "-1005540").value_or(""));
  const std::vector<Model::Chat::CreateChatAttachSaveData> attachments = {
      Model::Chat::CreateChatAttachSaveData(static_cast<int32_t>(TipData.id), text, TipData.name)};
  Model::Chat::CreateChat(static_cast<int32_t>(Model::Chat::ChatType::SYSTEM),
                          static_cast<int32_t>(Model::Chat::Chat_Notice_id::Battle_Settlement_Win), &attachments, true,
                          extra);
}
