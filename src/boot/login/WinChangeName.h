#pragma once
// WinChangeName: the rename window of the current role (template
// "ChangeNameMSG" of the bundle "userinfo_ui", dimmed cover behind it).
//
// It says whether the rename is free (the first one) or what it costs (the
// constants table's name_cost: kind, currency item id, amount), takes only
// ASCII letters, digits and the common Chinese characters U+4E00 to U+9FA5,
// cuts the name to 14 width units as it is typed (a letter or digit counts
// 1, a Chinese character 2), checks the player's currency and sends the
// rename through the account controller.
//
// Threads: main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
class InputField;
class PointerEventData;
class SceneObject;
class Text;
}  // namespace engine

class NDCAccount;

class WinChangeName : public MainWin {
 public:
  enum class SplitType : int { ASCII = 1, GB = 2, Unicode = 3, UTF8 = 4 };
  static constexpr int CHARACTER_LIMIT = 14;
  static constexpr const char* kTextFree = "-300193";
  static constexpr const char* kTextPaid = "-300194";
  static constexpr const char* kTipNoGold = "-300045";

  engine::Ref<engine::SceneObject> MoneyDescribe;
  engine::Ref<engine::SceneObject> MoneyText;
  engine::Ref<engine::SceneObject> MoneyIcon;
  engine::Ref<engine::InputField> InputText;
  engine::Ref<engine::SceneObject> Confirm;
  engine::Ref<NDCAccount> mNDCAccount;
  SplitType m_SplitType = SplitType::ASCII;

  std::string GetSplitName(int checkType) const;
  static std::string SplitNameByASCII(const std::string& text);
  static std::string SplitNameByGB(const std::string& text);
  static std::string SplitNameByUnicode(const std::string& text);
  static std::string SplitNameByUTF8(const std::string& text);
  void Check();
  char32_t OnInput(const std::string& text, int charIndex, char32_t addedChar);
  void OnInputName(std::string text);
  void UpdatePanelInfo();
  void OnRename(engine::PointerEventData& data);
  void CloseClick(engine::PointerEventData& data);

  static void Register();

 protected:
  void Start() override;
};
