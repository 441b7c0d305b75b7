// A world: its table index (the world id), name, map icon and description.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/refdata/RefBase.h"

namespace fry {

class RefWorld : public RefBase {
public:
    int32_t Index{0};
    std::string Name;
    std::string Icon;
    std::string Desc;

    static inline RefMap<int32_t, RefWorld> cacheMap;

    // The record under id, or nothing (logged).
    static std::shared_ptr<const RefWorld> GetRef(int32_t id);

    std::string GetFirstKeyName() const override { return "Index"; }
    bool LoadByLine(const D2Row& row, int lineNumber) override;
};

}  // namespace fry
