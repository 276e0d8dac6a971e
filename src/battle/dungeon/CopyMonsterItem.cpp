/*
 * Draws one monster of a dungeon as an item cell and shows that item in a pop-up. InitCell only
 * stores the row and derives the item id from the NPC's icon name; Start does the drawing, so
 * InitCell has to run first. A click turns IconName back into an item row and passes it to
 * CopyMonsterItemInfo as the window parameter. The pop-up unpacks it in OnInit, and its Start
 * fills the labels and pictures from it.
 */
#include "battle/dungeon/CopyMonsterItem.h"

#include <array>
#include <string>
#include <vector>

#include "battle/dungeon/DungeonViews.h"
#include "engine/core/AnyParam.h"
#include "engine/ui/Image.h"
#include "qz/Format.h"
#include "tables/NpcTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using namespace DungeonViews;

namespace {

engine::Image* ImageOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// The item an icon name names (its digits), or none.
// Guard: an icon name that is not a number names no item.
Config::Ptr<Config::PropData> ItemOf(const std::string& iconName) {
  try {
    size_t used = 0;
    // stoi stops at the first character that is no digit, so the length check rejects partly
    // numeric names: "1203" uses 4 of 4 characters and is looked up, "1203b" uses 4 of 5 and is
    // not. An empty or overflowing number throws and ends in the catch below.
    const int32_t id = std::stoi(iconName, &used);
    return used == iconName.size() ? Config::PropData::GetItem(id) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

// The small frame sprite of a quality: 3 gives "p_3_s".
std::string QualityFrame(int32_t quality) { return Qz::Format("p_{0}_s", quality); }

}  // namespace

// --- CopyMonsterItem ---

void CopyMonsterItem::InitCell(Config::Ptr<Config::CopyBattleData> row) {
  copyBattleData = std::move(row);
  // Cleared before the null check, so a cell given no row or an unknown NPC does not keep the icon
  // of its previous monster.
  IconName.clear();
  if (!copyBattleData) return;
  // "1203_a" becomes "1203". Without a "_" find returns npos and substr keeps the whole name.
  if (auto npc = Config::NPCData::GetNPCData(copyBattleData->unit_show)) IconName = npc->icon_name.substr(0, npc->icon_name.find('_'));
}

void CopyMonsterItem::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Bord = templateparts::NodeRef(root, "Bord");
  Icon = templateparts::NodeRef(root, "Bord/Image");
  Boss = templateparts::NodeRef(root, "Bord/Boss");
  Yinmi = templateparts::NodeRef(root, "Bord/Yinmi");
  if (engine::Image* badge = ImageOf(Yinmi.get())) ChangeSpriteAsync(Localization::GetLangBundle(), "隐秘", badge);
  // The callback holds the cell through a Ref and checks it on each click, because the cell may be
  // gone by then.
  engine::Ref<CopyMonsterItem> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick, UIPointerCallback(self, [self](engine::PointerEventData&) {
                     if (CopyMonsterItem* cell = self.get()) cell->OnSelect();
                   }));
  if (!IconName.empty()) {
    if (engine::Image* icon = ImageOf(Icon.get())) ChangeSpriteAsync("prop_icon", IconName, icon);
    // An icon without an item row leaves quality_id as it was, by default 1, so the frame is then
    // "p_1_s".
    if (auto item = ItemOf(IconName)) quality_id = item->prop_quality;
    if (engine::Image* frame = ImageOf(Bord.get())) ChangeSpriteSync("prop_quality", QualityFrame(quality_id), frame);
  }
  // A cell without a row counts as kind 0, which hides both badges.
  const int32_t kind = copyBattleData ? copyBattleData->unit_type : 0;
  if (Yinmi) Yinmi->SetActive(kind == 4);
  if (Boss) Boss->SetActive(kind == 3);
}

void CopyMonsterItem::OnSelect() {
  auto item = ItemOf(IconName);
  if (!item) return;
  if (WindowManager* windows = WindowManager::Instance().get())
    windows->CreateWindow(BundlePath::explore_ui, MainWinFile::RewardItemInfo, "CopyMonsterItemInfo")->SetParam(item).Open();
}

// --- CopyMonsterItemInfo ---

void CopyMonsterItemInfo::OnInit(std::any param) {
  // A parameter of another type leaves objectItem empty; Start then stops before the labels.
  if (auto* item = engine::ParamCast<Config::Ptr<Config::PropData>>(&param)) objectItem = *item;
}

std::string CopyMonsterItemInfo::GetPropType(int32_t kind) {
  static constexpr std::array<const char*, 7> kTexts = {"-300061", "-300062", "-300063", "-300064",
                                                        "-300065", "-300066", "-300067"};
  // Kinds count from 1 and the array from 0: kind 3 reads index 2, "-300063", while 0 and 8 are
  // turned away here before they could index outside the array.
  if (kind < 1 || kind > static_cast<int32_t>(kTexts.size())) return {};
  return Localization::StrFormat(kTexts[kind - 1]);
}

void CopyMonsterItemInfo::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  item_tran = templateparts::NodeRef(root, "bg/item");
  Icon = templateparts::NodeRef(item_tran.get(), "icon");
  monsterIcon = templateparts::NodeRef(item_tran.get(), "Monster");
  name_text = templateparts::NodeRef(root, "bg/name");
  type_text = templateparts::NodeRef(root, "bg/type");
  info_text = templateparts::NodeRef(root, "bg/info");
  mGet = templateparts::NodeRef(root, "bg/Get");
  engine::Ref<CopyMonsterItemInfo> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick, UIPointerCallback(self, [self](engine::PointerEventData&) {
                     if (CopyMonsterItemInfo* w = self.get()) w->Close();
                   }));
  if (mGet)
    AddEventCallBack(mGet.get(), engine::EventTriggerType::PointerClick, UIPointerCallback(self, [self](engine::PointerEventData&) {
                       if (CopyMonsterItemInfo* w = self.get()) w->OnGet();
                     }));
  Config::PropData* item = objectItem.get();
  // The click handlers are attached above this return, so a pop-up without an item can still be
  // closed.
  if (!item) return;
  templateparts::SetLabel(name_text.get(), item->prop_name());
  templateparts::SetLabel(type_text.get(), GetPropType(item->prop_type));
  templateparts::SetLabel(info_text.get(), item->prop_explain());
  // The template has two picture nodes; this pop-up draws into Monster and hides the plain icon.
  if (Icon) Icon->SetActive(false);
  if (monsterIcon) monsterIcon->SetActive(true);
  if (mGet) mGet->SetActive(item->prop_type != 0);
  IconName = item->prop_icon;
  if (!IconName.empty()) {
    if (engine::Image* frame = ImageOf(item_tran.get())) ChangeSpriteSync("prop_quality", QualityFrame(item->prop_quality), frame);
    if (engine::Image* icon = ImageOf(monsterIcon.get())) ChangeSpriteAsync("prop_icon", IconName, icon);
  }
}

void CopyMonsterItemInfo::OnGet() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows || !objectItem) return;
  engine::Ref<CopyMonsterItemInfo> self(this);
  // The parameter is a list of item ids, here with one entry. This pop-up closes from the open
  // callback rather than right here, so it stays until the new window reports itself open.
  windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::vector<int32_t>{objectItem->prop_id})
      .SetShowCoverBack(true)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([self](MainWin*) {
        if (CopyMonsterItemInfo* w = self.get()) w->Close();
      }))
      .Open();
}
