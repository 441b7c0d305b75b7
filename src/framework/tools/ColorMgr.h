// The interface colours of buttons, icons and outlines, as "#RRGGBBAA" texts for ToolMgr::HexToColor.
#pragma once

namespace fry {

class ColorMgr {
public:
    static constexpr const char* UPGRADE_IMG_ENABLE = "#00C500FF";        // upgrade face, affordable
    static constexpr const char* UPGRADE_SHA_ENABLE = "#2A9C35FF";        // upgrade shadow, affordable
    static constexpr const char* FLOOR_UNLOCK_IMG_ENABLE = "#19AFFFFF";   // floor unlock face, affordable
    static constexpr const char* FLOOR_UNLOCK_SHA_ENABLE = "#0088FFFF";   // floor unlock shadow, affordable
    static constexpr const char* FLOOR_UPGRADE_IMG_ENABLE = "#5D60FFFF";  // floor upgrade face, affordable
    static constexpr const char* FLOOR_UPGRADE_SHA_ENABLE = "#5153D9FF";  // floor upgrade shadow, affordable
    static constexpr const char* SEAT_UNLOCK_IMG_ENABLE = "#FF9D55FF";    // seat unlock face, affordable
    static constexpr const char* SEAT_UNLOCK_SHA_ENABLE = "#E27D32FF";    // seat unlock shadow, affordable
    static constexpr const char* IMG_DISABLE = "#B4B4B4FF";               // any face, not affordable
    static constexpr const char* SHA_DISABLE = "#848484FF";               // any shadow, not affordable
    static constexpr const char* ICON_ENABLE = "#5DBC90FF";               // icon tint, enabled
    static constexpr const char* ICON_DISABLE = "#BCBCBCFF";              // icon tint, disabled
    static constexpr const char* ICON_NONE = "#606060FF";                 // icon tint, nothing to show
    static constexpr const char* WORLD_UI_IMG_ENABLE = "#5DDD00FF";       // world panel face, enabled
    static constexpr const char* WORLD_UI_SHA_ENABLE = "#1DAB46FF";       // world panel shadow, enabled
    static constexpr const char* OUTLINE_ENABLE = "#00FFFFFF";            // text outline, enabled
    static constexpr const char* OUTLINE_DISABLE = "#FFFFFFFF";           // text outline, disabled
};

}  // namespace fry
