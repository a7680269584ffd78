/*
 * Describes the host's static Java methods as constants, so that a call names a descriptor instead
 * of repeating class, method and signature strings. The game's own calls are generated from the
 * NAMAKO_HOST_CALLS list, the audio and asset ones are written out, and the array at the end
 * collects pointers to both groups. HostCall hands the first three strings to the JNI helper at
 * run time, so the compiler cannot notice a signature that disagrees with the Java method or with
 * the arguments passed.
 */
#pragma once

#include "HostClassPaths.h"
#include "core/HostCalls.h"

// One static method that the host application's Java side provides: where it is, its JNI
// signature, what the host does with it and what the game does when the class lacks it. Every
// call into the host goes through one of these; the README's table of the Java side is made
// from the list and checked against it (tests/android).
struct HostMethod {
    const char* classPath;
    // Must match the Java method's name exactly, since the method is found by this text.
    const char* name;
    // JNI type codes, arguments in parentheses and the result after them: "(Ljava/lang/String;Z)I"
    // takes a String and a boolean and returns an int.
    const char* signature;
    const char* purpose;
    // Text only, like the purpose: HostCall reads neither, and what a caller gets for a missing
    // method depends on the kind of call.
    const char* whenMissing;
};

namespace HostMethods {

using namespace HostClassPaths;

inline constexpr const char* kNothing = "nothing happens";

// --- the game's host calls, on the main activity and the utility class ---------------------------
#define NAMAKO_HOST_METHOD(id, Ret, method, Params, Args, hostClass, signature, purpose, whenMissing) \
    inline constexpr HostMethod id{hostClass, #method, signature, purpose, whenMissing};
// The method token of a list entry becomes the Java name through #method, so renaming it in the
// list also changes which Java method is looked up.
NAMAKO_HOST_CALLS(NAMAKO_HOST_METHOD)
#undef NAMAKO_HOST_METHOD

// --- the audio class: music through the media player, effects through the sound pool -----------
inline constexpr HostMethod preloadBackgroundMusic{audio, "preloadBackgroundMusic", "(Ljava/lang/String;)V",
                                                   "prepares the music file of the package's assets",
                                                   kNothing};
inline constexpr HostMethod playBackgroundMusic{audio, "playBackgroundMusic", "(Ljava/lang/String;Z)V",
                                                "plays the music file, looping when true", "no music"};
inline constexpr HostMethod stopBackgroundMusic{audio, "stopBackgroundMusic", "(Z)V",
                                                "stops the music; true also releases the player", kNothing};
inline constexpr HostMethod pauseBackgroundMusic{audio, "pauseBackgroundMusic", "()V", "pauses the music",
                                                 kNothing};
inline constexpr HostMethod resumeBackgroundMusic{audio, "resumeBackgroundMusic", "()V",
                                                  "resumes the paused music", kNothing};
inline constexpr HostMethod isBackgroundMusicPlaying{audio, "isBackgroundMusicPlaying", "()Z",
                                                     "true while the music plays", "false"};
inline constexpr HostMethod setBackgroundMusicVolume{
    audio, "setBackgroundMusicVolume", "(F)V",
    "sets the music's volume, 0 to 1 (the game keeps the last value itself)", kNothing};
inline constexpr HostMethod preloadEffect{audio, "preloadEffect", "(Ljava/lang/String;)V",
                                          "loads the effect file into the sound pool", kNothing};
inline constexpr HostMethod playEffect{audio, "playEffect", "(Ljava/lang/String;Z)I",
                                       "plays the effect, looping when true; answers its stream id (above 0)",
                                       "0: the effect is silent"};
inline constexpr HostMethod stopEffect{audio, "stopEffect", "(I)V", "stops the effect of that stream id",
                                       kNothing};
inline constexpr HostMethod stopAllEffects{audio, "stopAllEffects", "()V", "stops every effect", kNothing};
inline constexpr HostMethod unloadEffect{audio, "unloadEffect", "(Ljava/lang/String;)V",
                                         "drops the effect from the sound pool", kNothing};
inline constexpr HostMethod pauseAll{
    audio, "pauseAll", "()V", "the activity left the screen: pauses the music and every effect", kNothing};
inline constexpr HostMethod resumeAll{audio, "resumeAll", "(Z)V",
                                      "the activity is back: resumes the effects, and the music when true",
                                      kNothing};

// --- the asset class: the resources inside the package ------------------------------------------
inline constexpr HostMethod hasAsset{assets, "hasAsset", "(Ljava/lang/String;)Z",
                                     "true when the package's assets hold the file of that name",
                                     "false: every resource is missing"};
// The [B result is a byte array, fetched with HostCall::askBytes; a missing method gives nullopt
// there.
inline constexpr HostMethod readAsset{assets, "readAsset", "(Ljava/lang/String;)[B",
                                      "the whole file of the package's assets; null when there is none",
                                      "every resource is missing"};

// Keeps the id of a list entry and drops the rest. The comma at the end lets the generated
// addresses run straight on into the handwritten ones.
#define NAMAKO_HOST_METHOD_ADDRESS(id, ...) &id,
// A descriptor written out above can be called without being listed here, but code that walks this
// array would not see it, so a new one needs both places. Entries of NAMAKO_HOST_CALLS join by
// themselves.
inline constexpr const HostMethod* all[] = {NAMAKO_HOST_CALLS(NAMAKO_HOST_METHOD_ADDRESS)
                                            &preloadBackgroundMusic,
                                            &playBackgroundMusic,
                                            &stopBackgroundMusic,
                                            &pauseBackgroundMusic,
                                            &resumeBackgroundMusic,
                                            &isBackgroundMusicPlaying,
                                            &setBackgroundMusicVolume,
                                            &preloadEffect,
                                            &playEffect,
                                            &stopEffect,
                                            &stopAllEffects,
                                            &unloadEffect,
                                            &pauseAll,
                                            &resumeAll,
                                            &hasAsset,
                                            &readAsset};
#undef NAMAKO_HOST_METHOD_ADDRESS

}  // namespace HostMethods
