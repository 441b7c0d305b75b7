// The start-up component of the first scene: the creation steps, the first-frame start-up of the managers,
// the per-frame ticks and the reaction to focus changes and quitting.
#pragma once

#include "framework/core/SingletonComponent.h"

namespace fry {

class Launch : public SingletonComponent<Launch> {
public:
    static constexpr const char* kVersionLine = " TandoFrameWork Version:0.2.1";

    // Loads the tables, then starts every manager in order and switches the game to Battle.
    void InitClient();
    void InitLogic();
    // Sends SaveGame (no data).
    void SaveData();

    static void Register(ComponentRegistry& registry);

protected:
    // Replaces the single-instance check: the start-up object is made once by the scene itself.
    void Awake() override;
    void Start() override { InitClient(); }
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;
};

}  // namespace fry
