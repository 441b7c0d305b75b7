// The rating prompt.
#include "framework/peripheral/RateMgr.h"

#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"
#include "framework/tools/ToolMgr.h"

namespace fry {

// Asks for a rating once, remembering that in the save. The saved flag is read before the handler
// is registered.
void RateMgr::Init() {
    m_shown = LocalSave::GetInt(RATE_SHOWN, 0) == 1;
    InitMsg();
}

void RateMgr::InitMsg() {
    m_subscriptions.Add(this, &RateMgr::OnShowRate);
}
void RateMgr::ClearMsg() {
    m_subscriptions.Clear();
}

void RateMgr::OnShowRate(const ShowRateMsg& msg) {
    const int level = msg.level;
    // Level 9 returns here, level 10 goes on.
    if (m_shown || level < kRateLevel) return;
    // Set before the prompt opens, so a repeated message is ignored.
    m_shown = true;
    LocalSave::SetInt(RATE_SHOWN, 1);
    ToolMgr::Instance().ShowRate();
}

}  // namespace fry
