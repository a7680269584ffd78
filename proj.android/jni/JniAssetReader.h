#pragma once

#include "engine/base/ResourceReader.h"

// The resources inside the application package, read through the host's asset class
// (HostMethods.h): nothing is unpacked to storage. A name the package lacks, a missing
// host method or one that throws reads as a missing file (a throw is logged).
class JniAssetReader : public eng::ResourceReader {
public:
    bool exists(const std::string& name) override;
    std::optional<std::vector<unsigned char>> read(const std::string& name) override;
};
