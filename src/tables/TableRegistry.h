#pragma once
// Every row class that has an asset or is loaded by the start-up schedule,
// in the order of the schema files.

#include <vector>

#include "tables/TableType.h"

namespace Config {

const std::vector<const TableType*>& AllTableTypes();

}  // namespace Config
