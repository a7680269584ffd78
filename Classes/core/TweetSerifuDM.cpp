/*
 * Loads the share texts under their localised name and draws one of them at random.
 */
#include "TweetSerifuDM.h"

#include <vector>

TweetSerifuDM::TweetSerifuDM() : MasterTableDM("serifu") {}

eng::RefPtr<TweetSerifuDM> TweetSerifuDM::create() {
    eng::RefPtr<TweetSerifuDM> table(new TweetSerifuDM());
    table->init(localisedName("TweetSerifu"));
    return table;
}

const eng::ValueMap* TweetSerifuDM::getSerifuInfo() const {
    std::vector<const eng::ValueMap*> records;
    for (const eng::Value& entry : getRecords()) {
        // Entries that are not maps are left out, so one odd entry cannot be drawn.
        if (entry.isMap()) records.push_back(&entry.asValueMap());
    }
    return pickRandom(records);
}
