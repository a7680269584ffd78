/*
 * Answers each resource query by asking the host's asset class afresh, keeping no copy.
 */
#include "JniAssetReader.h"

#include "HostCall.h"

bool JniAssetReader::exists(const std::string& name) {
    return HostCall::ask(HostMethods::hasAsset, name);
}

std::optional<std::vector<unsigned char>> JniAssetReader::read(const std::string& name) {
    return HostCall::askBytes(HostMethods::readAsset, name);
}
