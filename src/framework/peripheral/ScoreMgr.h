// The current score and the best score; the best is kept under "BestScore".
#pragma once

#include "framework/core/Singleton.h"

namespace fry {

class ScoreMgr : public Singleton<ScoreMgr> {
public:
    static constexpr const char* BEST_SCORE = "BestScore";

    void Init();
    int Score() const { return m_score; }
    int BestScore() const { return m_bestScore; }
    // Sends ScoreChange [score, best]; a new best is kept.
    void SetScore(int score);
    // Sends TaskValueChange [BestScore].
    void SetBestScore(int best);

private:
    int m_score = 0;
    int m_bestScore = 0;
};

}  // namespace fry
