#pragma once
// WinPublicItmeInfo ("bag_ui"/"PublicItemInfo"): a small panel describing
// one item by id: its cell with the count, its name, its kind and its
// explanation; a tap anywhere on it closes it. Opened with [item id, count];
// no window of the client opens it yet, so it is registered by class name.
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class WinPublicItmeInfo : public MainWin {
 public:
  static constexpr const char* kClassName = "WinPublicItmeInfo";

  static void Register();
  // The kind text of an item kind; empty for a kind without one (the
  // template's text stays).
  static const char* KindText(int32_t propType);

  engine::Ref<engine::SceneObject> item_tran, name_text, type_text, info_text;
  int32_t game_prop_id = 0;
  int32_t ActualNum = 0;

  void OnInit(std::any param) override;
  void Init();

 protected:
  void Start() override;
};
