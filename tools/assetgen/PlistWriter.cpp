/*
 * Builds the document in one growing string: the constructor writes the header, each call appends
 * an indented line, and finish() adds the closing tag. Nesting is tracked only as a depth for the
 * indentation, so the caller must pair the begin and end calls and write a key before each value
 * in a dictionary.
 */
#include "PlistWriter.h"

#include <cstdio>

std::string xmlEscape(const std::string& text) {
    std::string out;
    // Each input character is looked at once, so the & of an inserted entity is not escaped again.
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

PlistWriter::PlistWriter() {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n";
}

void PlistWriter::indent() { out_.append(static_cast<size_t>(depth_) * 2, ' '); }

void PlistWriter::beginDict() {
    indent();
    out_ += "<dict>\n";
    ++depth_;
}

void PlistWriter::endDict() {
    // The depth drops before indenting, which lines the closing tag up with its opening one.
    --depth_;
    indent();
    out_ += "</dict>\n";
}

void PlistWriter::beginArray() {
    indent();
    out_ += "<array>\n";
    ++depth_;
}

void PlistWriter::endArray() {
    --depth_;
    indent();
    out_ += "</array>\n";
}

void PlistWriter::key(const std::string& name) {
    indent();
    out_ += "<key>" + xmlEscape(name) + "</key>\n";
}

void PlistWriter::string(const std::string& value) {
    indent();
    out_ += "<string>" + xmlEscape(value) + "</string>\n";
}

void PlistWriter::integer(long long value) {
    indent();
    out_ += "<integer>" + std::to_string(value) + "</integer>\n";
}

void PlistWriter::real(double value) {
    char buf[64];
    // Six significant digits hide rounding noise: 0.72 * 0.95 is written as 0.684.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    indent();
    out_ += std::string("<real>") + buf + "</real>\n";
}

void PlistWriter::boolean(bool value) {
    indent();
    out_ += value ? "<true/>\n" : "<false/>\n";
}

void PlistWriter::keyString(const std::string& name, const std::string& value) {
    key(name);
    string(value);
}

void PlistWriter::keyInteger(const std::string& name, long long value) {
    key(name);
    integer(value);
}

void PlistWriter::keyReal(const std::string& name, double value) {
    key(name);
    real(value);
}

void PlistWriter::keyBool(const std::string& name, bool value) {
    key(name);
    boolean(value);
}

// Returns a new string and leaves out_ unchanged.
std::string PlistWriter::finish() { return out_ + "</plist>\n"; }
