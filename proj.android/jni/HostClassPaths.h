#pragma once

// The Java classes of the host application, in JNI form. The exported native functions
// (HostCallbackExports.cpp, NativeEntryExports.cpp) carry the same paths in their names, as the
// JNI naming rule requires: change them together.
namespace HostClassPaths {

// The application's main activity: advertising, review, notifications, analytics, purchases.
inline constexpr const char* activity = "com/namakogame/app/NamakoActivity";
// The host utility class: version, package name, banner, sharing, the maker's pages, exit dialog.
inline constexpr const char* utility = "com/namakogame/app/GSUtil";
// Music through the platform's media player, effects through its sound pool (JniAudioEngine).
inline constexpr const char* audio = "com/namakogame/app/NamakoAudio";
// The resources inside the application package (JniAssetReader).
inline constexpr const char* assets = "com/namakogame/app/NamakoAssets";
// The native entry points (init, renderFrame, touches, lifecycle) are declared by
// "com/namakogame/app/NamakoNative"; only their exported names refer to it.

}  // namespace HostClassPaths
