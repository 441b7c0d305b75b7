// Shared by the fuzz targets: the log is silenced, since every bad input is meant to be logged.
#pragma once

#include "platform/core/Log.h"

namespace fry::fuzz {

inline void Quiet() {
    static const bool done = [] {
        Log::SetSink([](LogLevel, const std::string&) {});
        return true;
    }();
    (void)done;
}

}  // namespace fry::fuzz
