// The player's grade and experience; the grade is kept under "Grade".
#pragma once

#include "framework/core/Singleton.h"

namespace fry {

class GradeMgr : public Singleton<GradeMgr> {
public:
    static constexpr const char* GRADE = "Grade";

    void Init();
    int Grade() const { return m_grade; }
    int Exp() const { return m_exp; }
    // Sends GradeChange [old grade, new grade].
    void SetGrade(int grade);
    // Sends ExpChange [old exp, new exp, grade].
    void SetExp(int exp);

private:
    int m_grade = 1;
    int m_exp = 0;
};

}  // namespace fry
