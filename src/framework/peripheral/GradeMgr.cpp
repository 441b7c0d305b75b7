// The player's grade and experience.
#include "framework/peripheral/GradeMgr.h"

#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/save/LocalSave.h"

namespace fry {

// Keeps grade and experience and sends the old and new value on every set, even an equal one. Only
// the grade is saved; experience stays in memory.
void GradeMgr::Init() {
    m_grade = LocalSave::GetInt(GRADE, 1);
}

void GradeMgr::SetGrade(int grade) {
    const int old = m_grade;
    m_grade = grade;
    LocalSave::SetInt(GRADE, grade);
    Send::SendMsg(GradeChangeMsg{old, grade});
}

void GradeMgr::SetExp(int exp) {
    const int old = m_exp;
    m_exp = exp;
    Send::SendMsg(ExpChangeMsg{old, exp, m_grade});
}

}  // namespace fry
