// The music and vibration switches.
#include "framework/peripheral/SettingsMgr.h"

#include "framework/save/LocalSave.h"

namespace fry {

// Holds two switches that are saved as soon as they are set. Both default to on, and a stored
// value other than 1 reads as off.
void SettingsMgr::Init() {
    m_openMusic = LocalSave::GetInt(OPEN_MUSIC, 1) == 1;
    m_openVirate = LocalSave::GetInt(OPEN_VIRATE, 1) == 1;
}

void SettingsMgr::SetOpenMusic(bool on) {
    m_openMusic = on;
    LocalSave::SetInt(OPEN_MUSIC, on ? 1 : 0);
}

void SettingsMgr::SetOpenVirate(bool on) {
    m_openVirate = on;
    LocalSave::SetInt(OPEN_VIRATE, on ? 1 : 0);
}

}  // namespace fry
