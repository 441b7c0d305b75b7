// The daily sign-in: the day reached, under "SignInDay", and the last sign time, under "LastSignedTime".
#pragma once

#include <string>

#include "framework/core/Singleton.h"

namespace fry {

class SignMgr : public Singleton<SignMgr> {
public:
    static constexpr const char* SIGN_IN_DAY = "SignInDay";
    static constexpr const char* LAST_SIGNED_TIME = "LastSignedTime";

    void Init();
    int SignInDay() const { return m_signInDay; }
    const std::string& LastSignedTime() const { return m_lastSignedTime; }
    // Sends SignDayChange [day], then TaskValueChange [SignInDay].
    void SetSignInDay(int day);
    void SetLastSignedTime(const std::string& utcSeconds);

private:
    int m_signInDay = 0;
    std::string m_lastSignedTime;
};

}  // namespace fry
