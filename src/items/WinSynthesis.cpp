/*
 * Lists the recipes tied to one item, checks the player's stock against their costs and sends a
 * synthesis request for a chosen row. OnInit stores the item, Start collects its recipes, and
 * InitShowUI draws a row for each and records in _CanPyrats which costs are met. The row's object
 * name carries both the list index and the recipe id, and OnClickSynthesis reads them back to find
 * the flags and fill the request. The answer comes in through OnAnswer, which leads to a tip for
 * the items made and a full redraw.
 */
#include "items/WinSynthesis.h"

#include <string>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "items/RewardCells.h"
#include "model/User.h"
#include "net/NetClient.h"
#include "protocol/NetPacket.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/pyrats/NDCPyrats.h"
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

// Fills the icon and the quality frame from the item's row; a cell that lacks one of these
// children just goes without it.
void ShowCell(WinBase& host, SceneObject* cell, const Config::PropData& row) {
  if (SceneObject* icon = cell->Find("icon"))
    WinBase::ChangeSpriteSync(ItemCell::kIconBundle, row.prop_icon, icon->GetComponent<engine::Image>());
  if (SceneObject* frame = cell->Find("quality"))
    WinBase::ChangeSpriteSync(ItemCell::kFrameBundle, ItemCell::FrameName(row.prop_quality),
                              frame->GetComponent<engine::Image>());
  (void)host;
}

// The target window takes a list of ids, so the single id is wrapped in a vector of one.
void OpenGetWay(int32_t id) {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetParam(std::any(std::vector<int32_t>{id}))
        .SetShowCoverBack(true)
        .Open();
}

}  // namespace

// Qualities count from 1 and the colours from 0, so quality 3 takes index 2. A quality out of
// range is logged and gets the first colour, so the caller can still build its text.
std::string WinSynthesis::QualityColour(int32_t quality) {
  if (quality < 1 || quality > static_cast<int32_t>(PetColors.size())) {
    Qz::Logger::LogErrorFormat("合成道具品质超出范围 {0}", quality);
    return PetColors[0];
  }
  return PetColors[static_cast<size_t>(quality - 1)];
}

std::string WinSynthesis::MadeTip(const Config::PropData& row) {
  Config::PropData& named = const_cast<Config::PropData&>(row);
  // The placeholders are out of argument order on purpose: the localized text comes first, then
  // the item name inside the colour tag.
  return Qz::Format("{2}<color={0}>{1}</color>", QualityColour(row.prop_quality), named.prop_name(),
                    Localization::StrFormat(kMadeText));
}

void WinSynthesis::OnInit(std::any param) {
  if (const auto* item = engine::ParamCast<Model::ItemPtr>(&param)) iterBase = *item;
}

void WinSynthesis::Awake() {
  MainWin::Awake();
  Receive(NDCPyrats::kOnPyratsSynthesis, &WinSynthesis::OnAnswer);
  SceneObject* root = gameObject();
  close = engine::Ref<SceneObject>(root->Find("background/top/close"));
  Content = engine::Ref<SceneObject>(root->Find("background/mid/Scroll View/Viewport/Content"));
  Clone_Node = engine::Ref<SceneObject>(Content ? Content->Find("clone") : nullptr);
  if (SceneObject* templ = Clone_Node.get()) templ->SetActive(false);
}

void WinSynthesis::Start() {
  MainWin::Start();
  // Pairs with the Receive in Awake: this adds the object to the controller's views for the
  // message, and the receiver passes the answer to OnAnswer.
  if (NDCPyrats* pyrats = NDCPyrats::Instance()) pyrats->AddView(NDCPyrats::kOnPyratsSynthesis, gameObject());
  if (iterBase)
    for (const auto& recipe : Config::PyratsSynthesis::GetItemByItemID(iterBase->ConfigID))
      Can_PyratsSynthesis_list.push_back(recipe);
  // An item without recipes is logged and nothing is drawn, but the close button below is still
  // wired, so the window can be left.
  if (Can_PyratsSynthesis_list.empty())
    Qz::Logger::LogError(std::string(kCannot) + std::to_string(iterBase ? iterBase->ConfigID : 0));
  else
    InitShowUI();
  const engine::Ref<WinSynthesis> self(this);
  AddEventCallBack(close.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnClickClose(); }), UIType::CommonButton);
}

void WinSynthesis::OnDestroy() {
  if (NDCPyrats* pyrats = NDCPyrats::Instance()) pyrats->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Removes the children from index `first` on and keeps those before it. The child at `first` is
// destroyed at once, so the next one moves into its place and the count falls until the loop ends.
void WinSynthesis::CleanChild(SceneObject* parent, int first) {
  if (!parent) return;
  while (parent->childCount() > first) {
    SceneObject* child = parent->GetChild(first);
    RemoveAllEventCallBack(child);
    engine::DestroyImmediate(child);
  }
}

void WinSynthesis::InitShowUI() {
  SceneObject* content = Content.get();
  SceneObject* templ = Clone_Node.get();
  if (!content || !templ) return;
  // Starts right after the template, so the template and anything before it survive the redraw.
  CleanChild(content, templ->GetSiblingIndex() + 1);
  // The flags belong to the rows just removed; left in place, a redraw would append new flags
  // behind the old ones and an old false would keep blocking the recipe.
  _CanPyrats.clear();
  const Model::User* me = Model::User::Me.get();
  const engine::Ref<WinSynthesis> self(this);
  for (size_t k = 0; k < Can_PyratsSynthesis_list.size(); ++k) {
    const auto& recipe = *Can_PyratsSynthesis_list[k];
    auto& flags = _CanPyrats[static_cast<int>(k)];
    SceneObject* row = Clone(templ, false, true);
    // OnClickSynthesis parses this name, so its form must stay index, underscore, recipe id: the
    // third row with recipe 15 is "2_15".
    row->SetName(Qz::Format("{0}_{1}", k, recipe.Id));
    SceneObject* materials = row->Find("items");
    // Hides all the material cells first, so those beyond the recipe's costs stay hidden; the loop
    // below turns on the ones it fills.
    for (int i = 0; materials && i < materials->childCount(); ++i) materials->GetChild(i)->SetActive(false);
    for (size_t i = 0; i < recipe.cost_items.size(); ++i) {
      const auto& cost = recipe.cost_items[i];
      SceneObject* cell = materials ? materials->GetChild(static_cast<int>(i)) : nullptr;
      // Each pass of this loop adds exactly one flag, on this path too, so a cost that cannot be
      // shown still blocks the recipe.
      if (!cell || cost.size() < 2) {
        // Guard: a cost entry without its cell or its count cannot be met.
        flags.push_back(false);
        continue;
      }
      cell->SetName(std::to_string(i));
      const auto material = Config::PropData::GetItem(cost[0]);
      if (material) ShowCell(*this, cell, *material);
      const Model::ItemPtr held = me ? me->GetPileItemByConfig(cost[0]) : nullptr;
      // Holding 3 of a cost of 5 shows 3/5 and gives false; holding 5 gives true. Without a stack
      // the count is written as 0 in the other colour.
      if (held) {
        templateparts::SetLabel(cell->Find("num"), Qz::Format("<color=#128FD1>{0}</color>/{1}", held->Num, cost[1]));
        flags.push_back(held->Num >= cost[1]);
      } else {
        templateparts::SetLabel(cell->Find("num"), Qz::Format("<color=#FF0096>{0}</color>/{1}", 0, cost[1]));
        flags.push_back(false);
      }
      cell->SetActive(true);
      // When the material has no item row, the cell keeps its template look, but the count and the
      // click still work from the id in the cost entry.
      const int32_t id = material ? material->prop_id : cost[0];
      AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [id](engine::PointerEventData&) { OpenGetWay(id); }), UIType::Other);
    }
    const auto product = Config::PyratsMain::GetItemByQuality(recipe.quality);
    if (!product) Qz::Logger::LogErrorFormat("藏宝图合成没有藏宝图 品质 {0} 配方 {1}", recipe.quality, recipe.Id);
    // A null product also gives a null map, so the block below can read the product's id without
    // testing it again.
    const auto map = product ? Config::PropData::GetItem(product->pyrats_id) : nullptr;
    if (map) {
      if (SceneObject* cell = row->Find("mid/item")) {
        ShowCell(*this, cell, *map);
        templateparts::SetLabel(cell->Find("num"), Qz::Format("{0}", 1));
        const int32_t id = product->pyrats_id;
        AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                         UIPointerCallback(self, [id](engine::PointerEventData&) { OpenGetWay(id); }), UIType::Other);
      }
      templateparts::SetLabel(row->Find("mid/name"), map->prop_name());
      templateparts::SetLabel(row->Find("mid/num"), Localization::StrFormat(kMapCountText));
      const Model::ItemPtr maps = me ? me->GetPileItemByConfig(product->pyrats_id) : nullptr;
      templateparts::SetLabel(row->Find("mid/num/text"), Qz::Format("{0}", maps ? maps->Num : 0));
    }
    // The button has to be a direct child of the row, because the click handler takes the button's
    // parent as the row and reads its name.
    if (SceneObject* button = row->Find("hecheng"))
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, button = engine::Ref<SceneObject>(button)](
                                                   engine::PointerEventData&) { OnClickSynthesis(button.get()); }),
                       UIType::Other);
  }
}

void WinSynthesis::OnClickSynthesis(SceneObject* button) {
  SceneObject* row = button ? button->parent() : nullptr;
  if (!row) return;
  const std::string& name = row->name();
  const size_t cut = name.find('_');
  if (cut == std::string::npos) return;
  // For "2_15" the cut is at 1, which gives index 2 for the flags and recipe 15 for the request.
  const int index = std::atoi(name.substr(0, cut).c_str());
  const int recipe = std::atoi(name.substr(cut + 1).c_str());
  // One unmet cost is enough to stop here with the tip. A recipe without costs has no flags and
  // counts as ready.
  bool ready = true;
  for (bool held : _CanPyrats[index]) ready = ready && held;
  if (!ready) {
    if (auto manager = WindowManager::Instance()) manager->ShowTip(Localization::StrFormat(kShortTip), 2);
    return;
  }
  Pb::PyratsSynthesisReq request;
  // The qualityid field carries the recipe id parsed from the row name; a click asks for one
  // synthesis.
  request.set_qualityid(recipe);
  request.set_num(1);
  if (NDCPyrats* pyrats = NDCPyrats::Instance()) pyrats->SendPyratsSynthesis(request);
}

void WinSynthesis::OnAnswer(std::any answer) {
  // A payload of another type is ignored, with no tip and no redraw.
  if (const auto* response = engine::ParamCast<Pb::PyratsSynthesisResp>(&answer)) OnPyratsSynthesis(*response);
}

void WinSynthesis::OnPyratsSynthesis(const Pb::PyratsSynthesisResp& answer) {
  for (const Pb::Item& granted : answer.item()) {
    // The item is built just to reach its config row for the tip's name and colour; it is not
    // added to the player's stock here.
    const auto item = Model::ItemBase::NewItemFromPb(granted, Model::ItemBase::ITEM_TYPE::PILE);
    if (item && item->configData)
      if (auto manager = WindowManager::Instance()) manager->ShowTip(MadeTip(*item->configData), 2);
  }
  // Redraws even when nothing was granted, so counts and flags are read again from the player's
  // current stock.
  InitShowUI();
}
