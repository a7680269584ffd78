/*
 * Builds property-list text for fixtures, with table wrapping its records as an array under one
 * key before dictionary serializes the whole.
 */
#include "FixturePlist.h"

#include "engine/base/PropertyList.h"

std::string FixturePlist::table(const std::string& rootKey, const std::vector<eng::ValueMap>& records) {
    eng::ValueVector array;
    for (const eng::ValueMap& record : records) array.emplace_back(record);
    return dictionary({{rootKey, eng::Value(std::move(array))}});
}

std::string FixturePlist::dictionary(const eng::ValueMap& root) {
    return eng::PropertyList::serialize(root);
}
