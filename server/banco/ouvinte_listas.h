#pragma once
// On PostgreSQL, several server processes write to one database: each keeps its lists in memory
// only while it hears the others' changes. This listens on the database's channel of changed lists
// and has their changed rows read again, or drops them; while it cannot listen, the cache is off.
#include "banco/cache_listas.h"

#include <atomic>
#include <string>
#include <thread>

namespace norvak::servidor {

class OuvinteListas {
public:
    OuvinteListas(std::string uri, CacheListas& listas);
    ~OuvinteListas();
    OuvinteListas(const OuvinteListas&) = delete;
    OuvinteListas& operator=(const OuvinteListas&) = delete;

private:
    void laco();
    bool ouvir(); // returns when the connection is lost or on stop; false when it could not listen

    std::string uri_;
    CacheListas& listas_;
    std::atomic<bool> parar_ = false;
    bool ouviu_ = false; // once listening: listening again is a reconnection
    std::thread thread_;
};

} // namespace norvak::servidor
