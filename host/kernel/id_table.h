// Maps positive ids to shared records; the kernel's semaphores, threads and images live in one.
// A record stays alive while a caller holds it, even after its id has been removed.
#pragma once
#include <stdint.h>
#include <map>
#include <memory>
#include <mutex>

template <typename T>
struct IdTable {
    std::mutex lock;
    std::map<int32_t, std::shared_ptr<T>> records;
    int32_t nextId = 1;
    size_t limit;
    int32_t maxId;

    IdTable(size_t maxRecords, int32_t largestId = INT32_MAX)
        : limit(maxRecords), maxId(largestId) {}

    // Returns the new id, or 0 when the table is full.
    int32_t insert(std::shared_ptr<T> record) {
        std::lock_guard<std::mutex> hold(lock);
        if (records.size() >= limit) return 0;
        while (records.count(nextId)) advance();
        int32_t id = nextId;
        advance();
        records.emplace(id, std::move(record));
        return id;
    }

    std::shared_ptr<T> find(int32_t id) {
        std::lock_guard<std::mutex> hold(lock);
        auto it = records.find(id);
        return it == records.end() ? nullptr : it->second;
    }

    // Removes the id and hands back its record (null when the id was unknown).
    std::shared_ptr<T> remove(int32_t id) {
        std::lock_guard<std::mutex> hold(lock);
        auto it = records.find(id);
        if (it == records.end()) return nullptr;
        std::shared_ptr<T> record = std::move(it->second);
        records.erase(it);
        return record;
    }

private:
    void advance() { nextId = nextId >= maxId ? 1 : nextId + 1; }
};
