#pragma once
// The pages of the pet appraisal window ("WinPetAppraisal"): the window and
// everyone who opens it on a page by class name (the NPC functions, the pet
// window) share this parameter type.

#include <cstdint>

enum class PetAppraisalMenu : int32_t { Appraisal = 0, Train = 1, PetReborn = 2 };
