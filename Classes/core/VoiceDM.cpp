/*
 * Finds voice lines in the master table: by id, or at random among the records that match a type
 * or a group of types and suit the player's love band. In both random draws a record without a
 * band suits any player.
 */
#include "VoiceDM.h"

#include <string>
#include <vector>

#include "core/LoveBand.h"

VoiceDM::VoiceDM() : MasterTableDM("voice") {}

eng::RefPtr<VoiceDM> VoiceDM::create() {
    eng::RefPtr<VoiceDM> table(new VoiceDM());
    table->init(localisedName("VoiceItem"));
    return table;
}

const eng::ValueMap* VoiceDM::getVoiceIdInfo(int id) const {
    return findFirst("id", id);
}

const eng::ValueMap* VoiceDM::getVoiceType1Info(int typeno) const {
    int love = currentLove();
    std::vector<const eng::ValueMap*> matches;
    for (const eng::Value& entry : getRecords()) {
        const eng::ValueMap& record = entry.asValueMap();
        if (!hasKey(record, "typeno") || intOf(record, "typeno") != typeno) continue;
        if (!hasKey(record, "love") || LoveBand::fitsExactly(intOf(record, "love"), love))
            matches.push_back(&record);
    }
    return pickRandom(matches);
}

const eng::ValueMap* VoiceDM::getVoiceType2Info(int group) const {
    // The digits are appended as text: group 3 gives 3000 to 3999, group 12 gives 12000 to 12999,
    // both ends included.
    int low = eng::textToInt(std::to_string(group) + "000");
    int high = eng::textToInt(std::to_string(group) + "999");
    int love = currentLove();
    std::vector<const eng::ValueMap*> matches;
    for (const eng::Value& entry : getRecords()) {
        const eng::ValueMap& record = entry.asValueMap();
        if (!hasKey(record, "typeno")) continue;
        int typeno = intOf(record, "typeno");
        if (typeno < low || typeno > high) continue;
        // Looser than getVoiceType1Info(): lines of lower bands stay in the draw as the player's
        // love grows.
        if (!hasKey(record, "love") || LoveBand::fitsCeiling(intOf(record, "love"), love))
            matches.push_back(&record);
    }
    return pickRandom(matches);
}
