#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

// A read-only master table from the application package: "<name>.plist" whose root dictionary
// holds one array of records under the table's root key. Records are dictionaries of texts;
// lookups answer a record (nullptr for none) in array order.
class MasterTableDM : public eng::Object {
public:
    // The root dictionary of "<name>.plist" among the resources; empty when missing or unreadable.
    eng::ValueMap LoadBundlePlist(const std::string& name);

    const eng::ValueVector& getRecords() const;

protected:
    explicit MasterTableDM(std::string rootKey);
    // Loads the table; a missing file leaves it empty (every lookup answers none).
    void init(const std::string& name);
    static std::string localisedName(const std::string& name);

    // First record whose key holds the number; records without the key are skipped.
    const eng::ValueMap* findFirst(const std::string& key, int value) const;
    // One of the records, drawn uniformly; nullptr when there are none.
    static const eng::ValueMap* pickRandom(const std::vector<const eng::ValueMap*>& records);
    static bool hasKey(const eng::ValueMap& record, const std::string& key);
    static int intOf(const eng::ValueMap& record, const std::string& key);
    // The love value of the player, for the band rules.
    static int currentLove();

private:
    std::string _rootKey;
    eng::ValueMap _root;
};
