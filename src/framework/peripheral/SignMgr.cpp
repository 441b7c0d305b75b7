// The daily sign-in.
#include "framework/peripheral/SignMgr.h"

#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/save/LocalSave.h"

namespace fry {

// Keeps the sign-in day and the last sign time, writing each to the save when it is set. The
// setters are independent, so setting the day leaves the time alone.
void SignMgr::Init() {
    m_signInDay = LocalSave::GetInt(SIGN_IN_DAY, 0);
    m_lastSignedTime = LocalSave::GetString(LAST_SIGNED_TIME, "");
}

void SignMgr::SetSignInDay(int day) {
    m_signInDay = day;
    LocalSave::SetInt(SIGN_IN_DAY, day);
    Send::SendMsg(SignDayChangeMsg{day});
    // The day is already stored, so a task check reads the new one.
    Send::SendMsg(TaskValueChangeMsg{TaskType::SignInDay});
}

void SignMgr::SetLastSignedTime(const std::string& utcSeconds) {
    m_lastSignedTime = utcSeconds;
    LocalSave::SetString(LAST_SIGNED_TIME, utcSeconds);
}

}  // namespace fry
