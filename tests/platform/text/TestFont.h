// The game's font loaded once for all text and interface tests (reading the 5 MB file per test is slow).
#pragma once

#include <memory>

#include "platform/text/Font.h"

namespace fry::test {

inline std::shared_ptr<const Font> SharedFont() {
    static const std::shared_ptr<const Font> font = [] {
        auto f = std::make_shared<Font>();
        f->LoadDefault();
        return f;
    }();
    return font;
}

}  // namespace fry::test
