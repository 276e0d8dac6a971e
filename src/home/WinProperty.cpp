/*
 * Adds up the property bonuses of everything the player owns of one kind, fashions or mounts, and
 * lists one row per property. OnInit chooses the kind; Start then clears the sums, finds the nodes
 * and calls UpdateProperty, which sets the title, gathers through Add and ends in ListRows.
 */
#include "home/WinProperty.h"

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "home/HomeParts.h"
#include "model/MountContainer.h"
#include "model/User.h"
#include "tables/AppearanceTables.h"
#include "tables/MountTables.h"
#include "ui/windows/TemplateParts.h"

namespace {

constexpr const char* kFashionTitle = "-300154";
constexpr const char* kMountTitle = "-300155";
constexpr int32_t kFlat = 0;

}  // namespace

void WinProperty::OnInit(std::any param) {
  if (const int* type = engine::ParamCast<int>(&param)) ItemType = *type;
}

void WinProperty::Close() { MainWin::Close(); }

void WinProperty::Start() {
  MainWin::Start();
  AddProperty.clear();
  engine::SceneObject* root = gameObject();
  Title = templateparts::NodeRef(root, "bg/Title");
  PropertyContent = templateparts::NodeRef(root, "bg/Property/ViewPort/Content");
  PropertyItem = templateparts::NodeRef(PropertyContent.get(), "PropertyItem");
  const engine::Ref<WinProperty> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  UpdateProperty();
}

void WinProperty::UpdateProperty() {
  // Any type other than kFashions is treated as mounts.
  if (ItemType == kFashions) {
    templateparts::SetLabel(Title.get(), homeparts::TextOfId(kFashionTitle));
    SetFashionProperty();
  } else {
    templateparts::SetLabel(Title.get(), homeparts::TextOfId(kMountTitle));
    SetMountProperty();
  }
}

// A bonus is [kind, property, amount]; shorter ones are skipped. Kind 0 goes into the flat sum,
// any other kind into the percent sum. So [0, 7, 50], [1, 7, 5] and [0, 7, 20] give property 7 the
// sums {70, 5}. The linear search keeps the properties in the order they were first met, which is
// the order of the rows.
template <class Bonuses>
void WinProperty::Add(const Bonuses& rows) {
  for (const auto& bonus : rows) {
    if (bonus.size() < 3) continue;
    const int32_t slot = bonus[0] == kFlat ? 0 : 1;
    auto it = AddProperty.begin();
    while (it != AddProperty.end() && it->first != bonus[1]) ++it;
    if (it == AddProperty.end()) {
      std::array<int32_t, 2> sums{0, 0};
      sums[slot] = bonus[2];
      AddProperty.emplace_back(bonus[1], sums);
    } else {
      it->second[slot] += bonus[2];
    }
  }
}

void WinProperty::SetFashionProperty() {
  if (const auto& me = Model::User::Me)
    for (const auto& dress : me->FashionDressList)
      if (const auto row = Config::ClothesMainData::ClothesMainDataConfigDic.Find(dress.id()); row && *row)
        Add((*row)->add_prop);
  ListRows();
}

void WinProperty::SetMountProperty() {
  if (const auto& me = Model::User::Me; me && me->m_MountContainerData)
    for (int32_t id : me->m_MountContainerData->MountsIDList)
      if (const auto row = Config::MountsMainData::MountsMainDataConfigDic.Find(id); row && *row)
        Add((*row)->add_prop);
  ListRows();
}

// Only appends copies of the template and removes none, so a second call would list the rows
// again. With sums {70, 5} the row reads name+70, with {0, 5} name+5%, and with {0, 0} there is no
// row.
void WinProperty::ListRows() {
  engine::SceneObject* templ = PropertyItem.get();
  engine::SceneObject* content = PropertyContent.get();
  if (!templ || !content) return;
  for (const auto& [property, sums] : AddProperty) {
    // A property with both kinds shows its flat sum only.
    std::string text;
    const std::string name = Config::ClothesMainData::GetPropertyDes(property);
    if (sums[0] != 0)
      text = name + "+" + std::to_string(sums[0]);
    else if (sums[1] != 0)
      text = name + "+" + std::to_string(sums[1]) + "%";
    else
      continue;
    engine::SceneObject* row = engine::Instantiate(templ, content);
    templateparts::SetLabel(row, text);
    row->SetActive(true);
  }
}
