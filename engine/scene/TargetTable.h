#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace eng {

// The per-target bookkeeping of the scheduler (timers) and the action manager (actions): one
// entry per target that has items, holding its target, in the order the targets came. Items
// are removed by marking them dead; while their owner runs an update, callbacks may add and
// remove at will, so entries and dead items stay where they are until purge() at its end.
// Outside an update, compact() drops a target's dead items and its entry at once.
template <class Target, class Item>
class TargetTable {
public:
    struct Entry {
        RefPtr<Target> target;
        std::vector<Item> items;
        bool paused = false;
    };

    Entry* find(const Target* target) const {
        auto it = _index.find(target);
        return it == _index.end() ? nullptr : it->second;
    }

    // The target's entry; a new one (last in order, with that pause state) when it has none.
    Entry& findOrAdd(Target* target, bool paused) {
        if (Entry* entry = find(target)) return *entry;
        auto entry = std::make_unique<Entry>();
        entry->target = target;
        entry->paused = paused;
        Entry& added = *entry;
        _index[target] = entry.get();
        _entries.push_back(std::move(entry));
        return added;
    }

    // Walk by position: entries added during the walk are visited in it, and entries stay put.
    size_t size() const { return _entries.size(); }
    Entry& at(size_t position) { return *_entries[position]; }

    void setPaused(const Target* target, bool paused) {
        if (Entry* entry = find(target)) entry->paused = paused;
    }
    bool isPaused(const Target* target) const {
        const Entry* entry = find(target);
        return entry && entry->paused;
    }

    // Outside an update: drops the target's dead items and, when no item is left, its entry.
    template <class IsDead>
    void compact(const Target* target, IsDead isDead) {
        Entry* entry = find(target);
        if (!entry) return;
        std::vector<Item> dead = takeDead(*entry, isDead);
        if (!entry->items.empty()) return;
        _index.erase(target);
        auto position = std::find_if(_entries.begin(), _entries.end(),
                                     [entry](const auto& held) { return held.get() == entry; });
        std::unique_ptr<Entry> removed = std::move(*position);
        _entries.erase(position);
        // Releasing the target (and the dead items) may run destructors that come back here:
        // the table is consistent by now.
    }

    // At the end of an update: drops every dead item and every entry left without items.
    template <class IsDead>
    void purge(IsDead isDead) {
        std::vector<Item> dead;
        std::vector<std::unique_ptr<Entry>> removed;
        for (auto& entry : _entries) {
            std::vector<Item> taken = takeDead(*entry, isDead);
            std::move(taken.begin(), taken.end(), std::back_inserter(dead));
            if (entry->items.empty()) {
                _index.erase(entry->target.get());
                removed.push_back(std::move(entry));
            }
        }
        std::erase(_entries, nullptr);
        // As in compact(): released only once the table is consistent.
    }

private:
    template <class IsDead>
    static std::vector<Item> takeDead(Entry& entry, IsDead isDead) {
        std::vector<Item> dead;
        auto firstDead = std::stable_partition(entry.items.begin(), entry.items.end(),
                                               [&isDead](const Item& item) { return !isDead(item); });
        std::move(firstDead, entry.items.end(), std::back_inserter(dead));
        entry.items.erase(firstDead, entry.items.end());
        return dead;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<const Target*, Entry*> _index;
};

}  // namespace eng
