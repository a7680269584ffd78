// assetgen: writes the game's asset pack.
//   assetgen [--resources] <authored Resources dir> [--out] <output dir> [--threads N]
//            [--contact-sheet <file.png>]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "AssetPack.h"
#include "ContactSheet.h"

// Returns 2 for a command-line mistake, 1 when the pack or the contact sheet fails, and 0 on
// success.
int main(int argc, char** argv) {
    std::string resources = "Resources", out, contact;
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (arg.rfind("--", 0) != 0) {
            positional.push_back(arg);
            continue;
        }
        // The options all take a value, so one in last place is rejected before its name is
        // checked.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "assetgen: %s needs a value\n", arg.c_str());
            return 2;
        }
        // Takes the next argument whatever it looks like, even if it starts with two dashes.
        std::string value = argv[++i];
        if (arg == "--resources")
            resources = value;
        else if (arg == "--out")
            out = value;
        else if (arg == "--threads")
            threads = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
        else if (arg == "--contact-sheet")
            contact = value;
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    // Plain arguments: the authored folder, then the output folder.
    if (positional.size() > 2) {
        std::fprintf(stderr, "assetgen: too many arguments\n");
        return 2;
    }
    // Plain arguments override the options wherever they appeared; a single one is the output
    // folder, and resources keeps its earlier value.
    if (positional.size() == 2) {
        resources = positional[0];
        out = positional[1];
    } else if (positional.size() == 1) {
        out = positional[0];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: assetgen [--resources] DIR [--out] DIR [--threads N] [--contact-sheet FILE.png]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    AssetPack pack(resources, out);
    bool ok = pack.generate(threads);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "assetgen: pack written to %s in %.2f s (%u threads)\n", out.c_str(), seconds, threads);
    // The sheet is made from the output folder, so it waits for a successful pack, and its result
    // then decides the exit code.
    if (ok && !contact.empty()) ok = ContactSheet::write(out, contact);
    return ok ? 0 : 1;
}
