// The parsed form of a reference table: rows in file order, each a map from column name to cell text.
#pragma once

#include <string>
#include <unordered_map>

#include "framework/refdata/OrderedMap.h"

namespace fry {

// One content line: column name -> trimmed cell text (empty for a cell the line does not have).
using D2Row = std::unordered_map<std::string, std::string>;

// Rows keyed by their first cell as written, in the order of the lines.
using D2Table = OrderedMap<std::string, D2Row>;

}  // namespace fry
