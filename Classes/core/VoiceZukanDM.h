#pragma once

#include "SaveFileDM.h"

// The voice collection save file: "ZukanID_<voice id>" is "0" (unlocked, new) or "1" (played).
class VoiceZukanDM : public SaveFileDM {
public:
    static eng::RefPtr<VoiceZukanDM> create();

private:
    VoiceZukanDM();
};
