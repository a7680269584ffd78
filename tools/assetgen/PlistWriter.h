#pragma once
#include <string>

// Writes an XML property list (Apple plist 1.0) as text, element by element.
class PlistWriter {
public:
    PlistWriter();
    void beginDict();
    void endDict();
    void beginArray();
    void endArray();
    void key(const std::string& name);
    void string(const std::string& value);
    void integer(long long value);
    void real(double value);
    void boolean(bool value);
    // Convenience: key followed by a scalar.
    void keyString(const std::string& name, const std::string& value);
    void keyInteger(const std::string& name, long long value);
    void keyReal(const std::string& name, double value);
    void keyBool(const std::string& name, bool value);
    // Closes the document and returns its text.
    std::string finish();

private:
    void indent();
    std::string out_;
    int depth_ = 0;
};

// Escapes &, < and > for XML text.
std::string xmlEscape(const std::string& text);
