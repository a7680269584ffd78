// Functions of emscripten's runtime that the self-built SDL2's Web Audio code calls but does not
// declare: linked in through this one dependency, which the game asks for by its name.
mergeInto(LibraryManager.library, {
    namako_web_audio_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
    namako_web_audio_runtime: function () {},
});
