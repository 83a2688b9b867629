#pragma once

#include "local_storage.h"

// The store handed to state holders; the same stateless class as the global localStorage.
inline const LocalStorage& localStorageProvider() {
    static const LocalStorage storage;
    return storage;
}
