// The window of the game-over state; it has no content of its own.
#pragma once

#include <string_view>

#include "framework/window/BaseWindowWrapper.h"

namespace fry {

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
public:
    static constexpr std::string_view kClassName = "GameOverWindow";
};

}  // namespace fry
