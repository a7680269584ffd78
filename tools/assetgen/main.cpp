// assetgen: writes the game's asset pack.
//   assetgen --resources <authored Resources dir> --out <output dir> [--threads N]
//            [--contact-sheet <file.png>]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "AssetPack.h"
#include "ContactSheet.h"

int main(int argc, char** argv) {
    std::string resources = "Resources", out, contact;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--resources")
            resources = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--threads")
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
        else if (flag == "--contact-sheet")
            contact = argv[i + 1];
        else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: assetgen --resources DIR --out DIR [--threads N] [--contact-sheet FILE.png]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    AssetPack pack(resources, out);
    bool ok = pack.generate(threads);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "assetgen: pack written to %s in %.2f s (%u threads)\n", out.c_str(), seconds, threads);
    if (ok && !contact.empty()) ok = ContactSheet::write(out, contact);
    return ok ? 0 : 1;
}
