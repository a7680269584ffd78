#pragma once

#include "core/SaveFileOf.h"

// The "GameData" save file: the game-data values of the settings holder.
class GameDataDM : public SaveFileOf<GameDataDM> {
public:
    static constexpr const char* kBaseName = "GameData";

private:
    friend SaveFileOf<GameDataDM>;
    GameDataDM() = default;
};
