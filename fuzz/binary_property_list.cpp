// Binary property lists: any bytes give a dictionary or a refusal, never a read beyond them nor
// an allocation without bound; whatever was read reads the same through the property-list
// reader, and written as XML reads back to the same dictionary.
#include "FuzzSupport.h"
#include "ValueDescription.h"
#include "engine/base/BinaryPropertyList.h"
#include "engine/base/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    std::optional<eng::ValueMap> read = eng::BinaryPropertyList::parseDictionary(bytes, problem);
    if (!read) {
        if (problem.empty()) fuzz::fail("binary_property_list", "refused without a reason");
        return 0;
    }
    if (eng::BinaryPropertyList::isBinary(bytes) && eng::PropertyList::parseDictionary(bytes, "fuzz input") != *read)
        fuzz::fail("binary_property_list", "the property-list reader reads it differently");
    eng::ValueMap again = eng::PropertyList::parseDictionary(eng::PropertyList::serialize(*read), "fuzz rewrite");
    if (again != *read)
        fuzz::fail("binary_property_list", "rewritten as XML it reads differently:\n" + fuzz::describe(*read) + "\n" + fuzz::describe(again));
    return 0;
}
