#pragma once
#include <string>
#include <vector>

#include "MasterData.h"
#include "NamakoLook.h"

// The look of every namako kind, read from what the master data says of it: words of its name
// and description in either language (a colour, a pattern, what it wears, its shape) each set a
// part of the look; a kind that names none keeps the sea-cucumber brown of the beach.
class NamakoLooks {
public:
    static constexpr int kKinds = 32;

    explicit NamakoLooks(const MasterData& data);
    // The look of namako `id` (0 … 31; any other id wraps).
    const NamakoLook& of(int id) const;

private:
    static NamakoLook plainLook(int id);
    static NamakoLook lookOf(const MasterData::NamakoKind& kind);

    std::vector<NamakoLook> looks_;
};
