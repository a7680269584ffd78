// Property-list writing: a dictionary of any texts (control characters, broken UTF-8, markup,
// blanks) and nesting within the reader's depth limit is read back exactly as it was written.
// Texts hold no NUL: XML cannot carry one, and the writer ends a text there. Where every text is
// valid UTF-8, the same dictionary written as a binary list reads back exactly too.
#include "BinaryListWriter.h"
#include "FuzzSupport.h"
#include "ValueDescription.h"
#include "engine/base/PropertyList.h"

namespace {

constexpr int kMaxDepth = 8;  // well inside the reader's limit

eng::Value valueFrom(fuzz::ByteReader& in, int depth);

std::string textFrom(fuzz::ByteReader& in, size_t maxLength) {
    std::string text = in.text(maxLength);
    std::erase(text, '\0');
    return text;
}

eng::ValueMap mapFrom(fuzz::ByteReader& in, int depth) {
    eng::ValueMap map;
    unsigned count = in.below(6);
    for (unsigned i = 0; i < count && !in.empty(); ++i) {
        std::string key = textFrom(in, 24);
        map[key] = valueFrom(in, depth + 1);
    }
    return map;
}

eng::Value valueFrom(fuzz::ByteReader& in, int depth) {
    unsigned kind = depth >= kMaxDepth ? 0 : in.below(4);
    if (kind == 1) {
        eng::ValueVector items;
        unsigned count = in.below(6);
        for (unsigned i = 0; i < count && !in.empty(); ++i) items.push_back(valueFrom(in, depth + 1));
        return eng::Value(std::move(items));
    }
    if (kind == 2) return eng::Value(mapFrom(in, depth));
    return eng::Value(textFrom(in, 64));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ByteReader in(data, size);
    eng::ValueMap written = mapFrom(in, 1);
    eng::ValueMap read = eng::PropertyList::parseDictionary(eng::PropertyList::serialize(written), "fuzz round trip");
    if (read != written)
        fuzz::fail("property_list_roundtrip", "read back differently:\n" + fuzz::describe(written) + "\n" + fuzz::describe(read));
    if (auto binary = fuzz::BinaryListWriter::write(written)) {
        eng::ValueMap readBinary = eng::PropertyList::parseDictionary(*binary, "fuzz binary round trip");
        if (readBinary != written)
            fuzz::fail("property_list_roundtrip", "binary list read back differently:\n" + fuzz::describe(written) + "\n" + fuzz::describe(readBinary));
    }
    return 0;
}
