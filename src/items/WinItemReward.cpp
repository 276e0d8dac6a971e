/*
 * Builds a row of tappable cells from id and count pairs, leaving what differs between the two
 * windows to virtual hooks. OnInit only stores the parameter; Start finds the template nodes and
 * calls Init, which clones a cell per known item and passes it to RecordItem, then ends with
 * RecordDone. A cell carries its item id in its object name, and OnDetail parses it back from
 * there on a tap. Sprite loads and the delayed close finish later, so they hold engine::Ref
 * handles and check them before touching anything.
 */
#include "items/WinItemReward.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/Chat.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Seconds for one full pulse; HintAlpha's literal 2.0 is half of this, so the two must change
// together.
constexpr double kHintCycle = 4.0;
// The two experience items take the experience unit.
constexpr int32_t kPlayerExpItem = 100;
constexpr int32_t kPetExpItem = 101;

// An id without a localized string is shown as the id itself.
std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }

// A load that finds no sprite leaves its image without one, rather than
// with whatever the cell's template carried; `then` runs either way.
std::function<void(bool)> EmptyWhenMissing(engine::Image* image, std::function<void()> then = {}) {
  // The load may end after the image is gone, so the callback holds a Ref; `then` does not depend
  // on the image still being there.
  return [target = engine::Ref<engine::Image>(image), then = std::move(then)](bool found) {
    if (engine::Image* live = target.get(); live && !found) live->SetSprite(nullptr);
    if (then) then();
  };
}

}  // namespace

// --- ItemRewardWindow ---

void ItemRewardWindow::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A shared list is only kept here and copied in Start, while a plain list is copied at once. A
  // parameter of another type changes neither.
  if (const auto* shared = engine::ParamCast<SharedItems>(&param))
    shared_ = *shared;
  else if (const auto* list = engine::ParamCast<ItemList>(&param))
    items = *list;
}

void ItemRewardWindow::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  bg = root->Find("bgBtn");
  DescribeTip = root->Find("Text");
  midArr = root->Find(ListPath());
  grid = midArr ? midArr->Find("grid") : nullptr;
  FindMore();
  if (shared_) items = *shared_;
  Init();
  const engine::Ref<ItemRewardWindow> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData& e) { Close(e); }), UIType::CommonButton);
}

void ItemRewardWindow::Init() {
  // An empty list returns before built_ is set, so a later call with items can still build; after
  // that a second call adds no duplicate cells or chat lines.
  if (built_ || items.empty()) return;
  built_ = true;
  SceneObject* cellTemplate = grid.get();
  if (!cellTemplate) {
    Qz::Logger::LogError("ItemRewardWindow: 模板缺少 grid");
    return;
  }
  const engine::Ref<ItemRewardWindow> self(this);
  // Stays false when each entry was skipped, so RecordDone is not called for a list without a
  // known item.
  bool recorded = false;
  for (const auto& [id, count] : items) {
    const auto row = Config::PropData::GetItem(id);
    // Guard: an opener that did not filter its items (the map's treasure
    // chest) may name an item the table lacks; its cell would read a row
    // that is not there, so the entry is left out, logged.
    if (!row) {
      Qz::Logger::LogErrorFormat("ItemRewardWindow: 道具 {0} 不存在", id);
      continue;
    }
    SceneObject* cell = WinBase::Clone(cellTemplate, false, true);
    // OnDetail reads the id from this name's leading digits, so a CellName override has to begin
    // with the decimal item id.
    cell->SetName(CellName(id, row.get()));
    ShowImage(cell, *row);
    templateparts::SetLabel(cell->Find("num"), std::to_string(count));
    cell->SetActive(true);
    const engine::Ref<SceneObject> cellRef(cell);
    AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, cellRef](engine::PointerEventData&) { OnDetail(cellRef.get()); }),
                     UIType::Other);
    cells_.emplace_back(cell);
    RecordItem(id, count, *row);
    recorded = true;
  }
  if (recorded) RecordDone();
}

void ItemRewardWindow::ShowImage(SceneObject* tran, Config::PropData& item) {
  const std::string name = item.prop_name();
  auto* icon = tran->Find("Item") ? tran->Find("Item")->GetComponent<engine::Image>() : nullptr;
  ItemCell::LoadSprite(this, ItemCell::kIconBundle, item.prop_icon, icon, name, EmptyWhenMissing(icon));
  SceneObject* frame = tran->Find("Quality");
  auto* frameImage = frame ? frame->GetComponent<engine::Image>() : nullptr;
  const engine::Ref<SceneObject> frameRef(frame);
  // The frame is shown once its load has come back, with or without a sprite.
  ItemCell::LoadSprite(this, ItemCell::kFrameBundle, ItemCell::FrameName(item.prop_quality), frameImage, name,
                       EmptyWhenMissing(frameImage, [frameRef] {
                         if (SceneObject* node = frameRef.get()) node->SetActive(true);
                       }));
}

void ItemRewardWindow::OnDetail(SceneObject* cell) {
  if (!cell) return;
  char* end = nullptr;
  // A name such as "100" yields 100; one without a leading number leaves end at the start, which
  // tells it apart from a real id of 0.
  const long id = std::strtol(cell->name().c_str(), &end, 10);
  if (end == cell->name().c_str()) return;
  if (DetailNeedsRow() && !Config::PropData::GetItem(static_cast<int32_t>(id))) return;
  // Always the ways-to-get window, whatever the kind: this list has no
  // equipment detail.
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetParam(std::any(std::vector<int32_t>{static_cast<int32_t>(id)}))
        .SetShowCoverBack(true)
        .Open();
}

void ItemRewardWindow::Close(engine::PointerEventData&) {
  // Listeners run first, before the window is asked to close.
  OnConfirmDelegate.Invoke();
  Close();
}

float ItemRewardWindow::HintAlpha(double t) {
  // At t = 1 the phase is 1 and the alpha 0.5; at t = 3 it is (4 - 3) / 2 = 0.5 again; t = 5 wraps
  // to phase 1. A negative t would give a negative alpha, as fmod keeps the sign.
  const double phase = std::fmod(t, kHintCycle);
  return static_cast<float>(phase < 2.0 ? phase / 2.0 : (kHintCycle - phase) / 2.0);
}

void ItemRewardWindow::Update() {
  MainWin::Update();
  SceneObject* tip = DescribeTip.get();
  auto* label = tip ? tip->GetComponent<engine::Text>() : nullptr;
  if (!label) return;
  // The colour is read back so that only its alpha changes and the label keeps its tint. The wave
  // follows game time, so it does not start from 0 when the window opens.
  engine::Color colour = label->color();
  colour.a = HintAlpha(engine::Time::time());
  label->SetColor(colour);
}

// --- WinItemReward ---

void WinItemReward::FindMore() {
  Exp = gameObject()->Find("Exp");
  MidContent = gameObject()->Find("bg");
}

void WinItemReward::RecordItem(int32_t id, int64_t count, Config::PropData& row) {
  // 50 of item 100 is written as "50" plus the experience unit; 50 of item 102 takes the item
  // unit.
  const char* unit = (id == kPlayerExpItem || id == kPetExpItem) ? kExpUnit : kItemUnit;
  std::vector<Model::Chat::CreateChatAttachSaveData> data;
  data.emplace_back(id, Qz::Format("{0}{1}", count, Text(unit)), row.prop_name());
  Model::Chat::CreateChat(static_cast<int32_t>(Model::Chat::ChatType::SYSTEM),
                          static_cast<int32_t>(Model::Chat::Chat_Notice_id::Battle_Settlement_Win), &data, false, "");
  wroteLine_ = true;
}

void WinItemReward::RecordDone() {
  if (wroteLine_) Messenger::Broadcast(Model::Chat::CreateChatStr);
}

void WinItemReward::SetExp(int32_t userexp, int32_t petexp) {
  // A caller may come before Start has run FindMore, so the node is looked up here when it is not
  // yet known.
  if (!Exp) Exp = gameObject()->Find("Exp");
  SceneObject* block = Exp.get();
  if (!block) return;
  block->SetActive(true);
  // The placeholders are swapped against the argument order: {1} is the label in front, {0} the
  // coloured number.
  templateparts::SetLabel(block->Find("userExp"), Qz::Format("{1}：<color=#ffa800>{0}</color>", userexp, Text(kUserExpName)));
  templateparts::SetLabel(block->Find("petExp"), Qz::Format("{1}：<color=#ffa800>{0}</color>", petexp, Text(kPetExpName)));
}

void WinItemReward::ShowAni() {
  if (SceneObject* panel = gameObject()->Find("bg"))
    engine::DOScale(panel, engine::Vector3{1, 1, 1}, 0.5f).SetEase(engine::Ease::OutElastic);
}

engine::Routine WinItemReward::LateClose(float time) {
  // Taken before the wait, because the window may be closed meanwhile while the routine lives on
  // in another component.
  const engine::Ref<WinItemReward> self(this);
  co_await engine::WaitForSeconds(time);
  if (WinItemReward* win = self.get()) win->Close();
}

// --- WinBagBoxOpenReward ---

std::string WinBagBoxOpenReward::CellName(int32_t id, const Config::PropData* row) const {
  return Qz::Format("{0}", row ? row->prop_id : id);
}
