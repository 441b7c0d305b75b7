// The music and vibration switches, kept under "OpenMusic" and "OpenVirate" (1 = on).
#pragma once

#include "framework/core/Singleton.h"

namespace fry {

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr const char* OPEN_MUSIC = "OpenMusic";
    static constexpr const char* OPEN_VIRATE = "OpenVirate";

    void Init();
    bool OpenMusic() const { return m_openMusic; }
    bool OpenVirate() const { return m_openVirate; }
    void SetOpenMusic(bool on);
    void SetOpenVirate(bool on);

private:
    bool m_openMusic = true;
    bool m_openVirate = true;
};

}  // namespace fry
