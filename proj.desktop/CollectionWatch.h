#pragma once

#include <map>
#include <set>
#include <string>

// Watches the collection save files from outside while the game plays: a namako once caught
// stays discovered and its count never falls except to 0 (the encyclopedia's present); a voice
// once unlocked stays unlocked. Every save file must stay readable.
class CollectionWatch {
public:
    // Reads the files as they are now; "" or the first loss or unreadable file it sees.
    std::string check();

private:
    std::map<std::string, int> _catches;  // "ZukanID_n" → count last seen
    std::set<std::string> _voices;        // "ZukanID_n" unlocked
};
