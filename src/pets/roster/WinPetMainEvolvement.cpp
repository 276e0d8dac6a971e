/*
 * Draws a pet's evolution chains, the cost and condition of the next form, and the estimated
 * chance of a better aptitude grade. Start resolves the objects and calls InitPetEvolvementData,
 * which reuses cells and arrows through LayOut, marks the pet's own form and passes the next one
 * to ShowEvolvementPropertyInfo. That method fills records, limit_ and evoId_, which OnEvolve
 * reads at the press, so it has to run before the button is of use. The chance text goes its own
 * way by messages: a consume-info broadcast is saved and computed, and the result is broadcast
 * again to reach the label.
 */
#include "pets/roster/WinPetMainEvolvement.h"

#include <fmt/format.h>

#include <array>

#include "engine/core/AnyParam.h"
#include "net/Messenger.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/localization/RichColour.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Item = WinPetMainEvolvement::PetEvoItemData;

// Gives back the id itself when there is no translation.
std::string Text(const std::string& id) { return Localization::GetString(id).value_or(id); }

// The where-to-get window takes a list of ids; here it holds the one pet kind.
void OpenGetWay(int32_t kind) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::vector<int32_t>{kind}))
      .SetShowCoverBack(true)
      .Open();
}

}  // namespace

void WinPetMainEvolvement::Register() {
  engine::ComponentRegistry::Register<WinPetMainEvolvement>("WinPetMainEvolvement");
}

// Writes the evolution stage's name in the stage's colours. The first colour is for the letters,
// the following ones for the label's outlines in component order.
void WinPetMainEvolvement::GetPetJHName(int64_t ProtoId, SceneObject* text) {
  auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
  const auto kind = Config::PetData::GetPetData(ProtoId);
  const auto constants = Config::GameConstant::GetItemDefault();
  // Guard: a missing kind or constants row, or a stage below 1, has no entry
  // in the stage lists; a list shorter than the stage reads as empty.
  if (!label || !kind || !constants || kind->pet_stage < 1) return;
  // Stages count from 1 and the lists from 0, so stage 1 reads entry 0.
  const size_t stage = static_cast<size_t>(kind->pet_stage - 1);
  static const Config::Array<Config::Text> kNone;
  const auto& cols = stage < constants->pet_depaCol.size() ? constants->pet_depaCol[stage] : kNone;
  const std::string name = stage < constants->evoStageName.size() ? Text(constants->evoStageName[stage]) : "";
  label->SetText(RichColour::Wrap(cols.size() > 0 ? cols[0] : "", name));
  const auto outlines = text->GetComponents<engine::Outline>();
  // Stops at whichever runs out first: with three colours, outline 0 takes cols[1], outline 1
  // takes cols[2] and a third outline keeps its own colour. A colour that cannot be parsed also
  // leaves its outline alone.
  for (size_t i = 0; i < outlines.size() && i + 1 < cols.size(); ++i) {
    float rgba[4];
    if (engine::RichText::ParseColor(cols[i + 1], rgba))
      outlines[i]->SetEffectColor(engine::Color{rgba[0], rgba[1], rgba[2], rgba[3]});
  }
}

// --- Life ---

void WinPetMainEvolvement::Awake() {
  WinPlug::Awake();
  Receive(PetPages::kRedraw, &WinPetMainEvolvement::Redraw);
}

// Stores just the hub and registers the page in its slot; lookups and drawing wait for Start.
// Without a WinPet as host, winPet stays empty and InitPetEvolvementData logs and returns.
void WinPetMainEvolvement::OnInit(std::any param) {
  auto* const* host = engine::ParamCast<MainWin*>(&param);
  auto* hub = host ? dynamic_cast<WinPet*>(*host) : nullptr;
  if (!hub) return;
  winPet = engine::Ref<WinPet>(hub);
  hub->pet_menu_detail[static_cast<size_t>(WinPet::PET_MENU::btn_evolvement)] = engine::Ref<SceneObject>(gameObject());
}

void WinPetMainEvolvement::Start() {
  WinPlug::Start();
  InitPetEvolvementUI();
}

// Recomputes the chain's layout when the page is shown again. The list reference is empty until
// Start has filled it, hence the test.
void WinPetMainEvolvement::OnEnable() {
  WinPlug::OnEnable();
  engine::Canvas::ForceUpdateCanvases();
  if (auto* r = evolvement_pet_preview_item_list ? evolvement_pet_preview_item_list->GetComponent<engine::RectTransform>()
                                                 : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void WinPetMainEvolvement::OnDestroy() {
  listener_.RemoveAllListener();
  // The arrow's blink loops without end and writes to this graphic, so it has to be stopped before
  // the object goes.
  if (SceneObject* arrow = save_up_jiantou_tran.get())
    if (auto* image = arrow->GetComponent<engine::Graphic>()) engine::DOTween::Kill(image);
  WinPlug::OnDestroy();
}

// Resolves everything below "bg", hides the templates, attaches the listeners and then draws once.
// Without "bg" nothing is attached or drawn.
void WinPetMainEvolvement::InitPetEvolvementUI() {
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  SceneObject* root = gameObject()->Find("bg");
  if (!root) return;
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  evolvement_pet_item_old = find("menu0/menu0/item0");
  evolvement_pet_item_new = find("menu0/menu0/item1");
  evolvement_jiantou_obj = find("menu0/menu0/img");
  evolvement_condition_text = find("pet_preview_pic/tittle0");
  const std::string cost = "menu1/pet_evolvement/";
  evolvement_consume_item_list = find(cost + "scroll/list");
  evolvement_consume_item_clone = find(cost + "scroll/list/item");
  templateparts::Show(evolvement_consume_item_clone.get(), false);
  evolvement_consume_gold_item = find(cost + "item/gold");
  evolvement_consume_qj_jhs_bg = find(cost + "qjjh");
  evolvement_consume_qj_jhs_item = find(cost + "qjjh/item");
  evolvement_consume_zf = find(cost + "zf");
  templateparts::Show(evolvement_consume_zf.get(), false);
  evolvement_consume_info_ts = find("menu1/info");
  if (SceneObject* toggle = root->Find(cost + "qjjh/zdxh"))
    evolvement_consume_toggle_ts = engine::Ref<engine::Toggle>(toggle->GetComponent<engine::Toggle>());
  evolvement_consume_menu1 = find("menu1");
  evolvement_btn = find("menu1/btn_evolvement");
  evolvement_pet_preview = find("pet_preview_pic");
  evolvement_pet_preview_item_scroll = find("pet_preview_pic/scroll");
  evolvement_pet_preview_item_list = find("pet_preview_pic/scroll/list");
  // The positions in this list are used as plain numbers further down: 0 is the cell template, 1
  // the arrow template, 2 the main line, 3 the fork arrows, 5 and 6 the two branch lines, 7 and 8
  // the containers where cells and arrows are parked between draws. A change of order has to be
  // followed in LayOut, InitPetEvolvementData and OnPreviewClick.
  const char* parts[] = {"item_container/item", "item_img_container/item_img", "list0", "item_img0", "list1",
                         "list1/list0", "list1/list1", "item_container", "item_img_container"};
  for (size_t i = 0; i < 9; ++i)
    evolvement_pet_preview_item_clones[i] =
        engine::Ref<SceneObject>(evolvement_pet_preview_item_list ? evolvement_pet_preview_item_list->Find(parts[i]) : nullptr);
  templateparts::Show(evolvement_pet_preview_item_clones[0].get(), false);
  templateparts::Show(evolvement_pet_preview_item_clones[1].get(), false);

  engine::Ref<WinPetMainEvolvement> self(this);
  if (SceneObject* button = evolvement_btn.get()) {
    auto* rp = button->AddComponent<RPP::RPPListener>();
    engine::Ref<WinPet> hub = winPet;
    // The check depends on the next form chosen on this page, which is -1 until one is set.
    // ShowEvolvementPropertyInfo therefore broadcasts the evolution event after each change of it.
    rp->RegRPPEvents({GlobalEvent_Type::红点_宠物_进化更新, GlobalEvent_Type::红点_宠物_刷新宠物}, [self, hub] {
      const Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
      const int32_t target = self && self->savePetEvoItemDataNext ? self->savePetEvoItemDataNext->pet_config_id : -1;
      return pet && pet->RPPCheckPetEvolvement(target);
    });
    rp->OnUpdateEvent();
  }
  // First step of the chance text: the info is saved and computed by SetEvolvementConsumeInfoTS,
  // which broadcasts a string that the second listener writes to the label.
  listener_.AddListener(
      PetCostRows::kConsumeInfoEvent, Messenger::Callback<PetCostRows::ConsumeInfo>(self, [self](PetCostRows::ConsumeInfo info) {
        if (self) self->SetEvolvementConsumeInfoTS(info);
      }));
  listener_.AddListener(RefreshEvolvementConsumeInfoTSStr,
                                     Messenger::Callback<std::string>(self, [self](std::string text) {
                                       if (self) self->RefreshEvolvementConsumeInfoTS(text);
                                     }));
  // Replays the last saved info, so the chance is computed again with the new stone setting. With
  // nothing saved, the type is set to CONSUME_PETS, which SetEvolvementConsumeInfoTS ignores.
  if (engine::Toggle* toggle = evolvement_consume_toggle_ts.get())
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [self](bool) {
      if (!self) return;
      PetCostRows::ConsumeInfo info = self->save ? *self->save : PetCostRows::ConsumeInfo{};
      if (!self->save) info.type = PetCostRows::CONSUME_PETS;
      Messenger::Broadcast(PetCostRows::kConsumeInfoEvent, info);
    }));
  templateparts::OnTap(
      this, root->Find("pet_preview_pic/see_btn"),
      [self] {
        WinPet* hub = self ? self->winPet.get() : nullptr;
        auto manager = WindowManager::Instance();
        if (!hub || !manager) return;
        manager
            ->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_esoteric_preview,
                           "WinPetPropertyEsotericPreview")
            ->SetParam(std::any(std::vector<std::any>{std::any(hub->GetCurrShowPet()), std::any(hub)}))
            .SetShowCoverBack(true)
            .Open();
      },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  SceneObject* info = root->Find("menu1/info_btn");
  templateparts::OnTap(
      this, info,
      [info = engine::Ref<SceneObject>(info)] {
        auto manager = WindowManager::Instance();
        if (!manager || !info) return;
        manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_tip, "WinPetPropertyTip")
            ->SetParam(std::any(std::vector<std::any>{std::any(Localization::GetString("-300735").value_or("")),
                                                      std::any(info->position() + engine::Vector3{1.2f, 0.1f, 0})}))
            .SetShowCoverBack(false)
            .Open();
      },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  // Last, because drawing needs the references, the hidden templates and the listeners set up
  // above.
  InitPetEvolvementData();
}

// --- Drawing ---

void WinPetMainEvolvement::InitPetEvolvementData() {
  WinPet* hub = winPet.get();
  Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  if (!pet) {
    Qz::Logger::LogError("InitPetEvolvementData pet is null!!!");
    return;
  }
  WinPetParent& helper = *hub->winPetParent;
  helper.RefreshPetItemInfo(pet, evolvement_pet_item_old.get());
  // The tap handler keeps the number and not the pet, so it does not depend on the pet still
  // existing.
  const int32_t kind = pet->ProtoId;
  templateparts::OnTap(
      this, evolvement_pet_item_old.get(), [kind] { OpenGetWay(kind); }, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  // Starts from the state without a fork; LayOut shows the fork arrows again when it meets a
  // branch entry.
  for (size_t i : {2, 5, 6}) templateparts::Show(evolvement_pet_preview_item_clones[i].get(), true);
  templateparts::Show(evolvement_pet_preview_item_clones[3].get(), false);
  static const Config::PetEvoData::Chains kNoLines;
  // A kind without chains is drawn as an empty list, which also removes the cells left from the
  // pet before.
  const auto* found = Config::PetEvoData::GetPetEvoItemDataListByPetConfigId(pet->ProtoId);
  const auto& lines = found ? *found : kNoLines;
  const auto length = Config::PetEvoData::GetPetEvoLength(lines);
  SceneObject* content = evolvement_pet_preview_item_list.get();
  auto* fitter = content ? content->GetComponent<engine::ContentSizeFitter>() : nullptr;
  auto* group = content ? content->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  auto* rect = content ? content->GetComponent<engine::RectTransform>() : nullptr;
  // A short chain gets a fixed width and is centred, and the fitter has to be off or it would
  // replace that width. From 5 on, the fitter sizes the content and the cells start at the left.
  if (length[0] < 5) {
    if (fitter) fitter->SetEnabled(false);
    if (rect) rect->SetSizeDelta({445, rect->sizeDelta().y});
    if (group) group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  } else {
    if (fitter) fitter->SetEnabled(true);
    if (group) group->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  }
  // Removes surplus cells from position length[1] on: with 7 cells and a length of 5, index 5 is
  // destroyed and erased twice.
  while (savePetEvolvementItemList.size() > static_cast<size_t>(length[1])) {
    if (SceneObject* cell = savePetEvolvementItemList[static_cast<size_t>(length[1])].get()) engine::DestroyImmediate(cell);
    savePetEvolvementItemList.erase(savePetEvolvementItemList.begin() + length[1]);
  }
  // Parks the kept cells and arrows outside the lines, so that LayOut fills empty containers.
  // Leftovers would upset the sibling order from which the next arrow is found.
  for (const auto& cell : savePetEvolvementItemList)
    if (SceneObject* c = cell.get()) c->SetParent(evolvement_pet_preview_item_clones[7].get(), false);
  for (const auto& arrow : savePetEvolvementItemImgList)
    if (SceneObject* a = arrow.get()) a->SetParent(evolvement_pet_preview_item_clones[8].get(), false);
  if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);

  const PetEvoItemData* current = nullptr;
  SceneObject* currentCell = nullptr;
  size_t arrowsUsed = 0;
  LayOut(lines, pet, &current, &currentCell, &arrowsUsed);
  // Both stay null when the pet's own kind is not in its chains; then no cell is marked and the
  // cost panel is not redrawn here.
  if (current && currentCell) {
    ChooseEvolvementPet(pet, currentCell, current->pet_config_id);
    const auto next = Config::PetEvoData::GetPetEvoItemDataNext(pet->ProtoId, lines);
    const PetEvoItemData* target = next.empty() ? nullptr : &next[0];
    SceneObject* arrow = nullptr;
    if (target) {
      const auto* here = Config::PetEvoData::GetPetEvoItemData(pet->ProtoId, lines);
      // At a fork the arrow to blink is the fork's first child, matching next[0]. Elsewhere it is
      // the sibling right after the current cell, since LayOut lines them up as cell, arrow, cell;
      // if that sibling has a child, the child is taken.
      if (here && here->is_intersection) {
        SceneObject* fork = evolvement_pet_preview_item_clones[3].get();
        arrow = fork && fork->childCount() > 0 ? fork->GetChild(0) : nullptr;
      } else if (SceneObject* parent = currentCell->parent()) {
        const int at = currentCell->GetSiblingIndex() + 1;
        if (at < parent->childCount()) {
          arrow = parent->GetChild(at);
          if (arrow->childCount() > 0) arrow = arrow->GetChild(0);
        }
      }
    }
    ShowEvolvementPropertyInfo(pet, target, arrow);
  }
  // LayOut takes arrows from the front of the list, so the unused ones are at the back: with 5
  // arrows and 3 used, the last two are destroyed.
  while (savePetEvolvementItemImgList.size() > arrowsUsed) {
    if (SceneObject* a = savePetEvolvementItemImgList.back().get()) engine::DestroyImmediate(a);
    savePetEvolvementItemImgList.pop_back();
  }
  engine::Canvas::ForceUpdateCanvases();
  if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Places one cell per chain entry, with an arrow before each cell except the first in its
// container, reusing objects before cloning. It reports the entry and cell of the pet's own kind
// and how many arrows were used. The entry pointer points into lines, so it is valid as long as
// they are.
void WinPetMainEvolvement::LayOut(const Config::PetEvoData::Chains& lines, Model::Pet* pet,
                                  const PetEvoItemData** current, SceneObject** currentCell, size_t* arrowsUsed) {
  WinPet* hub = winPet.get();
  size_t offset = 0;
  int arrow = -1;
  int counters[3] = {0, 0, 0};
  for (size_t j = 0; j < lines.size(); ++j) {
    for (size_t k = 0; k < lines[j].size(); ++k) {
      const PetEvoItemData& entry = lines[j][k];
      SceneObject* cell = nullptr;
      // Cells are numbered across all chains: with chains of 3 and 2 entries, the second entry of
      // the second chain is cell 3 + 1 = 4. An empty slot is refilled in place, a missing one
      // appended.
      if (offset + k < savePetEvolvementItemList.size()) cell = savePetEvolvementItemList[offset + k].get();
      if (!cell) {
        cell = WinBase::Clone(evolvement_pet_preview_item_clones[0].get(), false, true);
        if (!cell) continue;
        if (offset + k < savePetEvolvementItemList.size())
          savePetEvolvementItemList[offset + k] = engine::Ref<SceneObject>(cell);
        else
          savePetEvolvementItemList.emplace_back(cell);
      }
      cell->SetActive(true);
      cell->SetName(fmt::format("pet_item{}", j));
      // Index 0 or below is the main line, 1 the first branch, and everything above shares the
      // second branch.
      const int c = entry.branch_line_index <= 0 ? 0 : (entry.branch_line_index == 1 ? 1 : 2);
      SceneObject* container = evolvement_pet_preview_item_clones[c == 0 ? 2 : (c == 1 ? 5 : 6)].get();
      SceneObject* arrowCell = nullptr;
      if (counters[c] >= 1) {
        // Compared as int because arrow starts at -1. With an empty list this is -1 < -1, which is
        // false, so an arrow is cloned.
        if (arrow < static_cast<int>(savePetEvolvementItemImgList.size()) - 1) {
          ++arrow;
          arrowCell = savePetEvolvementItemImgList[static_cast<size_t>(arrow)].get();
        } else {
          arrowCell = WinBase::Clone(evolvement_pet_preview_item_clones[1].get(), false, true);
          if (arrowCell) savePetEvolvementItemImgList.emplace_back(arrowCell);
          ++arrow;
        }
      }
      if (container) {
        // The arrow is added before its cell, and each becomes the last child; this order is what
        // lets the next arrow be found beside the current cell.
        if (arrowCell) {
          arrowCell->SetParent(container, false);
          arrowCell->SetAsLastSibling();
        }
        cell->SetParent(container, false);
        cell->SetAsLastSibling();
      }
      ++counters[c];
      if (c != 0) templateparts::Show(evolvement_pet_preview_item_clones[3].get(), true);
      if (arrowCell) {
        arrowCell->SetActive(true);
        arrowCell->SetName(fmt::format("pet_item_img{}", j));
      }
      if (hub) hub->winPetParent->RefreshItemIcon(entry.pet_config_id, cell, WinPetParent::LoadImgType::横版, false);
      GetPetJHName(entry.pet_config_id, cell->Find("jh_text"));
      // From stage 4 on a number is shown that starts again at 1: stage 4 shows 1, stage 5 shows
      // 2. Reused cells may still show it, so it is hidden explicitly for lower stages.
      if (const auto row = Config::PetData::GetPetData(entry.pet_config_id)) {
        SceneObject* mega = cell->Find("mega_text");
        templateparts::Show(mega, row->pet_stage >= 4);
        if (row->pet_stage >= 4) templateparts::SetLabel(mega, std::to_string(row->pet_stage - 3));
      }
      // The handler outlives this call, so it takes a copy of the entry and the pet's id; the pet
      // is looked up again at the tap, and nothing happens if it is gone.
      const PetEvoItemData copy = entry;
      const int64_t petId = pet->Id;
      engine::Ref<SceneObject> cellRef(cell);
      templateparts::OnTap(
          this, cell,
          [this, copy, petId, cellRef] {
            if (Model::Pet* p = RosterShared::MyPet(petId); p && cellRef) OnPreviewClick(p, copy, cellRef.get());
          },
          UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
      if (entry.pet_config_id == pet->ProtoId) {
        *current = &entry;
        *currentCell = cell;
      }
    }
    offset += lines[j].size();
  }
  *arrowsUsed = static_cast<size_t>(arrow + 1);
}

// A tap selects the cell and previews its model. The cost panel follows only when the pet stands
// at a fork and the tapped entry lies on a branch, because elsewhere there is a single next form
// to pay for.
void WinPetMainEvolvement::OnPreviewClick(Model::Pet* pet, const PetEvoItemData& entry, SceneObject* cell) {
  ChooseEvolvementPet(pet, cell, entry.pet_config_id);
  const auto* lines = Config::PetEvoData::GetPetEvoItemDataListByPetConfigId(pet->ProtoId);
  if (!lines || lines->size() <= 1 || entry.branch_line_index == 0) return;
  const auto* here = Config::PetEvoData::GetPetEvoItemData(pet->ProtoId, *lines);
  if (!here || !here->is_intersection) return;
  const auto next = Config::PetEvoData::GetPetEvoItemDataNext(pet->ProtoId, *lines);
  size_t i = 0;
  const PetEvoItemData* target = nullptr;
  // Finds the next form on the tapped branch. Its position i also picks the fork's arrow, so the
  // fork's children have to be in the same order as the next forms.
  for (; i < next.size(); ++i)
    if (next[i].branch_line_index == entry.branch_line_index) {
      target = &next[i];
      break;
    }
  if (!target) i = 0;
  SceneObject* fork = evolvement_pet_preview_item_clones[3].get();
  // Without a form on that branch both target and arrow are null, and the call below empties the
  // cost panel.
  SceneObject* arrow = target && fork && static_cast<size_t>(fork->childCount()) > i ? fork->GetChild(static_cast<int>(i)) : nullptr;
  ShowEvolvementPropertyInfo(pet, target, arrow);
}

void WinPetMainEvolvement::ChooseEvolvementPet(Model::Pet* pet, SceneObject* cell, int32_t pet_proto_id) {
  // The old mark goes off before the new one goes on, so choosing the same cell twice leaves it
  // marked.
  if (SceneObject* old = SaveEvolvementPetItem.get()) templateparts::Show(old->FindChild("choose"), false);
  SaveEvolvementPetItem = engine::Ref<SceneObject>(cell);
  if (cell) templateparts::Show(cell->FindChild("choose"), true);
  // The hub's preview shows the chosen form's model.
  if (WinPet* hub = winPet.get()) hub->RefreshPetModel(pet, pet_proto_id, true);
}

// Draws the cost panel for one next form, or hides it when there is none, and moves the blinking
// to the given arrow. It also sets what a press on the evolve button will use.
void WinPetMainEvolvement::ShowEvolvementPropertyInfo(Model::Pet* pet, const PetEvoItemData* next,
                                                      SceneObject* jiantou_tran) {
  // Copied, because callers pass a pointer into a local list that ends with their call.
  savePetEvoItemDataNext = next ? std::optional<PetEvoItemData>(*next) : std::nullopt;
  templateparts::Show(evolvement_consume_menu1.get(), next != nullptr);
  WinPet* hub = winPet.get();
  if (!next || !hub) {
    templateparts::Show(evolvement_consume_item_list.get(), false);
    templateparts::Show(evolvement_pet_item_new.get(), false);
    templateparts::Show(evolvement_jiantou_obj.get(), false);
    templateparts::Show(evolvement_btn.get(), false);
    templateparts::SetLabel(evolvement_condition_text.get(), Text("-1000216"));
    // Leaves no cost records from the form shown before.
    records.clear();
  } else {
    const auto target = Config::PetData::GetPetData(next->pet_config_id);
    const Config::Array<Config::Array<int32_t>>* refs = nullptr;
    if (target) refs = target->pet_evo1.size() > 0 ? &target->pet_evo1 : &target->pet_evo2;
    const auto info = Model::Pet::GetEvolvementInfoData(refs, static_cast<int32_t>(next->petEvoIndex), pet);
    // A copy of the rows, as the gold row is taken out and a pet row may be added, and the table's
    // own list must stay unchanged.
    std::vector<Config::Array<int32_t>> working;
    if (info.consume)
      for (const auto& row : *info.consume) working.push_back(row);
    templateparts::Show(evolvement_consume_item_list.get(), true);
    templateparts::Show(evolvement_pet_item_new.get(), true);
    templateparts::Show(evolvement_jiantou_obj.get(), true);
    templateparts::Show(evolvement_btn.get(), true);
    // The first row whose second number is 1 goes to the gold cell and leaves the list, so it is
    // not drawn twice. If there is none, the default row shows an amount of 0. The loop has to
    // stop after the erase, which invalidates its iterator.
    Config::Array<int32_t> gold{1, 1, 0};
    for (auto it = working.begin(); it != working.end(); ++it)
      if (it->size() > 1 && (*it)[1] == 1) {
        gold = *it;
        working.erase(it);
        break;
      }
    hub->winPetParent->RefreshPetItemInfo(pet, evolvement_pet_item_new.get(), 0, 0, next->pet_config_id);
    const int32_t targetKind = next->pet_config_id;
    templateparts::OnTap(
        this, evolvement_pet_item_new.get(), [targetKind] { OpenGetWay(targetKind); },
        UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
    std::optional<Config::Array<int32_t>> stone;
    // The pet rule can add two costs: ex_consume becomes the stone cell, and a positive
    // consume_num adds a row of type 3. For a pet of kind 101 and rule 7 that row is {3, 101, 7};
    // the last number is the rule's id, not an amount.
    if (const auto rule = Config::PetConsume::GetItem(info.petConsume)) {
      if (rule->ex_consume.size() > 0) stone = rule->ex_consume;
      if (rule->consume_num > 0) working.push_back(Config::Array<int32_t>{3, pet->ProtoId, info.petConsume});
    }
    templateparts::Show(evolvement_consume_qj_jhs_bg.get(), stone.has_value());
    // Created at the first draw that has a next form and then kept, as it needs the hub's
    // winPetParent.
    if (!rows_) rows_ = std::make_unique<PetCostRows>(*hub->winPetParent);
    // The stone and the gold cells first, bound as list rows are (bag count,
    // where-to-get click), then the list, whose redraw empties the records:
    // the evolve click checks the list rows only.
    records.clear();
    if (stone)
      rows_->RefreshConsumeItem(pet, *stone, evolvement_consume_qj_jhs_item.get(), &records, PetCostRows::EVO_PETS,
                                &hub->saveBattlePetInfo);
    rows_->RefreshConsumeItem(pet, gold, evolvement_consume_gold_item.get(), &records, PetCostRows::EVO_PETS,
                              &hub->saveBattlePetInfo);
    const Config::Array<Config::Array<int32_t>> list(std::move(working));
    rows_->RefreshConsumeItemList(pet, &list, evolvement_consume_item_list.get(), evolvement_consume_item_clone.get(),
                                  &records, PetCostRows::EVO_PETS, &hub->saveBattlePetInfo);
    templateparts::SetLabel(evolvement_condition_text.get(), info.limitText);
    // Kept for OnEvolve, which checks this limit again at the press.
    limit_ = info.limit;
    evoId_ = refs && refs->size() > 0 && (*refs)[0].size() > 0 ? (*refs)[0][0] : 0;
    engine::Ref<WinPetMainEvolvement> self(this);
    templateparts::OnTap(
        this, evolvement_btn.get(),
        [self] {
          if (self) self->OnEvolve();
        },
        UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  }
  if (SceneObject* old = save_up_jiantou_tran.get())
    if (auto* image = old->GetComponent<engine::Graphic>()) {
      // Stopping leaves the alpha wherever the blink was, so the colour is set back to opaque
      // before the arrow is let go.
      engine::DOTween::Kill(image);
      image->SetColor(engine::Color{1, 1, 1, 1});
    }
  save_up_jiantou_tran = engine::Ref<SceneObject>(jiantou_tran);
  if (auto* image = jiantou_tran ? jiantou_tran->GetComponent<engine::Graphic>() : nullptr) {
    image->SetColor(engine::Color{1, 1, 1, 1});
    // Fades from full to 0.1 alpha in one second and starts over without end. SetTarget is what
    // lets Kill(image) find this tween later.
    engine::DOColor(image, engine::Color{1, 1, 1, 0.1f}, 1.0f).SetLoops(-1, engine::LoopType::Restart).SetTarget(image);
  }
  // Makes the evolve button's red point check the next form set at the top of this method.
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_进化更新);
}

// Sends the evolution when the pet meets the limit and the records are filled; otherwise it shows
// a tip, where an unmet limit goes before missing items. Pet, limit and records are read at the
// press, not when the panel was drawn.
void WinPetMainEvolvement::OnEvolve() {
  WinPet* hub = winPet.get();
  Model::Pet* pet = hub ? hub->GetCurrShowPet() : nullptr;
  if (!pet) return;
  const std::string text = pet->GetLimitCondits(limit_);
  if (text.empty() && PetCostRows::IsReachConsumeItem(&records)) {
    Pb::Pet_Evo msg;
    msg.set_id(pet->Id);
    msg.set_evoid(evoId_);
    // The message names just the chosen pets, which are in the records of type 3; the other
    // records count for the check above but are not sent.
    for (const auto& record : records)
      if (record && record->type == 3 && record->consume_items)
        for (int32_t id : *record->consume_items) msg.add_costpetids(id);
    engine::Toggle* toggle = evolvement_consume_toggle_ts.get();
    msg.set_isusestone(toggle && toggle->isOn());
    if (NDCPet* controller = modelPet.get()) controller->SendPetEvo(msg);
    return;
  }
  templateparts::Tip(text.empty() ? std::string("-300261") : text, 2);
}

// --- The aptitude-grade chance ---

void WinPetMainEvolvement::RefreshEvolvementConsumeInfoTS(std::string str) { templateparts::SetLabel(evolvement_consume_info_ts.get(), str); }

void WinPetMainEvolvement::SetEvolvementConsumeInfoTS(const PetCostRows::ConsumeInfo& pam) {
  // The event also carries infos of other pages' types; those must not replace the saved one.
  if (pam.type != PetCostRows::EVO_PETS) return;
  Model::Pet* pet = RosterShared::MyPet(pam.petId);
  if (!pet || !pam.choose_pets || !evolvement_consume_toggle_ts) {
    Qz::Logger::LogError("evolvement_consume_toggle_ts || choose_pets || pet is null");
    return;
  }
  // Saved before computing, so that the stone toggle can replay it. When ChanceText gives no
  // value, the label keeps its text.
  save = pam;
  const auto text = ChanceText(pet, *pam.choose_pets, pam.saveConsumeItems ? &*pam.saveConsumeItems : nullptr,
                               evolvement_consume_toggle_ts->isOn());
  if (text) Messenger::Broadcast(RefreshEvolvementConsumeInfoTSStr, *text);
}

// Estimates the chance that evolving with the chosen pets raises the aptitude grade, as a finished
// text. It tests for a higher grade, for enough chosen pets and for a sufficient average score,
// then multiplies a base chance q by the chance from getRate that the gains reach the missing
// score. No value comes back only without a pet or the constants row.
std::optional<std::string> WinPetMainEvolvement::ChanceText(const Model::Pet* P, const std::vector<int32_t>& chosen,
                                                            const PetCostRows::SaveConsumeItems* counters,
                                                            bool stoneOn) {
  if (!P) return std::nullopt;
  const auto k = Config::PetEvoConstant::GetItemDefault();
  // Guard: without the evolution constants row there are no rates to use.
  if (!k) return std::nullopt;
  if (!Model::Pet::IsHaveAptitude(P->GetPetAptitudeIndex() + 1)) return Text("-1001570");
  double s = 0;
  // The stone bonus s is set only when counters are given and the stone is on. Without counters,
  // one chosen pet is enough to go on.
  if (counters) {
    if (counters->max < counters->num) return Text("-1001569");
    s = stoneOn ? k->miracle_strengthen_rate : 0;
  } else if (chosen.empty()) {
    return Text("-1001569");
  }
  auto percentText = [&](double percent) {
    return Localization::StrFormat("-1001568", P->GetPetAptitudeName(),
                                   Model::Pet::GetPetAptitudeName(P->GetPetAptitudeIndex() + 1),
                                   Qz::Format("<color=#{0}>{1:F2}%</color>", GetEvolvementConsumeInfoTSColorStr(percent),
                                              percent));
  };
  const size_t n = chosen.size();
  const float own = static_cast<float>(P->GetPetScore());
  // Guard: with no chosen id (counters that ask for none) every average would
  // be 0 / 0 and the text would read "NaN%"; show no chance instead.
  if (n == 0) return percentText(0);
  // Sums over the chosen pets, in this order: total score, individual ratio, character,
  // characteristic, born position and super skill. An id that is not found is logged and adds
  // nothing, but n still counts it: a score of 80 and one missing id average 40.
  float sum[6] = {0, 0, 0, 0, 0, 0};
  for (int32_t id : chosen) {
    const Model::Pet* c = Model::User::Me ? Model::User::Me->GetPet(id) : nullptr;
    if (!c) {
      Qz::Logger::LogError("选择的消耗宠物背包中未找到 id = " + std::to_string(id));
      continue;
    }
    sum[0] += static_cast<float>(c->GetPetScore());
    sum[1] += static_cast<float>(c->indiviRatio);
    sum[2] += static_cast<float>(c->GetCharacterQualityScore(0));
    sum[3] += static_cast<float>(c->GetCharacteristicQualityScore(0));
    sum[4] += static_cast<float>(Config::EsotericBornPos::GetEsotericBornPosScore(c->mcSkillBornPosCount));
    sum[5] += static_cast<float>(Config::SuperSkill::GetSuperSkillScore(c->isOri ? 1 : 0));
  }
  float avg[6];
  for (int i = 0; i < 6; ++i) avg[i] = sum[i] / static_cast<float>(n);
  // The average score, raised by the bonus, has to exceed a share of the pet's own score. If that
  // share were 0.9 and the own score 1000, an average of 900 with a bonus of 0.2 gives 1080 - 900
  // = 180 and passes, while 700 without bonus gives -200 and ends here.
  const float gate = avg[0] * static_cast<float>(1 + s) - static_cast<float>(k->upgrade_score_rate) * own;
  if (gate <= 0) return Text("-1001567");
  const auto& g = k->guarantee_score_base;
  // Turns a score difference into a base for the chance. If g were {2, 1, 0}, a lead of 5 stays 5,
  // a lead of 0.5 is lifted to 2, a tie gives 1 and a deficit gives 0. Missing entries count as 0.
  auto adjust = [&g](float diff) -> double {
    const double d = diff;
    if (d > 0) return std::max(d, static_cast<double>(g.size() > 0 ? g[0] : 0));
    if (d == 0) return g.size() > 1 ? g[1] : 0;
    return g.size() > 2 ? g[2] : 0;
  };
  const double dChar = adjust(avg[2] - static_cast<float>(P->GetCharacterQualityScore(0)));
  const double dCharistic = adjust(avg[3] - static_cast<float>(P->GetCharacteristicQualityScore(0)));
  const double dEso =
      adjust(avg[4] - static_cast<float>(Config::EsotericBornPos::GetEsotericBornPosScore(P->mcSkillBornPosCount)));
  const double dSp = adjust(avg[5] - static_cast<float>(Config::SuperSkill::GetSuperSkillScore(P->isOri ? 1 : 0)));
  // Chance of each of the four parts to improve: the adjusted difference times the part's rate,
  // rounded, then raised by the bonus.
  const double pChar = (1 + s) * CeilToDouble(dChar * k->character_rate);
  const double pCharistic = (1 + s) * CeilToDouble(dCharistic * k->characteristic_rate);
  const double pEso = (1 + s) * CeilToDouble(dEso * k->esoteric_rate);
  const double pSp = (1 + s) * CeilToDouble(dSp * k->spskill_rate);
  // What each part would add to the score by improving one step. For the last two it is the next
  // step's score less the present one, or 0 when the next step has no positive score.
  const double gChar = GetPropertyScoreChance(P->GetCharacterQualityScore(1), 1, P->GetCharacterQualityScore(0));
  const double gCharistic =
      GetPropertyScoreChance(P->GetCharacteristicQualityScore(1), 1, P->GetCharacteristicQualityScore(0));
  const double eso1 = Config::EsotericBornPos::GetEsotericBornPosScore(P->mcSkillBornPosCount + 1);
  const double gEso = eso1 > 0 ? eso1 - Config::EsotericBornPos::GetEsotericBornPosScore(P->mcSkillBornPosCount) : 0;
  const double sp1 = Config::SuperSkill::GetSuperSkillScore((P->isOri ? 1 : 0) + 1);
  const double gSp = sp1 > 0 ? sp1 - Config::SuperSkill::GetSuperSkillScore(P->isOri ? 1 : 0) : 0;
  const double f = stoneOn ? 1 : k->indivi_rate;
  // The score still missing for the next grade. A higher average ratio among the chosen pets
  // lowers it, in full with the stone and by indivi_rate without: a need of 30 with ratios of 60
  // against 50 and the stone on leaves 30 - 10 = 20.
  const double T = P->GetPetNextAptitudeNeedScore() - CeilToDouble(f * (avg[1] - static_cast<float>(P->indiviRatio)));
  const double q = std::min(1.0, (1 + s) * k->upgrade_success_rate * static_cast<double>(avg[0] / own));
  double chance = q * getRate(gChar, gCharistic, gEso, gSp, pChar, pCharistic, pEso, pSp, T);
  // If no combination reaches the target, one hundredth of q is still shown: q = 0.8 gives about
  // 0.80%. The test after it then catches a q that is not positive.
  if (chance <= 0) chance = q * static_cast<double>(0.01f);
  if (chance <= 0) return Text("-1001567");
  return percentText(std::min(chance, 1.0) * 100);
}

// Adds up the probability of each combination of the four gains that reaches the target, treating
// them as independent. With gains 10, 20, 0, 0, chances 0.5, 0.4, 0, 0 and a target of 20, the
// second alone gives 0.5 * 0.4 = 0.2 and both together 0.2, so the result is 0.4.
double WinPetMainEvolvement::getRate(double a, double b, double c, double d, double A, double B, double C, double D,
                                     double targetScore) {
  if (targetScore <= 0) return 1;
  const double gains[4] = {a, b, c, d};
  const double chances[4] = {A, B, C, D};
  double sum = 0;
  // Each bit of set says whether that part improved. The empty set is left out, since a gain of 0
  // cannot reach a target above 0.
  for (int set = 1; set < 16; ++set) {
    double gain = 0, p = 1;
    for (int i = 0; i < 4; ++i) {
      if (set & (1 << i)) {
        gain += gains[i];
        p *= chances[i];
      } else {
        p *= 1 - chances[i];
      }
    }
    if (gain >= targetScore) sum += p;
  }
  return sum;
}

std::string WinPetMainEvolvement::GetEvolvementConsumeInfoTSColorStr(double ratio) {
  const auto k = Config::PetEvoConstant::GetItemDefault();
  // Takes a percentage, not a fraction. The lower bound belongs to the higher band: 20.99 is band
  // 0, 21 is band 1 and 91 or more is band 4. A missing colour gives an empty string.
  const size_t i = ratio < 21 ? 0 : ratio < 51 ? 1 : ratio < 76 ? 2 : ratio < 91 ? 3 : 4;
  return k && i < k->upgrade_rate_colour.size() ? k->upgrade_rate_colour[i] : std::string();
}
