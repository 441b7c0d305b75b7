// The current score and the best score.
#include "framework/peripheral/ScoreMgr.h"

#include "framework/core/Messages.h"
#include "framework/core/Send.h"
#include "framework/refdata/RefEnums.h"
#include "framework/save/LocalSave.h"

namespace fry {

// Tracks the score and raises the saved best along with it.
void ScoreMgr::Init() {
    m_bestScore = LocalSave::GetInt(BEST_SCORE, 0);
}

void ScoreMgr::SetScore(int score) {
    m_score = score;
    // With a best of 50, a score of 60 sends TaskValueChange and then ScoreChange [60, 60]; a
    // score of 50 sends only ScoreChange.
    if (score > m_bestScore) SetBestScore(score);
    Send::SendMsg(ScoreChangeMsg{m_score, m_bestScore});
}

void ScoreMgr::SetBestScore(int best) {
    m_bestScore = best;
    LocalSave::SetInt(BEST_SCORE, best);
    Send::SendMsg(TaskValueChangeMsg{TaskType::BestScore});
}

}  // namespace fry
