/*
 * Runs the rename window from typing to sending. A typed character first passes the filter, and
 * each change of the text is then cut to the width limit and written back only if the cut altered
 * it. Start finds the parts before it draws the price, because the price step fills those parts.
 * On confirm, the cost row of the constants table is compared with the player's currency, and the
 * request leaves through the account controller.
 */
#include "boot/login/WinChangeName.h"

#include <vector>

#include "protocol/common/NDCAccount.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

// The name cut to at most CHARACTER_LIMIT width units, each character's width
// given by `width`; a text of more than 14 characters is first cut to 15.
std::string Split(const std::string& text, int (*width)(char32_t)) {
  // Working on decoded characters rather than bytes keeps the cut from landing inside a multi-byte
  // character.
  std::vector<char32_t> chars = engine::utf8::Decode(text);
  // Fifteen characters are enough: each counts at least 1, so the fifteenth takes the sum past 14
  // and the rest could not change the result.
  if (chars.size() > static_cast<size_t>(WinChangeName::CHARACTER_LIMIT)) chars.resize(15);
  std::string result;
  int sum = 0;
  for (char32_t c : chars) {
    sum += width(c);
    // The character that crosses the limit is dropped whole. Seven Chinese characters reach
    // exactly 14 and stay; six of them plus one letter make 13, so a seventh would give 15 and is
    // left out.
    if (sum > WinChangeName::CHARACTER_LIMIT) break;
    engine::utf8::Append(result, c);
  }
  return result;
}

// The rename cost (name_cost of constants row 1): kind, currency, amount.
// Guard: none when the row or its three numbers are missing.
const Config::GameConstant* CostRow() {
  // Both the lookup result and the row pointer it holds can be empty, so each is tested. A caller
  // that gets a row may read name_cost 0 to 2 without a further check.
  const auto* row = Config::GameConstant::GameConstantConfigDic.Find(1);
  if (!row || !*row || (*row)->name_cost.size() < 3) return nullptr;
  return row->get();
}

// An id without a text is shown as the id itself instead of a blank label.
std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

}  // namespace

void WinChangeName::Register() {
  if (!engine::ComponentRegistry::Find("WinChangeName"))
    engine::ComponentRegistry::Register<WinChangeName>("WinChangeName");
}

void WinChangeName::Start() {
  MainWin::Start();
  mNDCAccount = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
  engine::SceneObject* root = gameObject();
  MoneyDescribe = root->Find("Bg/Money");
  MoneyText = root->Find("Bg/Money/Text");
  MoneyIcon = root->Find("Bg/Money/Image");
  if (engine::SceneObject* input = root->Find("Bg/InputName")) InputText = input->GetComponent<engine::InputField>();
  Confirm = root->Find("Bg/Confirm");
  AddEventCallBack(root->Find("Mask"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChangeName::CloseClick), UIType::Other);
  if (engine::InputField* input = InputText.get()) {
    input->onValidateInput = engine::InputField::OnValidateInput(this, &WinChangeName::OnInput);
    input->onValueChanged.AddListener(this, &WinChangeName::OnInputName);
  }
  AddEventCallBack(Confirm.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinChangeName::OnRename), UIType::CommonButton);
  UpdatePanelInfo();
}

namespace {

// ASCII turns every non-ASCII character into "?", which counts 2 like "?".
int WidthAscii(char32_t c) { return c > 0x7F || c == U'?' ? 2 : 1; }
// The default text encoding is taken as a two-byte Chinese one (GBK): one
// byte for ASCII, two for everything else. (The rule is not in use.)
int WidthGb(char32_t c) { return c > 0x7F ? 2 : 1; }
// The border is U+00FF here, so a letter such as U+00E9 counts 1, while the other three rules
// count it 2.
int WidthUnicode(char32_t c) { return c > 0xFF ? 2 : 1; }
// Besides measuring, this writes the character's bits and byte count to the log, once for every
// character that Split measures.
int WidthUtf8(char32_t c) {
  std::string bytes;
  engine::utf8::Append(bytes, c);
  std::string bits;
  for (unsigned char b : bytes) {
    for (int i = 7; i >= 0; --i) bits += ((b >> i) & 1) ? '1' : '0';
    bits += ' ';
  }
  Qz::Logger::Log(bits);
  Qz::Logger::Log("字节数=" + std::to_string(bytes.size()));
  return bytes.size() > 1 ? 2 : 1;
}

}  // namespace

std::string WinChangeName::SplitNameByASCII(const std::string& text) { return Split(text, &WidthAscii); }
std::string WinChangeName::SplitNameByGB(const std::string& text) { return Split(text, &WidthGb); }
std::string WinChangeName::SplitNameByUnicode(const std::string& text) { return Split(text, &WidthUnicode); }
std::string WinChangeName::SplitNameByUTF8(const std::string& text) { return Split(text, &WidthUtf8); }

// A number outside SplitType falls past the switch and gives an empty string, which Check would
// write into the input; m_SplitType must therefore hold a listed value.
std::string WinChangeName::GetSplitName(int checkType) const {
  const std::string text = InputText ? InputText->text() : std::string();
  switch (static_cast<SplitType>(checkType)) {
    case SplitType::ASCII: return SplitNameByASCII(text);
    case SplitType::GB: return SplitNameByGB(text);
    case SplitType::Unicode: return SplitNameByUnicode(text);
    case SplitType::UTF8: return SplitNameByUTF8(text);
  }
  return {};
}

void WinChangeName::Check() {
  if (engine::InputField* input = InputText.get()) {
    const std::string cut = GetSplitName(static_cast<int>(m_SplitType));
    // Cutting a text that is already cut gives the same text, so a change event raised by SetText
    // would find nothing more to write.
    if (cut != input->text()) input->SetText(cut);
  }
}

// Gives the character back when it passes and 0 when it does not; spaces, punctuation and "?" all
// give 0.
char32_t WinChangeName::OnInput(const std::string&, int, char32_t addedChar) {
  const bool letter = (addedChar >= U'A' && addedChar <= U'Z') || (addedChar >= U'a' && addedChar <= U'z');
  const bool digit = addedChar >= U'0' && addedChar <= U'9';
  const bool chinese = addedChar >= 0x4E00 && addedChar <= 0x9FA5;
  return letter || digit || chinese ? addedChar : 0;
}

void WinChangeName::OnInputName(std::string) { Check(); }

void WinChangeName::UpdatePanelInfo() {
  const Model::User* me = Model::User::Me.get();
  // A missing user record counts as free as well, and OnRename likewise skips the currency check
  // without one.
  const bool free = !me || me->ChangeNameCount == 0;
  if (MoneyText) MoneyText->SetActive(!free);
  if (MoneyIcon) MoneyIcon->SetActive(!free);
  templateparts::SetLabel(MoneyDescribe, TextOf(free ? kTextFree : kTextPaid));
  if (free) return;
  const Config::GameConstant* cost = CostRow();
  if (!cost) {
    Qz::Logger::LogError("待消耗物品配置出错！");
    return;
  }
  templateparts::SetLabel(MoneyText, std::to_string(cost->name_cost[2]));
  const auto prop = Config::PropData::GetItem(cost->name_cost[1]);
  if (!prop) {
    Qz::Logger::LogError("待消耗物品配置出错！");
    return;
  }
  ChangeSpriteAsync("prop_icon", prop->prop_icon, MoneyIcon ? MoneyIcon->GetComponent<engine::Image>() : nullptr);
}

void WinChangeName::OnRename(engine::PointerEventData&) {
  const std::string name = InputText ? InputText->text() : std::string();
  // Confirming an empty name acts as a cancel: the window closes and nothing is sent.
  if (name.empty()) {
    Close();
    return;
  }
  const Model::User* me = Model::User::Me.get();
  const Config::GameConstant* cost = CostRow();
  // Only a paid rename of cost kind 1 is compared here. With a cost of {1, 2, 100}, 80 diamonds
  // stop the rename and leave the window open, while exactly 100 let it through.
  if (me && me->ChangeNameCount != 0 && cost && cost->name_cost[0] == 1) {
    const int64_t amount = cost->name_cost[2];
    auto* manager = WindowManager::Instance().get();
    if (cost->name_cost[1] == 2 && me->Diamond < amount) {
      if (manager) manager->DiamondShortageJumpRecharge();
      return;
    }
    if (cost->name_cost[1] == 1 && me->Gold < amount) {
      if (manager) manager->ShowTip(kTipNoGold, 5);
      return;
    }
  }
  Pb::UserRename request;
  request.set_name(name);
  if (NDCAccount* account = mNDCAccount.get()) account->ReName(request);
  // The window closes at once, without waiting for the server's answer.
  Close();
}

void WinChangeName::CloseClick(engine::PointerEventData&) { Close(); }
