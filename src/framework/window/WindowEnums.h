// The window system's enumerations (layer, animation type, mask state) with their names and template forms.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "framework/core/EnumName.h"

namespace fry {

// The layer canvas a window is placed in; later layers draw over earlier ones.
enum class WindowType : int32_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };

// How a window appears when opening and disappears when closing.
enum class OpenAnimType : int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5
};

// Whether a dimming mask is free or behind an open window.
enum class UIMaskState : int32_t { None = 0, Use = 1 };

template <>
struct EnumTraits<WindowType> {
    static constexpr EnumEntry<WindowType> kNames[] = {{WindowType::Normal, "Normal"},
                                                       {WindowType::Modal, "Modal"},
                                                       {WindowType::Tips, "Tips"},
                                                       {WindowType::System, "System"}};
};

template <>
struct EnumTraits<OpenAnimType> {
    static constexpr EnumEntry<OpenAnimType> kNames[] = {{OpenAnimType::None, "None"},
                                                         {OpenAnimType::Position, "Position"},
                                                         {OpenAnimType::Scale, "Scale"},
                                                         {OpenAnimType::Alpha, "Alpha"},
                                                         {OpenAnimType::ScaleAndAlpha, "ScaleAndAlpha"},
                                                         {OpenAnimType::Custom, "Custom"}};
};

template <>
struct EnumTraits<UIMaskState> {
    static constexpr EnumEntry<UIMaskState> kNames[] = {{UIMaskState::None, "None"},
                                                        {UIMaskState::Use, "Use"}};
};

// Templates write these by name ("Modal"); any other value is refused so that a typo is reported when the
// template loads instead of silently giving the first value.
void to_json(nlohmann::json& j, WindowType v);
void from_json(const nlohmann::json& j, WindowType& v);
void to_json(nlohmann::json& j, OpenAnimType v);
void from_json(const nlohmann::json& j, OpenAnimType& v);

}  // namespace fry
