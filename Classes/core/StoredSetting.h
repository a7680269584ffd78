#pragma once

// Where a stored setting lives.
enum class SettingStore {
    KeyValueStore,  // the engine's key-value store, flushed by every write
    GameData,       // the "GameData" save file, written whole by every write
};

// How a game-data value that the save file does not hold yet is read.
enum class SettingTakeover {
    None,               // the default, and nothing is stored (also every key-value store value)
    FromKeyValueStore,  // the key-value store's value under the same key (or the default), stored
    NeverLower,         // like FromKeyValueStore, and never below what the key-value store holds
};

// One stored setting of the settings holder: its key, its store, its default and its takeover
// rule. T is int or bool; both are kept as "%d" texts.
template <class T>
struct StoredSetting {
    const char* key;
    SettingStore store;
    T defaultValue;
    SettingTakeover takeover;
};
