// The first-run guide's state and announcements.
#include "ui/guide/GuideMgr.h"

#include "economy/worlds/WorldMgr.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"

namespace fry {

// Holds the guide's flag and step in memory, writes each change to LocalSave, and answers
// StartBattle and NextGuide by announcing the step through CheckGuide. Init clears the
// subscriptions before adding them, so running it twice does not make one message count as two
// steps.
void GuideMgr::Init() {
    m_isGuide = LocalSave::GetBool(IS_GUIDE, true);
    m_guideNum = LocalSave::GetInt(GUIDE_NUM, 0);
    WorldMgr::Instance().SetGuide(this);
    m_subscriptions.Clear();
    m_subscriptions.Add(SendType::StartBattle, this, &GuideMgr::StartBattle);
    m_subscriptions.Add(SendType::NextGuide, this, &GuideMgr::NextGuide);
}

void GuideMgr::Clear() {
    m_subscriptions.Clear();
    // Withdraws only itself, leaving a guide set by someone else in place.
    if (WorldMgr::Instance().Guide() == this) WorldMgr::Instance().SetGuide(nullptr);
}

void GuideMgr::SetIsGuide(bool value) {
    m_isGuide = value;
    LocalSave::SetBool(IS_GUIDE, value);
}

void GuideMgr::SetGuideNum(int value) {
    m_guideNum = value;
    LocalSave::SetInt(GUIDE_NUM, value);
}

void GuideMgr::StartBattle() {
    if (m_isGuide) CheckGuide();
}

void GuideMgr::NextGuide() {
    if (!m_isGuide) return;
    SetGuideNum(m_guideNum + 1);
    // Going from step 2 to 3 switches the guide off first, so listeners to FinishGuide already
    // read IsGuide() as false.
    if (m_guideNum >= maxGuide) SetIsGuide(false);
    CheckGuide();
}

void GuideMgr::CheckGuide() const {
    // Unsigned on purpose: a damaged negative step counts as far beyond the end and announces nothing.
    const auto step = static_cast<unsigned>(m_guideNum);
    if (step < 3u) {
        Send::SendMsg(SendType::SetGuide);
    } else if (step == 3u) {
        Send::SendMsg(SendType::SetGuide);
        Send::SendMsg(SendType::FinishGuide);
    }
}

}  // namespace fry
