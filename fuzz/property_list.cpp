// Property-list reading: any bytes give a dictionary (empty when unreadable) and never a crash;
// whatever was read is written and read back to the same dictionary.
#include "FuzzSupport.h"
#include "ValueDescription.h"
#include "engine/base/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string xml(reinterpret_cast<const char*>(data), size);
    eng::ValueMap read = eng::PropertyList::parseDictionary(xml, "fuzz input");
    if (read.empty()) return 0;
    std::string written = eng::PropertyList::serialize(read);
    eng::ValueMap again = eng::PropertyList::parseDictionary(written, "fuzz rewrite");
    if (again != read)
        fuzz::fail("property_list", "rewritten list reads differently:\n" + fuzz::describe(read) + "\n" + fuzz::describe(again));
    return 0;
}
