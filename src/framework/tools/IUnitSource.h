// Where the money text takes its unit suffixes from: the rows of the units reference table.
#pragma once

#include <string>

namespace fry {

// The units table lends itself to ToolMgr through this; the rows are data, the game has no suffix list.
class IUnitSource {
public:
    virtual ~IUnitSource() = default;
    // The number of rows of the table.
    virtual int UnitRowCount() const = 0;
    // The suffix text of the row whose UnitsID is unitsId, or null when there is no such row (the table
    // logs its own miss).
    virtual const std::string* UnitPart(int unitsId) const = 0;
};

}  // namespace fry
