// The saved lists of LocalSave: a list of values kept under one key as {"target":[...]}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/save/LocalSave.h"
#include "framework/save/Serialization.h"

namespace fry {

template <class T>
std::vector<T> LocalSave::GetList(const std::string& key) {
    const std::string text = GetString(key, "");
    if (text.empty()) return {};
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        // Text such as [1,2] parses without error, and contains() on it would find no "target" and
        // give an empty list with nothing logged; the check makes that case report itself.
        if (!j.is_object()) {
            ReportBadList(key, "not a JSON object");
            return {};
        }
        // One element of the wrong type throws here, so the whole list is dropped rather than
        // returned in part.
        return j.get<Serialization<T>>().ToList();
    } catch (const nlohmann::json::exception& e) {
        ReportBadList(key, e.what());
        return {};
    }
}

template <class T>
void LocalSave::SetList(const std::string& key, const std::vector<T>& list) {
    SetString(key, nlohmann::json(Serialization<T>(list)).dump());
}

}  // namespace fry
