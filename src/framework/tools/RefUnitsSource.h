// The units reference table as the source of the money text's suffixes.
#pragma once

#include "framework/tools/IUnitSource.h"

namespace fry {

class RefUnitsSource : public IUnitSource {
public:
    int UnitRowCount() const override;
    // The row through the table's own lookup, which logs a missing id.
    const std::string* UnitPart(int unitsId) const override;
};

}  // namespace fry
