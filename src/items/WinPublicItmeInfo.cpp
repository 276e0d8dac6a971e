/*
 * Shows one item's details in a panel, working from an id and a count. OnInit stores both values,
 * Start finds the nodes and then calls Init, which looks the id up in the item table and fills the
 * labels and the reward cell. The id has to be stored before Start runs, because Init leaves the
 * panel untouched while it is 0.
 */
#include "items/WinPublicItmeInfo.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "items/RewardCells.h"
#include "tables/ItemTables.h"
#include "ui/windows/TemplateParts.h"

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::SetLabel;

void WinPublicItmeInfo::Register() { templateparts::RegisterOnce<WinPublicItmeInfo>(kClassName); }

// Kinds count from 1 while the array counts from 0: 1 gives "货币" and 7 gives "坐骑". Anything
// outside 1 to 7 gives an empty string, not null, so the caller may dereference the result.
const char* WinPublicItmeInfo::KindText(int32_t propType) {
  static constexpr const char* kKinds[] = {"货币", "道具", "装备", "Z纯晶", "宠物", "时装", "坐骑"};
  return propType >= 1 && propType <= 7 ? kKinds[propType - 1] : "";
}

void WinPublicItmeInfo::OnInit(std::any param) {
  // [item id, count], each boxed.
  if (const auto* pair = engine::ParamCast<std::vector<std::any>>(&param); pair && pair->size() >= 2) {
    // Each value is taken only if its box holds an int32_t; otherwise the field keeps its default
    // of 0.
    if (const auto* id = engine::ParamCast<int32_t>(&(*pair)[0])) game_prop_id = *id;
    if (const auto* count = engine::ParamCast<int32_t>(&(*pair)[1])) ActualNum = *count;
  }
  // The base call comes last because it moves param away, and pair points into it.
  MainWin::OnInit(std::move(param));
}

void WinPublicItmeInfo::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  item_tran = NodeRef(root, "bg/grid");
  name_text = NodeRef(root, "bg/name");
  type_text = NodeRef(root, "bg/type");
  info_text = NodeRef(root, "bg/info");
  Init();
  const engine::Ref<WinPublicItmeInfo> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::UICloseButton);
}

void WinPublicItmeInfo::Init() {
  if (game_prop_id == 0) return;
  const auto row = Config::PropData::GetItem(game_prop_id);
  if (!row) return;  // Guard: an id the item table lacks
  SetLabel(name_text.get(), row->prop_name());
  if (const char* kind = KindText(row->prop_type); *kind) SetLabel(type_text.get(), kind);
  SetLabel(info_text.get(), row->prop_explain());
  if (engine::SceneObject* cell = item_tran.get()) {
    // A grid component already on the node is reused, so running Init again updates it without
    // adding a second one.
    auto* grid = cell->GetComponent<ShowRewardGridData>();
    if (!grid) grid = cell->AddComponent<ShowRewardGridData>();
    grid->game_prop_id = game_prop_id;
    grid->ActualNum = ActualNum;
  }
}
