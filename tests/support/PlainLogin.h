#pragma once
// AccountFixture::InstallPlainLogin: once the client accepted the server's
// version, it logs in with the empty account string and a fixed code, on
// server 7.

#include <optional>

#include "support/AccountFixture.h"
#include "net/Messenger.h"

namespace accounttest {

inline void AccountFixture::InstallPlainLogin() {
  Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                   if (NDCAccount* a = account()) a->SendLogin("", "CODE");
                                 }));
  SDKHooks::serverInfo = [] { return std::optional<SDKServerInfo>(SDKServerInfo{7, "seven", "127.0.0.1", 0}); };
}

}  // namespace accounttest
