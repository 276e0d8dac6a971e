#pragma once
// NDCInvite: the invitation controller (NDCType 33). It handles and sends
// nothing yet: its command list is registered empty, and the social window
// keeps a reference to it.

#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"

class NDCInvite : public NetDataController {
 public:
  std::vector<CommandInfo> commands;

  static void Register();
  static NDCInvite* Instance();

 protected:
  void Start() override;
  void OnDestroy() override;
};
