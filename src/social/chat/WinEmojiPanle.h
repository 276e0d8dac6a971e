#pragma once
// WinEmojiPanle: the emoji picker ("social_ui"/"EmojiList" plug). Two tabs
// (small, big) over two pages; the big page holds one cell per big emoji,
// the 40 templates of the chat-emoji bundle loaded in one background batch
// when the panel is made. A click on a cell hands "{pic=N}" to every
// handler of SendBigEmojiCallBack. The small page has no cell source here
// (no host fills it).
//
// WinEmoji: the stand-alone main-window form of the picker; it looks up its
// parts and does nothing else (no window opens it).
//
// Threads: main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class Asset;
class Texture2D;
}  // namespace engine

class WinEmojiPanle : public WinPlug {
 public:
  static constexpr const char* kClassName = "WinEmojiPanle";
  static constexpr int kBigEmojiCount = 40;
  // The start size of an emoji copy's particle effect, against the template's.
  static constexpr float kParticleScale = 0.75f;
  enum class EmojiType : int32_t { Small = 0, Big = 1 };
  using SendCallBack = std::function<void(const std::string&)>;

  static void Register();

  static std::optional<std::string> GetBigEmojiImage(const std::string& content);
  static bool IsHaveBigEmoji(const std::string& content);

  engine::Ref<engine::SceneObject> SmallEmoji, BigEmoji, SmallEmojiPanel, BigEmojiPanel, SmallEmojiContent,
      BigEmojiContent, SmallEmojiItem, BigEmojiItem;
  std::vector<SendCallBack> SendSmallEmojiCallBack, SendBigEmojiCallBack;
  EmojiType CurrentType = EmojiType::Big;
  std::map<std::string, std::shared_ptr<engine::Texture2D>> allTex2dSmall, allTex2dBig;

  void OnSendBigEmoji(engine::SceneObject* clicked);
  void OnSendSmallEmoji(engine::SceneObject* clicked);
  void OnBigEmoji();
  void OnSmallEmoji();
  void ContrlPanel(EmojiType emojiType);
  void Initialize();
  void LoadAllAnimations(std::vector<std::string> names);
  void CreateEmoji(const std::string& name, const std::shared_ptr<engine::Asset>& asset, engine::SceneObject* parent,
                   void (WinEmojiPanle::*click)(engine::SceneObject*));
  // Layout asked for by the chat page.
  void SetRectTransform(engine::Rect rect);
  void SetRectFill();
  void SetBigEmojiContentCenter(float spacing_x);

 protected:
  void Start() override;
};

class WinEmoji : public MainWin {
 public:
  static constexpr const char* kClassName = "WinEmoji";
  engine::Ref<engine::SceneObject> EmojiList, SmallEmoji, BigEmoji, Bottom, ViewPort, Content, EmojiItem;

 protected:
  void Start() override;
};
