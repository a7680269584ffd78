#pragma once

#include "core/MasterTableDM.h"

// Share texts ("TweetSerifu", Chinese "TweetSerifu_ch", root "serifu"): "word" is a format with
// one "%s" for the ikemen's current line.
class TweetSerifuDM : public MasterTableDM {
public:
    static eng::RefPtr<TweetSerifuDM> create();

    // A random record; nullptr when the table is empty.
    const eng::ValueMap* getSerifuInfo() const;

private:
    TweetSerifuDM();
};
