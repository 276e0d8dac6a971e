#include "boot/update/WinNotice.h"

#include <algorithm>

#include "boot/update/ServerList.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr const char* kContentPath = "background/right/mask/content_bg/content";
constexpr const char* kTemplatePath = "background/left/bg/btns/temp";
constexpr const char* kClosePath = "background/top/close";

// A title's look: its text colour and the colour of its outline.
struct TitleStyle {
  engine::Color text;
  engine::Color outline;
};
constexpr TitleStyle kUnselected{{0, 82.0f / 255, 159.0f / 255, 1}, {1, 1, 1, 1}};
constexpr TitleStyle kSelected{{1, 1, 1, 1}, {150.0f / 255, 89.0f / 255, 48.0f / 255, 177.0f / 255}};

void StyleTitle(engine::SceneObject* row, const TitleStyle& style) {
  engine::SceneObject* title = row ? row->FindChild("title") : nullptr;
  if (!title) return;
  if (auto* text = title->GetComponent<engine::Text>()) text->SetColor(style.text);
  if (auto* outline = title->GetComponent<engine::Outline>()) outline->SetEffectColor(style.outline);
}

}  // namespace

void WinNotice::Register() {
  engine::ComponentRegistry::Register<WinNotice>("WinNotice");
  // The Main whose notices and server list these windows show, and the
  // review record its launch read, belong to one start.
  engine::RegisterStaticReset(
      "MainNotices", [] { MainNotices::SetCurrentSource(nullptr); }, [] { return !MainNotices::HasCurrentSource(); });
  engine::RegisterStaticReset(
      "MainServerList", [] { MainServerList::psInfo.reset(); }, [] { return !MainServerList::psInfo; });
}

void WinNotice::Awake() {
  engine::Ref<WinNotice> self(this);
  AddEventCallBack(gameObject()->Find(kClosePath), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [self](engine::PointerEventData&) {
                     if (WinNotice* window = self.get()) window->OnClose();
                   }));
}

void WinNotice::OnClose() { Close(); }

void WinNotice::SetData(AllNotices notices) {
  engine::SceneObject* root = gameObject();
  if (auto* content = root->Find(kContentPath)) {
    if (auto* text = content->GetComponent<engine::Text>()) text->SetText("");
  }
  engine::SceneObject* temp = root->Find(kTemplatePath);
  if (!temp) return;
  temp->SetActive(false);
  for (const auto& row : rows_)
    if (row) engine::Destroy(row.get());
  rows_.clear();

  std::stable_sort(notices.notices.begin(), notices.notices.end(), [](const Notice& a, const Notice& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.id > b.id;
  });

  engine::Ref<WinNotice> self(this);
  for (size_t i = 0; i < notices.notices.size(); ++i) {
    const Notice& notice = notices.notices[i];
    engine::SceneObject* row = engine::Instantiate(temp, temp->parent());
    rows_.emplace_back(row);
    if (auto* title = row->FindChild("title")) {
      if (auto* text = title->GetComponent<engine::Text>()) text->SetText(notice.title);
    }
    row->SetActive(true);
    engine::Toggle* toggle = row->GetComponent<engine::Toggle>();
    if (!toggle) continue;
    engine::Ref<engine::Toggle> held(toggle);
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [self, held, notice](bool on) {
      if (WinNotice* window = self.get(); window && held) window->OnToggle(held.get(), notice, on);
    }));
    if (i == 0) {
      toggle->SetIsOnWithoutNotify(false);
      toggle->SetIsOn(true);
    } else {
      StyleTitle(row, kUnselected);
    }
  }
}

void WinNotice::OnToggle(engine::Toggle* toggle, const Notice& notice, bool on) {
  if (!on) return;
  engine::SceneObject* row = toggle->gameObject();
  StyleTitle(row, kSelected);
  if (engine::SceneObject* list = row->parent()) {
    for (int i = 0; i < list->childCount(); ++i) {
      engine::SceneObject* other = list->GetChild(i);
      if (other != row && other->activeSelf()) StyleTitle(other, kUnselected);
    }
  }
  if (auto* content = gameObject()->Find(kContentPath)) {
    if (auto* text = content->GetComponent<engine::Text>()) text->SetText(notice.content);
  }
}
