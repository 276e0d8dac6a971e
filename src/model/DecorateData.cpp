#include "model/DecorateData.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Model {

void DecorateData::AddOrUpdate(const Pb::Decorate& record) {
  if (Decorate* held = decorates.Find(record.id()))
    held->UpdateData(record);
  else
    decorates.Set(record.id(), Decorate(record));
}

void DecorateData::UpdateData(const Pb::User& user) {
  const auto& data = user.decoratedata();
  // The record's map has no order of its own: the worn entries are set by
  // type in ascending order so that a refill is the same every time.
  std::vector<std::pair<int32_t, int32_t>> worn(data.equipdecorates().begin(), data.equipdecorates().end());
  std::sort(worn.begin(), worn.end());
  for (const auto& [type, id] : worn) equipDecorates.Set(type, id);
  for (const auto& list : data.decorates())
    for (const auto& decorate : list.value().decorates()) AddOrUpdate(decorate);
}

}  // namespace Model
