#pragma once

#include <string>

#include "core/SaveFileOf.h"
#include "core/ZukanDM.h"

// The voice collection save file: "ZukanID_<voice id>" is "0" (unlocked, new) or "1" (played).
class VoiceZukanDM : public SaveFileOf<VoiceZukanDM> {
public:
    static constexpr const char* kBaseName = "VoiceZukanItem";
    static std::string keyOf(int id) { return ZukanDM::keyOf(id); }

private:
    friend SaveFileOf<VoiceZukanDM>;
    VoiceZukanDM() = default;
};
