/*
 * Fills and wires the tip for a single cost row. OnInit takes the pet and the row out of the
 * parameter; Start then looks the pet up again by id, has PetCostRows draw the row and sets the
 * labels from the item table, so OnInit has to run first. A short or missing row leaves the labels
 * as the template has them, but both click handlers are still attached.
 */
#include "pets/roster/WinPetItemInfo.h"

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "pets/roster/RosterShared.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

}  // namespace

void WinPetItemInfo::Register() {
  engine::ComponentRegistry::Register<WinPetItemInfo>("WinPetItemInfo");
}

void WinPetItemInfo::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!slots || slots->size() < 2) return;
  // Keeps the id and not the pointer, so Start fetches the pet afresh; a null pet is stored as 0.
  if (const auto* p = engine::ParamCast<Model::Pet*>(&(*slots)[0])) pet = *p ? (*p)->Id : 0;
  if (const auto* row = engine::ParamCast<std::vector<int32_t>>(&(*slots)[1])) array = *row;
}

void WinPetItemInfo::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  // Built on *winPetParent, so that object has to exist first; the header declares it ahead of
  // rows, so it is also destroyed after them.
  rows = std::make_unique<PetCostRows>(*winPetParent);
  engine::SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<engine::SceneObject>(root->Find(path)); };
  item_tran = find("bg/item");
  name_text = find("bg/name");
  type_text = find("bg/type");
  info_text = find("bg/info");
  btn_tj = find("bg/btn_tj");
  // Drawing needs three numbers: array[0] picks the kind label and array[1] is the item id, while
  // ShowConsumeItemInfo gets the whole row.
  if (array.size() >= 3) {
    rows->ShowConsumeItemInfo(RosterShared::MyPet(pet), item_tran.get(), Config::Array<int32_t>(array), nullptr,
                              PetCostRows::CONSUME_PETS);
    if (const auto item = Config::PropData::GetItem(array[1])) {
      templateparts::SetLabel(name_text, item->prop_name());
      templateparts::SetLabel(info_text, item->prop_explain());
    }
    templateparts::SetLabel(type_text, Config::SkillInfoItem::GetSkillSpendType(static_cast<Config::SkillInfoItem::SkillSpendType>(array[0])));
  }
  AddEventCallBack(btn_tj.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetItemInfo>(this),
                                     [this](engine::PointerEventData&) {
                                       // Two entries are enough here, as just the item id goes to
                                       // WinGetWay; with fewer, the tap simply closes the tip.
                                       if (array.size() >= 2)
                                         if (auto manager = WindowManager::Instance())
                                           manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
                                               ->SetParam(std::vector<int32_t>{array[1]})
                                               .SetShowCoverBack(true)
                                               .Open();
                                       Close();
                                     }));
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetItemInfo>(this),
                                     [this](engine::PointerEventData& e) {
                                       // The backdrop itself: a tap on the panel reaches this handler too.
                                       if (e.rawPointerPress.get() == gameObject()) Close();
                                     }),
                   UIType::Other);
}
