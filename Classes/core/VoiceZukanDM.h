#pragma once

#include "SaveFileOf.h"

// The voice collection save file: "ZukanID_<voice id>" is "0" (unlocked, new) or "1" (played).
class VoiceZukanDM : public SaveFileOf<VoiceZukanDM> {
public:
    static constexpr const char* kBaseName = "VoiceZukanItem";

private:
    friend SaveFileOf<VoiceZukanDM>;
    VoiceZukanDM() = default;
};
