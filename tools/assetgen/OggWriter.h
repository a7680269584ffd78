#pragma once
#include <string>
#include <vector>

// Encodes mono samples (-1…1) as Ogg Vorbis with a fixed stream serial, so equal input gives equal
// bytes.
class OggWriter {
public:
    static constexpr int kRate = 22050;
    // quality: Vorbis VBR quality (-0.1 … 1).
    static bool write(const std::string& path, const std::vector<float>& samples, unsigned serial,
                      float quality = 0.1f);
};
