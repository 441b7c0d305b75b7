// The window of the main (menu) state; it has no content of its own.
#pragma once

#include <string_view>

#include "framework/window/BaseWindowWrapper.h"

namespace fry {

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr std::string_view kClassName = "MainWindow";
};

}  // namespace fry
