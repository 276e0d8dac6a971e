// The bag's Alchemy page: the catalogue of synthesis sections, the compose
// and unlock panels, the request throttle and the synthesis effects.
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "items/RewardCells.h"
#include "items/WinNewBag.h"
#include "model/FeatureRecords.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/shop/NDCGoldSmelt.h"
#include "protocol/shop/shop.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/RechargeTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

constexpr const char* kNoProduct = "game_prop配表没有这个id";
constexpr const char* kNoServerSection = "服务器合成没有这个数据";
constexpr const char* kNoClickedSection = "合成没有这个数据";
constexpr const char* kNoSections = "服务器没有合成数据";
constexpr const char* kNoSectionRow = "GoldSmelt没有这个id";
constexpr const char* kNoFormula = "GoldSmeltFormula没有这个id";
constexpr const char* kNoItem = "PropData没有这个id";
constexpr const char* kNoLimit = "炼金解锁没有等级限制";
constexpr const char* kEffectName = "FX_zy_huo01";
constexpr const char* kMaterialEffect = "FX_ui_hcg01";
constexpr const char* kProductEffect = "FX_ui_hcg02";
// {0} is the owned amount and {1} the needed one; only the owned number is coloured, so 3 of 5
// reads "3/5" with a red 3.
constexpr const char* kShort = "<color=#FF4513>{0}</color>/{1}";
constexpr const char* kUnlockShort = "<color=#F82814>{0}</color>/{1}";
constexpr const char* kEnough = "<color=#14F845>{0}</color>/{1}";
constexpr int32_t kMostAtOnce = 10;

// Null stands alike for no user, no alchemy data, an unknown id and an empty entry. The pointer
// belongs to the user's data: use it within the current call and keep only the id in callbacks.
const Model::GoldSmeltSectionData* SectionOf(int32_t id) {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->goldSmeltData) return nullptr;
  const auto& sections = me->goldSmeltData->GoldSmeltDataDic;
  const auto found = sections.find(id);
  return found != sections.end() && found->second ? found->second.get() : nullptr;
}

int64_t Owned(int32_t itemId) {
  const Model::User* me = Model::User::Me.get();
  // No user and no held pile both count as 0, so the cost labels simply show the item as short.
  const Model::ItemPtr held = me ? me->GetPileItemByConfig(itemId) : nullptr;
  return held ? held->Num : 0;
}

// Entries [a, item id, count]: the id and the count.
int32_t EntryValue(const Config::Array<int32_t>& entry, size_t index) {
  // An entry that is too short reads as 0 instead of past its end: [1, 4001] gives 4001 at index 1
  // and 0 at index 2.
  return entry.size() > index ? entry[index] : 0;
}

void SetLooks(SceneObject* button, bool on) {
  if (!button) return;
  // Set without notifying, so redrawing the buttons does not set off the toggle's own change
  // listeners.
  if (auto* toggle = button->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(on);
  if (SceneObject* yes = button->Find("yes")) yes->SetActive(on);
  if (SceneObject* no = button->Find("no")) no->SetActive(!on);
}

void DrawCell(SceneObject* cell, const Config::PropData& row) {
  if (SceneObject* frame = cell->Find("quality"))
    WinBase::ChangeSpriteSync(ItemCell::kFrameBundle, ItemCell::FrameName(row.prop_quality),
                              frame->GetComponent<engine::Image>());
  if (SceneObject* icon = cell->Find("icon"))
    WinBase::ChangeSpriteSync(ItemCell::kIconBundle, row.prop_icon, icon->GetComponent<engine::Image>());
}

// A section button's name: type, section id and product id.
struct SectionName {
  std::string type;
  int32_t section = 0;
  int32_t product = 0;
};

SectionName SplitName(const std::string& name) {
  SectionName out;
  // Reads back the name that ShowALLeftCatalog builds: "-300_12_4001" gives type "-300", section
  // 12 and product 4001. The type must not contain an underscore, because the first two
  // underscores are the separators. With fewer than two, the empty type and zero ids are returned.
  const size_t first = name.find('_');
  const size_t second = first == std::string::npos ? std::string::npos : name.find('_', first + 1);
  if (second == std::string::npos) return out;
  out.type = name.substr(0, first);
  out.section = std::atoi(name.substr(first + 1, second - first - 1).c_str());
  out.product = std::atoi(name.substr(second + 1).c_str());
  return out;
}

}  // namespace

void WinNewBag::FindAlchemyParts() {
  SceneObject* page = alchemyPage.get();
  // A window without the alchemy page ends up with empty Refs, which the methods below test before
  // use.
  auto find = [page](const char* path) { return engine::Ref<SceneObject>(page ? page->Find(path) : nullptr); };
  alchemyItems_ = find("left/bg/BtnArr/item");
  mainTemplate_ = find("left/bg/BtnArr/item/mainBtn");
  childTemplate_ = find("left/bg/BtnArr/item/child");
  compose_ = find("right/compose");
  lock_ = find("right/Lock");
  unlockItems_ = find("right/Lock/clone/items");
  unlockTemplate_ = find("right/Lock/clone/items/item");
  critPos_ = find("right/compose/CriticalHitTextPos");
  critTemplate_ = find("right/compose/CriticalHitTextPos/CriticalHitText");
  // The templates stay in the lists as sources for cloning, so they are hidden to keep them from
  // showing as blank entries.
  for (SceneObject* templ : {mainTemplate_.get(), childTemplate_.get(), unlockTemplate_.get()})
    if (templ) templ->SetActive(false);
}

void WinNewBag::CleanChild(SceneObject* parent, int first) {
  if (!parent) return;
  // The index stays at `first` because each destroyed child moves the next one into its place:
  // with five children and first = 2, index 2 is removed three times. This needs the immediate
  // destroy; a deferred one would leave childCount unchanged and the loop would not end.
  while (parent->childCount() > first) {
    SceneObject* child = parent->GetChild(first);
    RemoveAllEventCallBack(child);
    engine::DestroyImmediate(child);
  }
}

// --- Catalogue ---

void WinNewBag::ShowALLeftCatalog() {
  // The buttons behind these Refs are destroyed further down, so the Refs are dropped here. The
  // names of the chosen type and section are kept on purpose, since the rebuilt buttons are
  // matched against them.
  Main_left_dic.clear();
  Main_left_list.clear();
  curr_main_Tran = nullptr;
  curr_child_Tran = nullptr;
  SceneObject* list = alchemyItems_.get();
  SceneObject* mainTempl = mainTemplate_.get();
  SceneObject* childTempl = childTemplate_.get();
  if (!list || !mainTempl || !childTempl) return;
  // What follows the later of the two templates is left from the last build. With the templates at
  // positions 0 and 1 the argument is 2, and both stay.
  CleanChild(list, std::max(mainTempl->GetSiblingIndex(), childTempl->GetSiblingIndex()) + 1);
  const engine::Ref<WinNewBag> self(this);
  Config::GoldSmelt::GetGoldSmeltType();
  for (const auto& [type, rows] : Config::GoldSmelt::GetGoldSmeltTypeByString) {
    const std::string typeName = Localization::StrFormat(type);
    SceneObject* mainBtn = Clone(mainTempl, false, true);
    // The raw type id, not the translated text, is the name, because OnclikALMainType compares it
    // with the keys of Main_left_dic.
    mainBtn->SetName(type);
    templateparts::SetLabel(mainBtn->Find("no"), typeName);
    templateparts::SetLabel(mainBtn->Find("yes"), typeName);
    Objects sections;
    for (const auto& row : rows) {
      // Shown once it is drawn: a build stopped on this row leaves it hidden.
      SceneObject* child = Clone(childTempl, false, false);
      const int32_t productId = EntryValue(row->result, 1);
      child->SetName(Qz::Format("{0}_{1}_{2}", type, row->group_id, productId));
      const auto product = Config::PropData::GetItem(productId);
      if (!product) {
        // The build stops here: nothing is chosen.
        Qz::Logger::LogError(kNoProduct + std::to_string(productId));
        return;
      }
      const std::string& productName = product->prop_name();
      templateparts::SetLabel(child->Find("no/no"), productName);
      templateparts::SetLabel(child->Find("yes/yes"), productName);
      templateparts::SetLabel(child->Find("lock/no"), productName);
      const Model::GoldSmeltSectionData* section = SectionOf(row->group_id);
      if (!section) {
        Qz::Logger::LogError(kNoServerSection + std::to_string(row->group_id));
        // Stops like a missing product: this type is not entered in the lists, and the automatic
        // choice at the end is not reached.
        return;
      }
      auto show = [child](const char* path, bool on) {
        if (SceneObject* part = child->Find(path)) part->SetActive(on);
      };
      if (section->unlock) {
        show("lock", false);
        // Only the inner labels are switched on here; whether "yes" or "no" around them is visible
        // is left to SetLooks, which knows the selection.
        show("no/no", true);
        show("yes/yes", true);
        show("stars_no", true);
        if (SceneObject* stars = child->Find("stars_yes")) {
          // Lights the first lv stars: at level 2 of five, stars 0 and 1 are on and 2 to 4 off.
          for (int i = 0; i < stars->childCount(); ++i) stars->GetChild(i)->SetActive(i < section->lv);
          stars->SetActive(true);
        }
      } else {
        show("lock", true);
        // The inner labels are hidden along with their parents because SetLooks switches "yes" or
        // "no" back on when a section of this type is chosen. With the inner ones off, the product
        // name still appears on the lock label alone.
        for (const char* part : {"no", "no/no", "yes", "yes/yes", "stars_no", "stars_yes"}) show(part, false);
      }
      child->SetActive(true);
      sections.emplace_back(child);
      AddEventCallBack(child, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, button = engine::Ref<SceneObject>(child)](engine::PointerEventData&) {
                         OnClickALChilderType(button.get());
                       }),
                       UIType::Tab);
    }
    // Filed only once the type's sections are complete, so a type in the dictionary also has its
    // main button in Main_left_list.
    Main_left_dic[type] = std::move(sections);
    Main_left_list.emplace_back(mainBtn);
    // With no type chosen yet, the first one is.
    if (curr_main_Tran_name.empty() ? !curr_main_Tran : curr_main_Tran_name == type)
      curr_main_Tran = engine::Ref<SceneObject>(mainBtn);
    AddEventCallBack(mainBtn, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, button = engine::Ref<SceneObject>(mainBtn)](engine::PointerEventData&) {
                       OnclikALMainType(button.get());
                     }),
                     UIType::Tab);
  }
  if (SceneObject* chosen = curr_main_Tran.get()) {
    // Makes the call below count as a first click. If the name were still that of the open type,
    // OnclikALMainType would take it for a second click and fold the sections in after each
    // reload.
    lastSelectName.clear();
    OnclikALMainType(chosen);
  }
}

void WinNewBag::OnclikALMainType(SceneObject* button) {
  if (!button) return;
  const std::string name = button->name();
  // For clicks on the same type A: the first finds no last name, opens A and remembers it; the
  // second matches and folds in, then clears the name; the third finds it empty and opens A again.
  // Clicking B after A does not match and opens B.
  firstOnclickALMainType = !lastSelectName.empty() && lastSelectName == name;
  lastSelectName = name;
  for (const auto& main : Main_left_list) SetLooks(main.get(), main.get() == button);
  // Compared by name rather than by object, because the buttons are new after each rebuild while
  // the remembered name lives on.
  auto belongs = [this](const Objects& buttons) {
    return std::any_of(buttons.begin(), buttons.end(),
                       [this](const auto& b) { return b && b->name() == curr_child_Tran_name; });
  };
  if (firstOnclickALMainType) {
    // Folds every type in; the right side stays as it was.
    for (auto& [type, buttons] : Main_left_dic) {
      // Forgetting the section here means that folding the type out again starts from its first
      // section, not from the one chosen before.
      if (belongs(buttons)) curr_child_Tran_name.clear();
      for (const auto& b : buttons)
        if (SceneObject* section = b.get()) section->SetActive(false);
    }
    lastSelectName.clear();
    return;
  }
  Objects* mine = nullptr;
  for (auto& [type, buttons] : Main_left_dic) {
    if (type == name) {
      mine = &buttons;
      continue;
    }
    // A choice that belongs to another type is forgotten, so that the loop below falls back to the
    // first section of the clicked type.
    if (belongs(buttons)) curr_child_Tran_name.clear();
    for (const auto& b : buttons)
      if (SceneObject* section = b.get()) section->SetActive(false);
  }
  curr_child_Tran = nullptr;
  if (mine) {
    for (const auto& b : *mine) {
      SceneObject* section = b.get();
      if (!section) continue;
      section->SetActive(true);
      // Takes the first section when no name is remembered, otherwise the one bearing that name.
      // If the name matches none of these, curr_child_Tran stays empty and the right side is not
      // redrawn.
      if (!curr_child_Tran && (curr_child_Tran_name.empty() || section->name() == curr_child_Tran_name))
        curr_child_Tran = b;
    }
  }
  curr_main_Tran_name = name;
  curr_main_Tran = engine::Ref<SceneObject>(button);
  // Takes the same path as a tap on the section, so the highlight, the right panel and the tip
  // follow the choice.
  if (SceneObject* chosen = curr_child_Tran.get()) OnClickALChilderType(chosen);
}

void WinNewBag::OnClickALChilderType(SceneObject* button) {
  if (!button) return;
  const std::string name = button->name();
  const SectionName parts = SplitName(name);
  // Looked up again on each click, so the panel follows the current lock state and level rather
  // than those at the time the button was built.
  const Model::GoldSmeltSectionData* section = SectionOf(parts.section);
  if (!section) {
    Qz::Logger::LogError(kNoClickedSection + std::to_string(parts.section));
    return;
  }
  // The looks are set for the buttons of this type alone; those of the other types are folded in
  // while this one is open.
  if (const auto found = Main_left_dic.find(parts.type); found != Main_left_dic.end())
    for (const auto& b : found->second) SetLooks(b.get(), b.get() == button);
  curr_child_Tran = engine::Ref<SceneObject>(button);
  ShowALRightCompose(section);
  if (const auto product = Config::PropData::GetItem(parts.product)) ShowTipByConfig(product);
  // Stored after the early return above, so a section the server does not know never becomes the
  // one that a reload reopens.
  curr_child_Tran_name = name;
}

// --- Right side ---

void WinNewBag::ShowALRightCompose(const Model::GoldSmeltSectionData* section) {
  if (!section) {
    Qz::Logger::LogError(kNoSections);
    return;
  }
  const auto row = Config::GoldSmelt::GetGoldSmeltdata(section->id);
  if (!row) {
    Qz::Logger::LogError(kNoSectionRow + std::to_string(section->id));
    return;
  }
  // The two panels exclude each other, and both are switched before the fill, so the panel of the
  // section shown before does not remain visible.
  if (SceneObject* panel = compose_.get()) panel->SetActive(section->unlock);
  if (SceneObject* panel = lock_.get()) panel->SetActive(!section->unlock);
  if (section->unlock)
    ShowComposePanel(*section, *row);
  else
    ShowUnlockPanel(*section, *row);
}

void WinNewBag::BindTipCell(SceneObject* cell, int32_t itemId) {
  if (!cell) return;
  // Only the section now shown answers a tap.
  RemoveAllEventCallBack(cell);
  const engine::Ref<WinNewBag> self(this);
  // The callback keeps only the item id and looks the row up at the tap, so no table row is held
  // between draws.
  AddEventCallBack(
      cell, engine::EventTriggerType::PointerClick,
      UIPointerCallback(
          self, [this, itemId](engine::PointerEventData&) { ShowTipByConfig(Config::PropData::GetItem(itemId)); }),
      UIType::Other);
}

void WinNewBag::ShowComposePanel(const Model::GoldSmeltSectionData& section, const Config::GoldSmelt& row) {
  SceneObject* panel = compose_.get();
  if (!panel) return;
  SceneObject* materials = panel->Find("items");
  // These cells belong to the template and are reused, not cloned. Without hiding them first, a
  // formula with two materials shown after one with four would leave two cells of the former
  // section on screen.
  for (int i = 0; materials && i < materials->childCount(); ++i) materials->GetChild(i)->SetActive(false);
  const int32_t productId = EntryValue(row.result, 1);
  if (SceneObject* cell = panel->Find("mid/item")) {
    if (const auto product = Config::PropData::GetItem(productId)) {
      DrawCell(cell, *product);
      templateparts::SetLabel(panel->Find("mid/name"), product->prop_name());
    }
    templateparts::SetLabel(cell->Find("num"), Qz::Format("x{0}", EntryValue(row.result, 2)));
    BindTipCell(cell, productId);
  }
  templateparts::SetLabel(panel->Find("mid/num/text"), Qz::Format("{0}", Owned(productId)));
  // Keyed by section and level together, so the materials, the cost and the experience target are
  // those of the section's current level.
  const auto formula = Config::GoldSmeltFormula::GetGoldSmeltFormuladata(section.id, section.lv);
  if (!formula) {
    Qz::Logger::LogError(kNoFormula + std::to_string(section.id));
    return;
  }
  // Has to hold just the cells shown for this formula, because ShowHCFX plays the material effect
  // on whatever is in here.
  costItems.clear();
  for (size_t k = 0; k < formula->costItems.size(); ++k) {
    SceneObject* cell = materials ? materials->GetChild(static_cast<int>(k)) : nullptr;
    if (!cell) break;
    const int32_t id = EntryValue(formula->costItems[k], 1);
    const int32_t needed = EntryValue(formula->costItems[k], 2);
    const int64_t owned = Owned(id);
    // Owning exactly the needed amount counts as enough: 5 of 5 takes the green format, 4 of 5 the
    // red one.
    templateparts::SetLabel(cell->Find("num"), Qz::Format(owned < needed ? kShort : kEnough, owned, needed));
    if (const auto material = Config::PropData::GetItem(id)) DrawCell(cell, *material);
    cell->SetActive(true);
    BindTipCell(cell, id);
    costItems.emplace_back(cell);
  }
  templateparts::SetLabel(panel->Find("RefItme/des"), Localization::StrFormat(kCostText));
  // Only the first cost entry is shown, since the panel has a single currency slot.
  if (formula->consume.size() > 0) {
    const auto& cost = formula->consume[0];
    if (SceneObject* currency = panel->Find("RefItme/Diamonds")) {
      // The sprite is named by the cost's item id itself, unlike DrawCell, which takes the name
      // from the item's prop_icon.
      ChangeSpriteSync(ItemCell::kIconBundle, std::to_string(EntryValue(cost, 1)),
                       currency->GetComponent<engine::Image>());
      templateparts::SetLabel(currency->Find("Text"), Qz::Format("{0}", EntryValue(cost, 2)));
    }
  }
  SceneObject* bar = panel->Find("down/Slider");
  auto* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr;
  // A target of 0 means there is no next level: the bar is shown full with "Max", and the division
  // is avoided. Otherwise 30 of 120 sets the bar to 0.25.
  if (formula->exp != 0) {
    if (slider) slider->SetValue(static_cast<float>(section.exp) / static_cast<float>(formula->exp));
    templateparts::SetLabel(panel->Find("down/Text (1)"), Qz::Format("{0}/{1}", section.exp, formula->exp));
  } else {
    if (slider) slider->SetValue(1);
    templateparts::SetLabel(panel->Find("down/Text (1)"), "Max");
  }
  const int32_t remaining = row.count - section.count;
  templateparts::SetLabel(panel->Find("Text (2)"),
                    Localization::StrFormat(kRemainText) + Qz::Format("{0}/{1}", remaining, row.count));
  // The handlers below outlast this call, so they copy the plain id instead of holding on to the
  // section reference.
  const int32_t group = section.id;
  const engine::Ref<WinNewBag> self(this);
  if (SceneObject* once = panel->Find("hecheng")) {
    // The button is shared by the sections. A handler left from the former one would run on the
    // same tap and could send its own group, using up the throttle so that the right request is
    // dropped.
    RemoveAllEventCallBack(once);
    AddEventCallBack(once, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, group](engine::PointerEventData&) { SendSynthes(group, 1); }),
                     UIType::Other);
  }
  // The smallest of ten, the section's limit and what remains: with a limit of 20 and 13 used, 10
  // is cut to 7; with a limit of 5 and none used it is 5.
  int32_t several = row.count >= kMostAtOnce ? kMostAtOnce : row.count;
  if (remaining < several) several = remaining;
  if (SceneObject* button = panel->Find("hecheng (1)")) {
    // The label and the request use the same captured number. It changes only when the panel is
    // drawn again, which the reload after a synthesis answer does.
    templateparts::SetLabel(button->Find("Text"), Localization::StrFormat(kSeveralText, several));
    // With nothing left the count reads 0 and goes out as it reads: the
    // server answers for what may still be made.
    RemoveAllEventCallBack(button);
    AddEventCallBack(
        button, engine::EventTriggerType::PointerClick,
        UIPointerCallback(self, [this, group, several](engine::PointerEventData&) { SendSynthes(group, several); }),
        UIType::Other);
  }
  if (SceneObject* help = panel->Find("down/Image")) {
    RemoveAllEventCallBack(help);
    AddEventCallBack(help, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self,
                                       [help = engine::Ref<SceneObject>(help)](engine::PointerEventData&) {
                                         SceneObject* mark = help.get();
                                         auto manager = WindowManager::Instance();
                                         if (!mark || !manager) return;
                                         // A copy of the mark's position, read at the tap so that
                                         // it fits wherever the mark then stands; the offset moves
                                         // the bubble, not the mark.
                                         engine::Vector3 at = mark->position();
                                         at.y += 0.35f;
                                         manager
                                             ->CreateWindow(BundlePath::task_ui, MainWinFile::BubbleComponent,
                                                            "WinBubbleComponent")
                                             ->SetParam(std::vector<std::any>{Localization::StrFormat(kHelpText), at})
                                             .SetShowCoverBack(false)
                                             .Open();
                                       }),
                     UIType::Other);
  }
}

void WinNewBag::ShowUnlockPanel(const Model::GoldSmeltSectionData& section, const Config::GoldSmelt& row) {
  SceneObject* panel = lock_.get();
  if (!panel) return;
  SceneObject* templ = unlockTemplate_.get();
  // Unlike the compose panel's materials, these cells are clones. Those of the last draw are
  // removed, and the children up to and including the template stay.
  if (SceneObject* cells = unlockItems_.get(); cells && templ) CleanChild(cells, templ->GetSiblingIndex() + 1);
  const auto limit = Config::GameLimitItem::GetItem(row.litmit);
  const int32_t group = section.id;
  // The item id sits at index 1, so a first entry with fewer than two values names no item and
  // counts as nothing to pay. Only the first entry decides this.
  const bool free = row.unlock_consume.size() == 0 || row.unlock_consume[0].size() < 2;
  if (free) {
    // Nothing to pay: asked for at once, every time the panel is drawn.
    Pb::Synthes_SectionUnLock_Req request;
    request.set_groupid(group);
    // Goes straight to the controller, past AcceptRequestClick: the throttle does not hold it
    // back, and it does not use up the gap for the player's next tap.
    if (auto* smelt = static_cast<NDCGoldSmelt*>(
            NetDataControllerManager::Singleton().GetModel(NDCType::NDCGoldSmelt)))
      smelt->SendGoldSmeltUnlock(request);
  } else if (templ) {
    for (size_t k = 0; k < row.unlock_consume.size(); ++k) {
      const int32_t id = EntryValue(row.unlock_consume[k], 1);
      const int32_t needed = EntryValue(row.unlock_consume[k], 2);
      const auto item = Config::PropData::GetItem(id);
      if (!item) {
        Qz::Logger::LogError(kNoItem + std::to_string(id));
        return;
      }
      SceneObject* cell = Clone(templ, false, true);
      DrawCell(cell, *item);
      const int64_t owned = Owned(id);
      templateparts::SetLabel(cell->Find("num"), Qz::Format(owned < needed ? kUnlockShort : kEnough, owned, needed));
      cell->SetActive(true);
      BindTipCell(cell, id);
    }
  }
  if (SceneObject* line = panel->Find("Text")) {
    const Model::User* me = Model::User::Me.get();
    bool shown = false;
    if (!limit) {
      Qz::Logger::LogError(Qz::Format("{0} {1} {2}", kNoLimit, group, row.litmit));
    } else if (limit->limit_condit.size() == 0 || limit->limit_condit[0].size() < 2) {
      Qz::Logger::LogError(Qz::Format("{0} {1} {2}", kNoLimit, group, row.litmit));
    } else {
      // The second value of the first condition is the level. With 30, a player of level 29 sees
      // the line and one of level 30 does not; a limit that is missing or too short is logged and
      // leaves the line hidden.
      const int32_t level = limit->limit_condit[0][1];
      shown = me && me->Lv() < level;
      if (shown) templateparts::SetLabel(line, Localization::StrFormat(kLevelNeedText, level));
    }
    line->SetActive(shown);
  }
  if (SceneObject* button = panel->Find("clone/hecheng")) {
    templateparts::SetLabel(button->Find("Text"), Localization::StrFormat(kUnlockText));
    RemoveAllEventCallBack(button);
    const engine::Ref<WinNewBag> self(this);
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, group](engine::PointerEventData&) { SendUnlock(group); }),
                     UIType::Other);
  }
}

// --- Requests ---

bool WinNewBag::AcceptRequestClick() {
  const double now = engine::Time::time();
  // delayTime starts at -1, meaning no click was accepted yet, so the first one passes at any game
  // time. After one accepted at 5.00, a click at 5.05 is refused and one at 5.12 passes. A refused
  // click leaves delayTime as it is, so quick tapping does not extend the wait.
  if (delayTime >= 0 && now - delayTime < kRequestGap) return false;
  delayTime = now;
  return true;
}

void WinNewBag::SendSynthes(int32_t group, int32_t num) {
  if (!AcceptRequestClick()) return;
  Pb::Synthes_Req request;
  request.set_groupid(group);
  request.set_num(num);
  // The cast relies on the manager keeping an NDCGoldSmelt under this NDCType; without a
  // controller nothing is sent.
  if (auto* smelt = static_cast<NDCGoldSmelt*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCGoldSmelt)))
    smelt->SendGoldSmeltSynthes(request);
}

void WinNewBag::SendUnlock(int32_t group) {
  if (!AcceptRequestClick()) return;
  Pb::Synthes_SectionUnLock_Req request;
  request.set_groupid(group);
  if (auto* smelt = static_cast<NDCGoldSmelt*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCGoldSmelt)))
    smelt->SendGoldSmeltUnlock(request);
}

// --- Results and effects ---

void WinNewBag::ResGoldSmeltSynthes(const Pb::Synthes_Resp& answer) {
  // The effects come before the reload, because the reload refills costItems, and after a level-up
  // the new formula may use other cells than the ones just spent.
  ShowHCFX();
  if (answer.iscrit()) ShowCriticalHit(kCritMultiplier);
  ShowInitBagFunc(static_cast<int>(curr_Type_open));
}

// The redraw reads the section's lock flag again, so once the user's data marks it unlocked the
// compose panel takes the place of the lock panel.
void WinNewBag::ResGoldSmeltUnlock() { ShowInitBagFunc(static_cast<int>(curr_Type_open)); }

void WinNewBag::PlayEffect(SceneObject* cell, const char* asset) {
  if (!cell) return;
  // The asset arrives later, when the cell may already be gone, so the callback checks a Ref
  // instead of using the pointer.
  const engine::Ref<SceneObject> target(cell);
  StartRoutine(BundleLoader::LoadAssetAsync(
      "bag_ui", asset,
      [target](std::shared_ptr<engine::Asset> loaded) {
        // Gives null both when nothing was loaded and when the asset is of another kind; in either
        // case no effect is played.
        auto prefab = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
        SceneObject* parent = target.get();
        if (!prefab || !parent) return;
        SceneObject* effect = engine::Instantiate(*prefab, parent);
        if (!effect) return;
        effect->SetName(kEffectName);
        effect->SetLocalScale({1, 1, 1});
        effect->SetLocalPosition({0, 0, 0});
        // The two seconds count from the moment the effect is created, so a slow load does not
        // shorten it.
        engine::Destroy(effect, WinNewBag::kEffectSeconds);
      },
      engine::AssetKind::SceneObjectTemplate));
}

void WinNewBag::ShowHCFX() {
  for (const auto& cell : costItems) PlayEffect(cell.get(), kMaterialEffect);
  // A panel without that cell needs no test here, as PlayEffect returns on null.
  if (SceneObject* panel = compose_.get()) PlayEffect(panel->Find("mid/item"), kProductEffect);
}

void WinNewBag::ShowCriticalHit(int32_t multiplier) {
  SceneObject* parent = critPos_.get();
  SceneObject* templ = critTemplate_.get();
  if (!parent || !templ) return;
  // Each hit gets its own copy, so two in quick succession overlap instead of restarting one text.
  SceneObject* hit = engine::Instantiate(templ, parent, false);
  hit->SetName(std::to_string(multiplier));
  hit->SetActive(true);
  hit->SetLocalPosition({0, 0, 0});
  hit->SetLocalRotation(engine::Quaternion::identity());
  hit->SetLocalScale({1, 1, 1});
  // With the multiplier 2 that the synthesis answer passes, the label is the localized text
  // followed by "x2".
  templateparts::SetLabel(hit, Localization::StrFormat(kCritText) + Qz::Format("x{0}", multiplier));
  // The sequence dies with the text (a bag closed meanwhile leaves none).
  engine::DOTween::Sequence()
      .Append(engine::DOLocalMoveY(hit, 50, kCritSeconds))
      .Join(engine::DOScale(hit, 0.7f, kCritSeconds))
      .SetTarget(hit);
  // The delay equals the length of the rise to 50 and the shrink to 0.7, so the text goes as they
  // end; all three share kCritSeconds to stay in step.
  engine::Destroy(hit, kCritSeconds);
}
