#include "protocol/pet/ControlGetNewIllustrationData.h"

#include <memory>

namespace {

std::unique_ptr<ControlGetNewIllustrationData>& Slot() {
  static std::unique_ptr<ControlGetNewIllustrationData> instance;
  return instance;
}

std::vector<int32_t> Ids(const Pb::PetIll_GetNew_Notify& notice) {
  std::vector<int32_t> out;
  for (const auto& state : notice.illstates()) out.push_back(state.id());
  return out;
}

}  // namespace

void ControlGetNewIllustrationData::Hooks::Reset() {
  refreshHandbookCells = nullptr;
  showIllustration = nullptr;
}

ControlGetNewIllustrationData& ControlGetNewIllustrationData::Instance() {
  if (!Slot()) Slot() = std::make_unique<ControlGetNewIllustrationData>();
  return *Slot();
}

void ControlGetNewIllustrationData::Reset() { Slot().reset(); }

void ControlGetNewIllustrationData::SetData(const Pb::PetIll_GetNew_Notify& notice) {
  if (Hooks::refreshHandbookCells) Hooks::refreshHandbookCells(Ids(notice));
}

void ControlGetNewIllustrationData::SetData_Battle(const Pb::PetIll_GetNew_Notify& notice) {
  for (const auto& state : notice.illstates()) IllustrationQueue.push_back(state);
  if (Hooks::refreshHandbookCells) Hooks::refreshHandbookCells(Ids(notice));
  ShowIllustration();
}

void ControlGetNewIllustrationData::ShowIllustration() {
  if (!IllustrationQueue.empty() && Hooks::showIllustration) Hooks::showIllustration();
}
