// The game's top-level states and the battle states, with their names.
#pragma once

#include <cstdint>

#include "framework/core/EnumName.h"

namespace fry {

enum class GameState : int32_t { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
enum class BattleState : int32_t { Wait = 0, Game = 1, Pause = 2 };

template <>
struct EnumTraits<GameState> {
    static constexpr EnumEntry<GameState> kNames[] = {{GameState::None, "None"},
                                                      {GameState::Loading, "Loading"},
                                                      {GameState::Main, "Main"},
                                                      {GameState::Battle, "Battle"},
                                                      {GameState::GameOver, "GameOver"}};
};
template <>
struct EnumTraits<BattleState> {
    static constexpr EnumEntry<BattleState> kNames[] = {
        {BattleState::Wait, "Wait"}, {BattleState::Game, "Game"}, {BattleState::Pause, "Pause"}};
};

// The number of GameState names: the window groups closed at every state switch.
inline constexpr int kGameStateCount = 5;

}  // namespace fry
