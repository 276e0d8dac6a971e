/*
 * Lists the characters that share the quality of one pet's character, as copies of a hidden row
 * template. OnInit keeps only the pet's id; Start looks the pet up, walks the character table once
 * and builds the rows, so the param has to arrive before Start.
 */
#include "pets/roster/WinPetPropertyDetailCharacter.h"

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;
using Character = Config::PetCharacter;
using Side = Config::PetCharacter::PetCharacterProperiyType;

// The quality's color is an index into pet_score2color, and the first entry found there is the tag
// colour: a color of 2 reads pet_score2color[2][0]. A missing row, an index out of range or an
// empty entry falls back to white.
std::string ColouredName(const Character& row) {
  const auto constants = Config::GameConstant::GetItemDefault();
  const auto quality = Config::PetCharacterQuality::GetItem(row.quality);
  std::string colour = "#ffffff";
  if (constants && quality && quality->color >= 0 &&
      static_cast<size_t>(quality->color) < constants->pet_score2color.size() &&
      !constants->pet_score2color[static_cast<size_t>(quality->color)].empty())
    colour = constants->pet_score2color[static_cast<size_t>(quality->color)][0];
  return "<color=" + colour + ">" + Localization::GetString(row.character_name).value_or(row.character_name) + "</color>";
}

// The second number of the first entry picks both colours, with the flag choosing text or outline.
// Without such an entry the text is still set and the template's colours stay.
void DrawSide(SceneObject* label, const Character& row, Side side, const Config::Array<Config::Array<int32_t>>& entries) {
  auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  text->SetText(Character::GetPetCharacterProperty(&row, side));
  if (entries.empty() || entries[0].size() < 2) return;
  text->SetColor(Config::GameConstant::GetColor(entries[0][1], true));
  if (auto* outline = label->GetComponent<engine::Outline>())
    outline->SetEffectColor(Config::GameConstant::GetColor(entries[0][1], false));
}

}  // namespace

void WinPetPropertyDetailCharacter::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyDetailCharacter>("WinPetPropertyDetailCharacter");
}

// Keeps the id and not the pointer, so Start works on a fresh lookup. A null pet leaves the id at
// 0.
void WinPetPropertyDetailCharacter::OnInit(std::any param) {
  if (const auto* p = engine::ParamCast<Model::Pet*>(&param); p && *p) save_pet = (*p)->Id;
}

void WinPetPropertyDetailCharacter::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  item_clone = engine::Ref<SceneObject>(root->Find("bg/scroll/list/item"));
  templateparts::Show(item_clone.get(), false);
  const Model::Pet* pet = RosterShared::MyPet(save_pet);
  int count = 0;
  for (const auto& [id, row] : Character::PetCharacterConfigDic) {
    // Counted before the filter, so skipped rows move the position on too. If the rows at
    // positions 1, 4 and 6 match, they get bg1, bg0 and bg0: neighbours on screen may share a
    // background. A pet that is not found skips every row and leaves the list empty.
    const int position = count++;
    if (!pet || !row || row->quality != pet->characterQuality) continue;
    SceneObject* copy = Clone(item_clone.get(), false, true);
    if (!copy) continue;
    copy->SetName(std::to_string(row->character_id));
    if (auto* name = copy->FindChild("name") ? copy->FindChild("name")->GetComponent<engine::Text>() : nullptr)
      name->SetText(ColouredName(*row));
    // The parity of the row's place in the whole table.
    templateparts::Show(copy->FindChild("bg0"), position % 2 == 0);
    templateparts::Show(copy->FindChild("bg1"), position % 2 == 1);
    DrawSide(copy->FindChild("p1"), *row, Side::ONE, row->attribute_up);
    DrawSide(copy->FindChild("p2"), *row, Side::TWO, row->attribute_down);
  }
  // Registered even when no row was built, so an empty window can still be closed.
  AddEventCallBack(
      root, engine::EventTriggerType::PointerClick,
      UIPointerCallback(engine::Ref<WinPetPropertyDetailCharacter>(this), [this](engine::PointerEventData&) {
        if (WinPet* hub = WinPet::Find()) hub->SetPetRightDetailActive(true);
        Close();
      }));
}
