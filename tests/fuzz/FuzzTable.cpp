// Fuzz target: a reference table's text through the table parser and into each kind of record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "framework/refdata/D2TableMgr.h"
#include "framework/refdata/RefBoost.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefMission.h"
#include "framework/refdata/RefUnits.h"
#include "framework/refdata/RefWorld.h"

namespace {

// Parses the input once as a table, then loads that one table into five record types, so each
// type's field conversion meets the same cells.
template <class Ref>
void Load(const fry::D2Table& table) {
    // Only the type of the cache is borrowed; the map is local, so records do not pile up from one
    // input to the next.
    decltype(Ref::cacheMap) records;
    fry::D2TableMgr::LoadByTable(records, table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fry::fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fry::D2Table table = fry::D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    Load<fry::RefFloor>(table);
    Load<fry::RefWorld>(table);
    Load<fry::RefMission>(table);
    Load<fry::RefUnits>(table);
    Load<fry::RefBoost>(table);
    return 0;
}
