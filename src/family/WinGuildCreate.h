#pragma once
// WinGuildCreate: the founding window ("guild_ui"/"guild_create", opened by
// the family list with its close-all chain). The player names the family,
// writes its notice and picks its badge; the create button checks, in this
// order, a name and a notice left after trimming ("-300502", "-300503") and
// the founding cost (too little opens the get-way window for the cost's
// id), and sends the founding request. The answer opens the hall through
// the HUD and closes the window; a refusal leaves the inputs as typed.
//
// WinGuildChangeIcon: the badge chooser ("guild_ui"/"guild_change_icon").
// Opened by the founding window it only sets the new family's badge; opened
// by the hall it marks the first badge and, on OK of the price box, sends
// the badge change (or opens the diamond shortage box when the player
// cannot pay), whether or not the choice differs from the family's badge.
//
// Guard: a badge table shorter than the windows read (no badge, or a
// founding cost without its three values) would be read past its end; it
// is logged once at the window's start and the founding or confirm button
// is disabled.
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "family/FamilyParts.h"
#include "net/MessengerListener.h"
#include "protocol/family/family.pb.h"

class WinGuildCreate : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildCreate";
  static void Register();

  void OnInit(std::any param) override;
  void FillControls();
  void RefreshGuildIcon(int32_t id);
  void Create();
  void OpenIcons();
  void RevFamilyCreateResponse(const Pb::Family_Create_Response& answer);

  int32_t icon_id = 0;
  bool IsOpenFamilyOtherPage = false;
  // Whether the founding cost and the badges can be read.
  bool tableUsable = true;

  // The open founding window, or none.
  static WinGuildCreate* Open();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  MessengerListener listener_;
};

class WinGuildChangeIcon : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildChangeIcon";
  void OnInit(std::any param) override;
  void Choose(int index);
  void Confirm();

  int choose_index = 0;
  engine::Ref<WinGuildCreate> winGuildCreate;

 protected:
  void Start() override;
  void OnDestroy() override;
};
