// Scene changes with the Loading state in between, synchronous or over frames.
#pragma once

#include <string>

#include "framework/core/Singleton.h"
#include "framework/launch/GameState.h"
#include "platform/routine/Routine.h"

namespace fry {

class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    void Init() {}
    void LoadScene(const std::string& sceneName, GameState nextState, bool syn);
    void LoadSceneSyn(const std::string& sceneName, GameState nextState);
    void LoadSceneAsyn(const std::string& sceneName, GameState nextState);

private:
    static Routine LoadRoutine(std::string sceneName, GameState nextState);
};

}  // namespace fry
