#include "pets/roster/WinPetMainEvolvement.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"

void WinPetMainEvolvement::GetPetJHName(int64_t ProtoId, engine::SceneObject* text) {
  auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
  const auto kind = Config::PetData::GetPetData(ProtoId);
  const auto constants = Config::GameConstant::GetItemDefault();
  if (!label || !kind || !constants) return;
  const size_t stage = static_cast<size_t>(kind->pet_stage - 1);
  if (kind->pet_stage < 1) return;
  const std::string colour =
      stage < constants->pet_depaCol.size() && !constants->pet_depaCol[stage].empty() ? constants->pet_depaCol[stage][0]
                                                                                       : std::string();
  std::string name = stage < constants->evoStageName.size() ? constants->evoStageName[stage] : std::string();
  name = Localization::GetString(name).value_or(name);
  label->SetText(fmt::format("<color={0}>{1}</color>", colour, name));
}
