// The units reference table as the source of the money text's suffixes.
#include "framework/tools/RefUnitsSource.h"

#include "framework/refdata/RefUnits.h"

namespace fry {

int RefUnitsSource::UnitRowCount() const {
    return static_cast<int>(RefUnits::cacheMap.Count());
}

const std::string* RefUnitsSource::UnitPart(int unitsId) const {
    // The table keeps its records alive, so the text outlives the returned handle.
    const auto row = RefUnits::GetRef(unitsId);
    return row ? &row->Part : nullptr;
}

}  // namespace fry
