#pragma once

#include "SaveFileDM.h"

// The "GameData" save file: the game-data values of the settings holder.
class GameDataDM : public SaveFileDM {
public:
    static eng::RefPtr<GameDataDM> create();

private:
    GameDataDM();
};
