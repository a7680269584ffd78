/*
 * Builds the "GameData" save file object and runs its init() before handing it out.
 */
#include "GameDataDM.h"

GameDataDM::GameDataDM() : SaveFileDM("GameData") {}

eng::RefPtr<GameDataDM> GameDataDM::create() {
    eng::RefPtr<GameDataDM> file(new GameDataDM());
    file->init();
    return file;
}
