#pragma once
#include <functional>
#include <string>
#include <vector>

#include "MasterData.h"
#include "NamakoLooks.h"

// Generates the whole pack into one folder: copies the authored plists and text lists, then runs
// every picture, sheet, font, particle, animation and sound job on a pool of threads.
class AssetPack {
public:
    AssetPack(std::string resourceDir, std::string outDir);
    // Returns false when any job failed (each failure is logged).
    bool generate(unsigned threads);

private:
    struct Job {
        std::string name;
        std::function<bool()> run;
    };
    void addJobs();
    bool copyAuthored();
    std::string path(const std::string& file) const;

    std::string resourceDir_, outDir_;
    MasterData data_;
    NamakoLooks looks_;
    std::vector<Job> jobs_;
};
