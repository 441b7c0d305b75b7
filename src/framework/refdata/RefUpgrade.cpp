// Reading RefUpgrade rows.
#include "framework/refdata/RefUpgrade.h"

namespace fry {

// Fills an upgrade from one table row after the base load succeeds; a failed UsingType or
// UpgradeType read returns false before the texts and MaxLv are read.
bool RefUpgrade::LoadByLine(const D2Row& row, int lineNumber) {
    if (!RefBase::LoadByLine(row, lineNumber)) return false;
    Index = GetInt("Index");
    if (!ReadExactEnum("UsingType", GetString("UsingType"), UsingType)) return false;
    if (!ReadExactEnum("UpgradeType", GetString("UpgradeType"), UpgradeType)) return false;
    Desc = GetString("Desc");
    Icon = GetString("Icon");
    MaxLv = GetInt("MaxLv");
    return true;
}

}  // namespace fry
