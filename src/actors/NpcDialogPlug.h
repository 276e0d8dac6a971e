#pragma once
// NpcDialogPlug: the NPC's dialogue plug-in, carried by every NPC.
//
// Entrance window. While the own player stands within unit_warning x the
// row's y scale of an NPC that offers something (a shop type other than a
// lone NULL, or a task), the NPC shows the function menu (WinNpcEnter) and
// greets once with a voice line. Each NPC checks on its own eighth frame
// (|id| mod 8), so many NPCs spread their checks. One entrance window exists
// at a time: a strictly nearer NPC takes the shown window over (or the
// record still loading), without greeting again; leaving the range closes
// it at the next check. The window's open callback holds the plug-in by
// Ref: a plug-in that went away or was switched off meanwhile closes the
// window (only the window; the NPC stays).
//
// Dialogue. The dialogue window (WinNpcDialog) lists two or more tasks,
// shows the talk of a single task by its state, or, without tasks, a random
// line of the NPC's talk with its voice. dialogwindowcreating guards
// against a second open until the window's open callback; an open that
// fails or is ignored at once releases the guard, so the NPC is never
// locked out of its dialogue.
//
// Battle start. The confirmation box by the NPC's kind whose OK sends the
// boss, mirror or treasure request, with the level gates and boss penalties
// that tip instead of asking.
//
// Threads: main thread only.

#include <functional>
#include <memory>
#include <string>

#include "actors/NpcPlug.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/windows/WindowRecordFwd.h"

class MainWin;
class NpcEnterMenu;
namespace Config {
struct TaskSpeak;
}

class NpcDialogPlug : public NpcPlug {
 public:
  engine::Ref<NpcEnterMenu> winEnter;
  bool dialogwindowcreating = false;
  bool isNpcEnterCreating = false;
  bool isCanPalySound = false;
  std::string asset;

  // Where the plug-in hands over to the parts built above the actors.
  // The task talk's ShowTaskSpeak(task, talk row); the row may be none.
  // Installed by the task talk (TaskTalk::Register).
  static inline std::function<void(const std::shared_ptr<Model::Task>&, const std::shared_ptr<Config::TaskSpeak>&)>
      showTaskSpeak;
  static void ResetHooks() { showTaskSpeak = nullptr; }
  // The named call by which the treasure-digging controller (NDCPyrats)
  // takes a guard's attack request (it follows the battle that comes of it).
  static constexpr const char* kAttackPyratsMine = "SendMapPyratsAttackMine";

  // The entrance window's record: "commonui" / "npcentrance", SceneUI, no cover.
  static std::shared_ptr<WindowInfo> EntranceRecord();
  // The dialogue window's record: "commonui" / "npcDialog", no cover.
  static std::shared_ptr<WindowInfo> DialogRecord();

  void UpdateNpcDialog();
  void CreateDiaglogWindow();
  void CreateNpcDiaglogWindow();
  void SpecialTalk() { CreateDiaglogWindow(); }
  void InitCamera(engine::SceneObject* t);
  void LookAtTarget(engine::SceneObject* self, engine::SceneObject* target);
  void OpenWinEnterCallBack(MainWin* win);

  // The greeting and plain-dialogue voice event of `npc`'s row; "" for none.
  static std::string ChooseVoice(const NPC& npc);
  // Whether `npc` offers something the entrance window lists.
  static bool OffersSomething(const NPC& npc);

  void GoToBattle();
  // The confirmed actions.
  void EnterFbScene();
  void AttackNpcWorldBoss();
  void AttackNpcClubBoss();
  void AttackNpcFamilyBoss();
  void AttackNpcPyrats();

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The open callback of an entrance record for this plug-in.
  Winopencallback EnterCallback();
  void CloseEntrance();
  // Opens the dialogue window with `param`; `opened` runs on the plug-in
  // when the window has opened.
  void OpenDialog(std::any param, void (*opened)(NpcDialogPlug&, MainWin*));
  void ShowTaskTalk(const std::shared_ptr<Model::Task>& task);
};
