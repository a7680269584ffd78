/*
 * Renders a named track from a fixed table into one looping sample buffer. The lookup hands the
 * matching track to the renderer, which adds bass, accompaniment and drums bar by bar, then lays a
 * melody over the whole loop and scales the sum to its final peak. Both melody motifs are drawn
 * from one generator seeded with the track's name, so the order of those draws shapes the tune.
 * Everything is timed in fractions of a beat, and notes that outlast the last bar wrap round to
 * the start.
 */
#include "MusicComposer.h"

#include <cmath>

#include "Mixer.h"
#include "Rng.h"

namespace {

enum class Lead { Bell, Square, Steel, Pluck };
enum class Accomp { Pad, Arpeggio, Strum };

struct Track {
    const char* name;
    double bpm;
    int bars;
    std::vector<std::vector<int>> chords;  // one chord (MIDI notes) per bar, repeated as needed
    Lead lead;
    Accomp accomp;
    // Each drum string is either empty (drum silent) or at least 16 characters long, because the
    // renderer reads indices 0 to 15 once the first character is present.
    const char* kick;   // 16 steps per bar, 'x' = hit
    const char* snare;
    const char* hat;
    double density;     // melody note probability per eighth note
    // Counted in semitones, so 12 lifts the melody one octave and 24 two.
    int leadOctave;     // added to chord tones for the melody
};

const std::vector<Track>& tracks() {
    static const std::vector<Track> list = {
        // Bright and bouncy: C major, I–V–vi–IV.
        {"BGMTitle", 128, 8, {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}, Lead::Bell, Accomp::Strum,
         "x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", 0.7, 12},
        // Nostalgic: F major with a minor colour, slow, no drums.
        {"BGMOpening", 76, 4, {{53, 57, 60, 64}, {50, 53, 57, 60}, {46, 50, 53, 57}, {48, 52, 55, 58}}, Lead::Pluck,
         Accomp::Pad, "", "", "", 0.45, 24},
        // Calm room: soft bells over a pad, light hats.
        {"BGMRoom", 92, 4, {{57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 65}, {52, 55, 59, 62}}, Lead::Bell,
         Accomp::Arpeggio, "x...............", "", "..x...x...x...x.", 0.4, 12},
        // Lively beach: steel drum and ukulele strum.
        {"BGM_100", 132, 8, {{62, 66, 69}, {67, 71, 74}, {64, 67, 71}, {69, 73, 76}}, Lead::Steel, Accomp::Strum,
         "x.....x.x.......", "....x.......x...", "x.xxx.xxx.xxx.xx", 0.65, 12},
        // Exciting secret ground: fast square lead and driving arpeggios.
        {"BGM_101", 152, 8, {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}}, Lead::Square,
         Accomp::Arpeggio, "x...x...x...x...", "....x.......x..x", "xxxxxxxxxxxxxxxx", 0.8, 12},
    };
    return list;
}

// A two-bar motif of melody notes (scale degrees as chord-tone indices), reused with variation.
struct Note {
    int step;     // eighth-note step inside two bars (0…15)
    int length;   // in eighths
    int tone;     // chord-tone index (0…3) plus octave offsets (4 = next octave)
};

// Walks the 16 eighth steps of two bars. Step 0 gets a note whatever the density, so a motif is
// never empty. A note moves the walk on by its length and a rest by one, so notes never overlap.
std::vector<Note> makeMotif(Rng& rng, double density) {
    std::vector<Note> motif;
    int step = 0;
    int tone = rng.between(0, 2);
    while (step < 16) {
        if (step == 0 || rng.chance(density)) {
            int length = rng.chance(0.3) ? 2 : 1;
            // Step 6 of a bar gets an extra chance to last two eighths, which holds it up to the
            // bar line (6 + 2 = 8).
            if (step % 8 == 6 && rng.chance(0.5)) length = 2;
            // The tone wanders at most two places from the previous one and is held within 0 to 5,
            // which keeps the tune smooth and the index non-negative for chordTone.
            tone = std::max(0, std::min(5, tone + rng.between(-2, 2)));
            // A two-eighth note drawn at step 15 is cut to one, so the motif ends with its second
            // bar.
            motif.push_back({step, std::min(length, 16 - step), tone});
            step += length;
        } else {
            ++step;
        }
    }
    return motif;
}

// Indices past the chord's end climb by octaves. For {60, 64, 67}, tone 4 gives 4 % 3 = 1 and 4 /
// 3 = 1, so 64 + 12 = 76. The chord must not be empty and the tone must not be negative.
int chordTone(const std::vector<int>& chord, int tone) {
    int n = static_cast<int>(chord.size());
    return chord[static_cast<size_t>(tone % n)] + 12 * (tone / n);
}

// The ringing voices get extra time to die away over the next note, while the square lead stops on
// time. The seed matters to the pluck alone.
std::vector<float> leadNote(Lead lead, double freq, double seconds, unsigned seed) {
    switch (lead) {
        case Lead::Bell: return Mixer::bell(freq, seconds + 0.4, 1.6, 2.0);
        case Lead::Square: return Mixer::lead(freq, seconds, 9, 0.006);
        case Lead::Steel: return Mixer::steel(freq, seconds + 0.3);
        case Lead::Pluck: return Mixer::pluck(freq, seconds + 0.6, seed, 0.4);
    }
    return {};
}

std::vector<float> render(const Track& track) {
    // At 128 bpm a beat is 0.46875 s and a bar 1.875 s, so eight bars make a 15 s loop.
    const double beat = 60.0 / track.bpm;
    const double bar = beat * 4;
    const double eighth = beat / 2;
    const double sixteenth = beat / 4;
    Mixer mix(bar * track.bars, true);
    Rng rng(nameHash(track.name));
    std::vector<Note> motifA = makeMotif(rng, track.density);
    std::vector<Note> motifB = makeMotif(rng, track.density);

    for (int b = 0; b < track.bars; ++b) {
        const std::vector<int>& chord = track.chords[static_cast<size_t>(b) % track.chords.size()];
        double t0 = b * bar;
        // Bass: root on beats 1 and 3, a fifth on the "and" of 4 for movement.
        mix.add(t0, Mixer::bass(Mixer::midi(chord[0] - 24), beat * 1.6), 0.5);
        mix.add(t0 + 2 * beat, Mixer::bass(Mixer::midi(chord[0] - 24), beat * 1.2), 0.45);
        // Skipped by the two slow tracks, at 76 and 92 bpm. The modulo keeps the index valid for
        // chords of fewer than three notes.
        if (track.bpm > 100) mix.add(t0 + 3.5 * beat, Mixer::bass(Mixer::midi(chord[2 % chord.size()] - 24), beat * 0.4), 0.35);
        // Accompaniment.
        if (track.accomp == Accomp::Pad) {
            for (int n : chord) mix.add(t0, Mixer::pad(Mixer::midi(n), bar + 0.3), 0.12);
        } else if (track.accomp == Accomp::Arpeggio) {
            for (int s = 0; s < 8; ++s) {
                // Even steps climb from the root and odd steps run two tones above, giving tones
                // 0, 2, 1, 3, 2, 4, 3, 5. Tones past the chord's size move up an octave.
                int n = chordTone(chord, (s % 2 == 0) ? s / 2 : (s / 2 + 2));
                mix.add(t0 + s * eighth, Mixer::bell(Mixer::midi(n), eighth * 2.5, 1.0, 1.0), 0.11);
            }
            for (int n : chord) mix.add(t0, Mixer::pad(Mixer::midi(n - 12), bar + 0.3), 0.05);
        } else {
            const int strum[] = {0, 3, 4, 6};
            // Each later string starts 12 ms after the one before, which makes a strum rather than
            // a block chord. The seed changes with stroke and string so the plucks differ.
            for (int s : strum)
                for (size_t k = 0; k < chord.size(); ++k)
                    mix.add(t0 + s * eighth + k * 0.012,
                            Mixer::pluck(Mixer::midi(chord[k]), eighth * 2, nameHash(track.name) + s * 7 + static_cast<unsigned>(k), 0.6),
                            0.16);
        }
        // Drums.
        for (int s = 0; s < 16; ++s) {
            double ts = t0 + s * sixteenth;
            // The first-character test stops an empty pattern from being indexed past its
            // terminator.
            if (track.kick[0] && track.kick[s] == 'x') mix.add(ts, Mixer::kick(), 0.55);
            if (track.snare[0] && track.snare[s] == 'x') mix.add(ts, Mixer::snare(static_cast<unsigned>(b * 16 + s)), 0.3);
            if (track.hat[0] && track.hat[s] == 'x')
                mix.add(ts, Mixer::hat(static_cast<unsigned>(b * 31 + s), s % 4 == 2 ? 0.09 : 0.04), 0.16);
        }
    }
    // Melody: A A' A B over the loop (two bars per motif).
    for (int pair = 0; pair * 2 < track.bars; ++pair) {
        // Eight bars give four pairs, played A, A one chord tone higher, A, B. Four bars give only
        // two, so B takes the second pair and is itself raised by the shift.
        const std::vector<Note>& motif = (pair % 4 == 3 || (track.bars <= 4 && pair == 1)) ? motifB : motifA;
        int shift = (pair % 4 == 1) ? 1 : 0;
        for (const Note& note : motif) {
            // Steps 0 to 7 use the pair's first chord and 8 to 15 its second, so one motif follows
            // the changing harmony.
            int barIndex = pair * 2 + note.step / 8;
            const std::vector<int>& chord = track.chords[static_cast<size_t>(barIndex) % track.chords.size()];
            int pitch = chordTone(chord, note.tone + shift) + track.leadOctave;
            double start = pair * 2 * bar + note.step * eighth;
            mix.add(start, leadNote(track.lead, Mixer::midi(pitch), note.length * eighth * 0.95,
                                    static_cast<unsigned>(pair * 97 + note.step)),
                    track.lead == Lead::Square ? 0.16 : 0.3);
        }
    }
    // The gains above only balance the parts against each other; overlapping notes add up, and the
    // final level is set here.
    mix.normalize(0.6);
    return mix.samples();
}

}  // namespace

std::vector<float> MusicComposer::compose(const std::string& name) {
    for (const Track& t : tracks())
        if (name == t.name) return render(t);
    return {};
}

std::vector<std::string> MusicComposer::names() {
    std::vector<std::string> out;
    for (const Track& t : tracks()) out.push_back(t.name);
    return out;
}
