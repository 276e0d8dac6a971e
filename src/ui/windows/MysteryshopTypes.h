#pragma once
// The store window's panels and shop types, by name, for the code that
// opens it (WindowManager::CreateMysteryshop) without linking the store.
// A panel is a store family (a store row's main_type); a shop type is one
// page within it (a row's shop_type, a list request's mode). The values
// are not contiguous; only Qz_Mysterious has a paid refresh and a countdown.
// The store window WinMysteryshop derives from this, so its members read
// WinMysteryshop::PT_CampStore there.

#include <cstdint>

struct MysteryshopTypes {
  enum PanelType : int32_t {
    PT_Mysteryshop = 1,
    PT_CampStore = 2,
    PT_FamilyStore = 3,
    PT_Shop = 4,
  };
  enum ShopType : int32_t {
    Qz_Mysterious = 1,
    Qz_Gold = 2,
    Qz_Achievement = 3,
    Qz_Arena = 4,
    Qz_Club = 5,
    Qz_Hunting = 6,
    Camp_Mount = 21,
    Camp_Tool = 22,
    Camp_Fashion = 23,
    Camp_Other = 24,
    Qz_Family = 100,
    Qz_ZXZ = 101,
    Qz_CHS = 102,
    Qz_SHS = 103,
    Qz_HLS = 104,
    Qz_ZYZ = 105,
    Qz_JHS = 106,
    Qz_YHS = 107,
    Qz_KYS = 108,
    Qz_QHS = 109,
    Qz_HLD = 110,
    Qz_SYGY = 111,
    Tehui_Gift = 201,
    Prop = 202,
    Treasure = 203,
  };
};
