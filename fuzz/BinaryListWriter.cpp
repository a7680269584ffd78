/*
 * Turns a value tree into the bytes of a binary property list in two passes. The first walks the
 * tree depth first and appends one object per text, list or dictionary, each known afterwards by
 * its index; the second lays the objects out in that order, followed by the offset table and the
 * trailer. Children are added before their container, so the root comes last. A text that is not
 * valid UTF-8 makes the first pass give up with nullopt at every level, and no bytes are produced.
 */
#include "BinaryListWriter.h"

#include <cstdint>
#include <map>
#include <vector>

namespace fuzz {

namespace {

// Strict UTF-8 (no overlong forms, surrogates or code points beyond U+10FFFF) to UTF-16 units.
std::optional<std::u16string> utf16Of(const std::string& text) {
    std::u16string units;
    for (size_t i = 0; i < text.size();) {
        auto byte = uint8_t(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead.
        size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        char32_t cp = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        for (size_t k = 1; k < length; ++k) {
            auto next = uint8_t(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = cp << 6 | (next & 0x3F);
        }
        // Smallest code point each length may carry, indexed by length: C1 BF decodes to 0x7F,
        // below 0x80, so it is refused as overlong.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return std::nullopt;
        if (cp < 0x10000) {
            units += char16_t(cp);
        } else {
            // Beyond 0xFFFF a surrogate pair is needed: U+1F600 leaves 0xF600, giving D83D and
            // DE00.
            units += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            units += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        i += length;
    }
    return units;
}

class Writer {
public:
    // Every object of the tree first (references are counted before they are written).
    std::optional<size_t> add(const eng::Value& value) {
        if (value.isMap()) return addMap(value.asValueMap());
        if (value.isVector()) {
            std::vector<size_t> items;
            for (const eng::Value& item : value.asValueVector()) {
                auto reference = add(item);
                if (!reference) return std::nullopt;
                items.push_back(*reference);
            }
            return container(0xA, items);
        }
        // Anything that is neither map nor vector is stored as its string form, so numbers and
        // booleans become texts.
        return text(value.asString());
    }

    std::optional<size_t> addMap(const eng::ValueMap& map) {
        std::vector<size_t> keys, values;
        for (const auto& [key, value] : map) {
            auto keyReference = sharedText(key);
            auto valueReference = add(value);
            if (!keyReference || !valueReference) return std::nullopt;
            keys.push_back(*keyReference);
            values.push_back(*valueReference);
        }
        // A dictionary holds all key references first, then all value references in the same
        // order. The list is thus twice as long as the entry count, which is why the count is
        // passed separately.
        keys.insert(keys.end(), values.begin(), values.end());
        return container(0xD, keys, map.size());
    }

    std::string bytes(size_t root) const {
        // Reference width depends on the final object count, so no reference can be encoded until
        // the whole tree has been added.
        size_t referenceSize = sizeFor(_objects.size());
        std::string out = "bplist00";
        std::vector<uint64_t> offsets;
        for (const Object& object : _objects) {
            offsets.push_back(out.size());
            out += object.head;
            for (size_t reference : object.references) out += bigEndian(reference, referenceSize);
        }
        // The table starts after every object, so a width that fits its position fits each offset
        // in it.
        size_t tableAt = out.size(), offsetSize = sizeFor(tableAt);
        for (uint64_t offset : offsets) out += bigEndian(offset, offsetSize);
        // The trailer is 32 bytes: six zeros, the two widths, then object count, root index and
        // table position as 8-byte numbers.
        out += std::string(6, '\0');
        out += char(offsetSize);
        out += char(referenceSize);
        out += bigEndian(_objects.size(), 8) + bigEndian(root, 8) + bigEndian(tableAt, 8);
        return out;
    }

private:
    struct Object {
        std::string head;               // marker, length and inline bytes
        std::vector<size_t> references;  // written after the head
    };

    static size_t sizeFor(uint64_t largest) {
        return largest < 0x100 ? 1 : largest < 0x10000 ? 2 : largest < 0x100000000 ? 4 : 8;
    }

    static std::string bigEndian(uint64_t value, size_t size) {
        std::string out;
        for (size_t i = size; i-- > 0;) out += char((value >> (8 * i)) & 0xFF);
        return out;
    }

    // A marker with its count: in the low four bits, or after it as an integer object.
    static std::string marker(unsigned type, size_t count) {
        // Three entries in a dictionary give D3; 300 give DF, then 11 (a two-byte integer) and 01
        // 2C.
        std::string head(1, char(type << 4 | (count < 15 ? count : 15)));
        if (count >= 15) {
            size_t size = sizeFor(count);
            unsigned power = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3;
            head += char(0x10 | power);
            head += bigEndian(count, size);
        }
        return head;
    }

    size_t push(Object object) {
        _objects.push_back(std::move(object));
        return _objects.size() - 1;
    }

    size_t container(unsigned type, const std::vector<size_t>& references, size_t count = SIZE_MAX) {
        return push({marker(type, count == SIZE_MAX ? references.size() : count), references});
    }

    std::optional<size_t> text(const std::string& value) {
        bool ascii = true;
        for (char c : value) ascii = ascii && uint8_t(c) < 0x80;
        if (ascii) return push({marker(0x5, value.size()) + value, {}});
        auto units = utf16Of(value);
        if (!units) return std::nullopt;
        // The count is in UTF-16 units, not bytes, so a surrogate pair counts as two.
        std::string head = marker(0x6, units->size());
        for (char16_t unit : *units) head += bigEndian(unit, 2);
        return push({head, {}});
    }

    // Only keys are shared; a value with the same text as a key gets an object of its own.
    std::optional<size_t> sharedText(const std::string& key) {
        auto found = _keys.find(key);
        if (found != _keys.end()) return found->second;
        auto reference = text(key);
        if (reference) _keys[key] = *reference;
        return reference;
    }

    std::vector<Object> _objects;
    std::map<std::string, size_t> _keys;
};

}  // namespace

std::optional<std::string> BinaryListWriter::write(const eng::ValueMap& root) {
    Writer writer;
    auto reference = writer.addMap(root);
    if (!reference) return std::nullopt;
    return writer.bytes(*reference);
}

}  // namespace fuzz
