#pragma once

#include "core/MasterTableDM.h"

// Voice lines ("VoiceItem", Chinese "VoiceItem_ch", root "voice"): "id", type "typeno",
// optional band "love", "word", "time" and the expression of the voice event.
class VoiceDM : public MasterTableDM {
public:
    static eng::RefPtr<VoiceDM> create();

    const eng::ValueMap* getVoiceIdInfo(int id) const;
    // A random voice of that type that has no band or exactly the player's band.
    const eng::ValueMap* getVoiceType1Info(int typeno) const;
    // A random voice whose type lies in the group (group N: types N000 … N999) that has no band
    // or a band up to the player's.
    const eng::ValueMap* getVoiceType2Info(int group) const;

private:
    VoiceDM();
};
