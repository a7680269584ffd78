#pragma once
#include <string>

// A review picture of a generated pack: every standalone picture, every sheet frame and font page
// at reduced size with its name, and the faces with their eye and mouth frames put on at their
// placement points (also written full size as <out>_face<base>.png); the sheet is also cut into
// pages of five rows (<out>_pageNN.png) that read at full size.
class ContactSheet {
public:
    static bool write(const std::string& packDir, const std::string& outFile);
};
