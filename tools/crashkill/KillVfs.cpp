// The counting file layer: every method goes through to the system's layer; xWrite is counted first.
#include "KillVfs.h"

#include <signal.h>
#include <sqlite3.h>

#include <cstring>

namespace fry::crashkill {
namespace {

// Slips a layer between SQLite and the system's file layer: InstallKillVfs copies the system's
// table, swaps in Open and registers the copy as default, and Open gives each file a record whose
// method table leads back here. SQLite's calls on a file then reach the forwarders, which unwrap
// the record and pass them down. The write count and kill point are shared by all files; install
// before the store opens, as an open connection keeps its old layer.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
int64_t g_writes = 0;
int64_t g_killAt = 0;

// Our file record, with the system layer's own record right behind it.
struct File {
    // Must stay first: SQLite holds the record as a sqlite3_file pointer, and Real casts that
    // pointer back to File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    // Counted before the compare: with a kill point of 3, writes 1 and 2 go through and the third
    // dies unwritten. A kill point of 0 never matches, as the count is at least 1 here.
    if (++g_writes == g_killAt) raise(SIGKILL);
    return Real(f)->pMethods->xWrite(Real(f), buf, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// SQLite changes the mapped region straight in memory, so those changes never reach Write and are
// not counted.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // The system layer gets its own table, not ours, since it may read its pAppData, which our
    // copy clears.
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // The system layer's methods may be fewer than ours (no shared memory for a plain journal).
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

bool InstallKillVfs(int64_t killAt) {
    g_killAt = killAt;
    g_writes = 0;
    // Once installed, a lookup of the default would return g_vfs itself, and Open would call
    // itself without end; a later call only resets the counters.
    if (g_real) return true;
    g_real = sqlite3_vfs_find(nullptr);
    if (!g_real) return false;
    g_vfs = *g_real;
    g_vfs.zName = "fryline-kill";
    // SQLite allocates this many bytes per file, so both records must fit: a 16-byte File and a
    // system record of 120 bytes make 136.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.pAppData = nullptr;
    return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
}

int64_t WritesSoFar() {
    return g_writes;
}

}  // namespace fry::crashkill
