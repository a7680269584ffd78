#include "engine/base/PropertyList.h"

#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/BinaryPropertyList.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

const char* const doctype =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// Thrown while converting a parsed document; caught at the top of the reader.
struct BadPlist {
    // Completes the log sentence that the public readers write after the file name.
    std::string reason;
};

// A single text node is returned directly. Otherwise the text and CDATA pieces are joined in
// order, so ab<![CDATA[<c>]]> gives "ab<c>"; child elements add nothing.
std::string textOf(const pugi::xml_node& element) {
    pugi::xml_node only = element.first_child();
    if (only && !only.next_sibling() && only.type() == pugi::node_pcdata) return only.value();
    std::string text;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Base64 text without the line breaks and indentation writers put into <data>.
std::string dataText(const pugi::xml_node& element) {
    // The text stays encoded; only the blanks go, so "AB", a line break, a tab and "CD" become
    // "ABCD".
    std::string text;
    for (char c : textOf(element))
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text += c;
    return text;
}

// The parser itself does not recurse; the conversion does, one level per container, and stops
// at the depth limit, so a hostile depth cannot exhaust the stack.
Value convertElement(const pugi::xml_node& element, int depth);

void checkDepth(int depth) {
    if (depth > PropertyList::kMaxContainerDepth)
        throw BadPlist{"nested deeper than " + std::to_string(PropertyList::kMaxContainerDepth) + " levels"};
}

ValueVector convertArray(const pugi::xml_node& array, int depth) {
    checkDepth(depth);
    ValueVector values;
    // Nodes that are not elements, such as stray text between the items, are skipped. The depth
    // goes on unchanged because convertElement adds the level when it meets a container.
    for (pugi::xml_node child = array.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) values.push_back(convertElement(child, depth));
    }
    return values;
}

ValueMap convertDict(const pugi::xml_node& dict, int depth) {
    checkDepth(depth);
    ValueMap values;
    pugi::xml_node child = dict.first_child();
    auto nextElement = [](pugi::xml_node node) {
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        return node;
    };
    // Each pass consumes a key and its value. Setting child to the value at the end makes the loop
    // step continue behind the pair instead of reading the value as a key.
    for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
        if (std::strcmp(child.name(), "key") != 0)
            throw BadPlist{std::string("<") + child.name() + "> where a <key> was expected"};
        // The element after a key is taken as its value whatever its name, so two keys in a row
        // fail in convertElement as an unknown element <key>.
        pugi::xml_node value = nextElement(child.next_sibling());
        if (!value) throw BadPlist{"key \"" + textOf(child) + "\" has no value"};
        // When a key is repeated, the later value replaces the earlier one.
        values.insert_or_assign(textOf(child), convertElement(value, depth));
        child = value;
    }
    return values;
}

Value convertElement(const pugi::xml_node& element, int depth) {
    const char* name = element.name();
    if (std::strcmp(name, "string") == 0) return Value(textOf(element));
    if (std::strcmp(name, "dict") == 0) return convertDict(element, depth + 1);
    if (std::strcmp(name, "array") == 0) return convertArray(element, depth + 1);
    // Flags become the same texts that Value(bool) stores, so asBool reads both alike.
    if (std::strcmp(name, "true") == 0) return Value("1");
    if (std::strcmp(name, "false") == 0) return Value("0");
    if (std::strcmp(name, "data") == 0) return Value(dataText(element));
    // Numbers and dates keep their written form; a real of 2.50 stays "2.50" until a caller asks
    // for a number.
    if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0 || std::strcmp(name, "date") == 0)
        return Value(textOf(element));
    throw BadPlist{std::string("unknown element <") + name + ">"};
}

// The root dictionary of a property-list document, or the reason it is not one. The text is
// parsed in place (and changed).
ValueMap convertDocument(std::string& xml) {
    // The parsed nodes point into the caller's buffer, so xml must stay alive and untouched until
    // the conversion ends. The resulting Values own copies of their text.
    pugi::xml_document document;
    // The extra flag keeps blank text only where it is the sole content of an element: a string
    // holding one space survives, while the indentation between elements is dropped.
    pugi::xml_parse_result parsed = document.load_buffer_inplace(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        throw BadPlist{std::string("not XML (") + parsed.description() + " at offset " +
                       std::to_string(parsed.offset) + ")"};
    }
    pugi::xml_node plist = document.document_element();
    if (std::strcmp(plist.name(), "plist") != 0)
        throw BadPlist{std::string("root element <") + plist.name() + "> is not <plist>"};
    // Only the first element inside <plist> is used; later siblings are ignored.
    pugi::xml_node root = plist.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!root) throw BadPlist{"<plist> is empty"};
    if (std::strcmp(root.name(), "dict") != 0)
        throw BadPlist{std::string("root is <") + root.name() + ">, not <dict>"};
    return convertDict(root, 1);
}

void appendValue(pugi::xml_node parent, const Value& value);

void appendDict(pugi::xml_node parent, const ValueMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    // ValueMap is ordered by key, so equal dictionaries are written in the same order.
    for (const auto& [key, value] : map) {
        dict.append_child("key").text().set(key.c_str());
        appendValue(dict, value);
    }
}

void appendValue(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Map:
            appendDict(parent, value.asValueMap());
            break;
        case Value::Type::Vector: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector()) appendValue(array, item);
            break;
        }
        case Value::Type::String:
        // A null value has no element of its own. It is written as an empty string and therefore
        // reads back as text, not as null.
        case Value::Type::Null:
            parent.append_child("string").text().set(value.asString().c_str());
            break;
    }
}

// The writer escapes every control character but the carriage return, which a reader turns
// into a line feed (XML line-end handling): "\r\n" would come back as "\n". The document's own
// line breaks are "\n", so every "\r" in it comes from a key or a value.
std::string withCarriageReturnsEscaped(const std::string& xml) {
    std::string escaped;
    escaped.reserve(xml.size());
    for (char c : xml) {
        // This works on the finished text because an entity put into a value earlier would have
        // its ampersand escaped by the writer. A value "a\r\nb" is written as a&#13; followed by
        // the line feed and b.
        if (c == '\r')
            escaped += "&#13;";
        else
            escaped += c;
    }
    return escaped;
}

// The root dictionary of an XML or a binary property list, or the reason it is not one. XML
// text is parsed in place (and changed).
ValueMap convertContents(std::string& contents) {
    if (!BinaryPropertyList::isBinary(contents)) return convertDocument(contents);
    std::string problem;
    std::optional<ValueMap> root = BinaryPropertyList::parseDictionary(contents, problem);
    if (!root) throw BadPlist{"binary property list: " + problem};
    return std::move(*root);
}

}  // namespace

ValueMap PropertyList::parseDictionary(const std::string& contents, const std::string& nameForLog) {
    ReadStatus status;
    return parseDictionary(contents, nameForLog, status);
}

ValueMap PropertyList::parseDictionary(const std::string& contents, const std::string& nameForLog,
                                       ReadStatus& status) {
    std::string text = contents;
    try {
        status = ReadStatus::Ok;
        return convertContents(text);
    } catch (const BadPlist& bad) {
        status = ReadStatus::Broken;
        log("PropertyList: %s is not a readable property list: %s", nameForLog.c_str(), bad.reason.c_str());
        return {};
    }
}

ValueMap PropertyList::readDictionary(const std::string& path) {
    ReadStatus status;
    return readDictionary(path, status);
}

ValueMap PropertyList::readDictionary(const std::string& path, ReadStatus& status) {
    const FileUtils& files = FileUtils::getInstance();
    std::optional<std::string> contents = files.getStringFromFile(path);
    if (!contents) {
        bool present = files.exists(path);
        status = present ? ReadStatus::Broken : ReadStatus::Missing;
        log("PropertyList: %s %s", path.c_str(), present ? "cannot be read" : "does not exist");
        return {};
    }
    return parseDictionary(*contents, path, status);
}

std::string PropertyList::serialize(const ValueMap& root) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype).set_value(doctype);
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    appendDict(plist, root);
    std::ostringstream out;
    // Empty values are written with a start and an end tag instead of one self-closing tag.
    document.save(out, "\t", pugi::format_indent | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    return withCarriageReturnsEscaped(out.str());
}

bool PropertyList::writeDictionary(const ValueMap& root, const std::string& path) {
    return FileUtils::getInstance().writeFileAtomically(path, serialize(root));
}

}  // namespace eng
