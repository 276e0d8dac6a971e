/*
 * Turns a stored release answer into a list of rows and, on a click, forwards the items it
 * brought. OnInit keeps a copy of the answer, Start builds the rows from it, and ShowRow fills one
 * row with the help of GainedExp and Progress, which read level thresholds from the tables. The
 * answer has to be stored before Start runs, because the rows are built just once. Without an
 * answer there are no rows, and the click hands on an empty item list.
 */
#include "pets/handbook/WinPetIllustratedHandbookUpgrade.h"

#include <utility>
#include <vector>

#include "engine/core/AnyParam.h"
#include "protocol/common/NDCBag.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "pets/handbook/HandbookShared.h"
#include "qz/Format.h"
#include "tables/ConstantTables.h"
#include "tables/HandbookTables.h"
#include "ui/windows/TemplateParts.h"


void WinPetIllustratedHandbookUpgrade::Register() {
  engine::ComponentRegistry::Register<WinPetIllustratedHandbookUpgrade>("WinPetIllustratedHandbookUpgrade");
}

void WinPetIllustratedHandbookUpgrade::OnInit(std::any param) {
  // A parameter of another type leaves the optional empty, which the class reads as zero rows and
  // no items.
  if (const auto* response = engine::ParamCast<Pb::Pet_Abandon_Response>(&param)) pet_Abandon_Response = *response;
}

int32_t WinPetIllustratedHandbookUpgrade::GainedExp(const Pb::PetIllExpChangedState& state) {
  int32_t sum = 0;
  // With thresholds 100 at level 2 and 150 at level 3, an entry going from level 2 to level 4 and
  // now holding 30 gives 100 + 150 + 30 = 280. With equal levels the loop does not run and the
  // result is curexp alone.
  for (int32_t lv = state.oldlv(); lv < state.curlv(); ++lv)
    if (const auto row = Config::PetIllustrationsLvData::GetPetIllustrationsLvData(lv)) sum += row->Exp;
  return sum + state.curexp();
}

std::pair<float, int32_t> WinPetIllustratedHandbookUpgrade::Progress(const Pb::PetIllExpChangedState& state) {
  const auto row = Config::PetIllustrationsLvData::GetPetIllustrationsLvData(state.curlv());
  const int32_t need = row ? row->Exp : 0;
  // A missing row and a zero threshold both give 0.0 instead of a division by zero. The casts keep
  // the fraction: 30 of 120 is 0.25, where integer division would give 0.
  return {need == 0 ? 0.0f : static_cast<float>(state.curexp()) / static_cast<float>(need), need};
}

void WinPetIllustratedHandbookUpgrade::Start() {
  MainWin::Start();
  // ShowRow loads icons through this object, so it has to exist before the rows are filled below.
  winPetParent = std::make_unique<WinPetParent>(this);
  engine::SceneObject* root = gameObject();
  bg_tran = engine::Ref<engine::SceneObject>(root->Find("bg"));
  item_clone_list = engine::Ref<engine::SceneObject>(root->Find("bg/scroll/list"));
  item_clone = engine::Ref<engine::SceneObject>(root->Find("bg/scroll/list/item"));
  info_text = engine::Ref<engine::SceneObject>(root->Find("bg/info"));
  if (const auto constants = Config::GameConstant::GetItemDefault()) templateparts::SetLabel(info_text.get(), constants->illustration_tips);
  const int count = pet_Abandon_Response ? pet_Abandon_Response->changedillstates_size() : 0;
  if (item_clone_list && item_clone) {
    // The template item is itself a child of the list and is taken to be child 0, so entry i fills
    // child i + 1. An entry without a child to go to is skipped.
    InitListData(item_clone_list.get(), item_clone.get(), count, 1);
    for (int i = 0; i < count; ++i)
      if (i + 1 < static_cast<int>(item_clone_list->childCount()))
        ShowRow(item_clone_list->GetChild(i + 1), pet_Abandon_Response->changedillstates(i));
  }
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetIllustratedHandbookUpgrade>(this),
                                     [this](engine::PointerEventData&) {
                                       std::vector<std::pair<int32_t, int64_t>> items;
                                       if (pet_Abandon_Response)
                                         for (const auto& entry : pet_Abandon_Response->items())
                                           items.emplace_back(entry.key(), entry.value());
                                       // The hook may be unset, in which case the window just
                                       // closes.
                                       if (NDCBag::Hooks::RewardManager_SetReward)
                                         NDCBag::Hooks::RewardManager_SetReward(items);
                                       Close();
                                     }),
                   UIType::CommonButton);
}

void WinPetIllustratedHandbookUpgrade::ShowRow(engine::SceneObject* row, const Pb::PetIllExpChangedState& state) {
  if (!row) return;
  if (engine::SceneObject* icon = row->Find("icon_bg"))
    winPetParent->RefreshItemIcon(state.id(), icon, WinPetParent::LoadImgType::竖版, false, "icon");
  templateparts::SetLabel(row->Find("bg/lv"), Qz::Format("LV{0}", state.curlv()));
  templateparts::SetLabel(row->Find("bg/exp"), Qz::Format("Exp+{0}", GainedExp(state)));
  // The bar takes the share while its label prints the raw numbers: 0.25 beside 30/120.
  const auto [value, need] = Progress(state);
  if (engine::SceneObject* bar = row->Find("bg/Slider")) {
    if (auto* slider = bar->GetComponent<engine::Slider>()) slider->SetValueWithoutNotify(value);
    templateparts::SetLabel(bar->Find("Text"), Qz::Format("{0}/{1}", state.curexp(), need));
  }
}
