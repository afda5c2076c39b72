// File calls of the system: open, read, write, close, presence test, folders and path joining.
// Paths are the system's Windows-style paths, mapped by paths::toHost (drive C: below the data
// folder, relative paths below the resource folder).
//
// Everything runs on the one user-interface thread. Failures are negative results; the last
// failure's reason is kept for GetFmtIOError / GetFmtIOErrorString.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

enum { VAL_READ_WRITE = 0, VAL_READ_ONLY = 1, VAL_WRITE_ONLY = 2 };
enum { VAL_TRUNCATE = 0, VAL_APPEND = 1, VAL_OPEN_AS_IS = 2 };
enum { VAL_BINARY = 0, VAL_ASCII = 1 }; // no line-end translation happens either way

// A handle (> 0), or -1 when the file cannot be opened. The write modes create a missing file
// (truncate empties an existing one); read-only needs the file. Only a plain file opens: a FIFO,
// a device or a socket fails at once ("Not a regular file"), a folder with EISDIR. Drive C:'s own
// folder is made on the first change below it.
int CVI_OpenFile(const char* fileName, int readWriteMode, int action, int fileType);
// Bytes read (0 at the end), or -1.
int CVI_ReadFile(int handle, char* buffer, std::size_t count);
// Bytes taken (all of them on success), or -1. The bytes are collected and handed to the system
// in large blocks, so a write that fails may be reported by a later call or only by the close.
int CVI_WriteFile(int handle, const char* buffer, std::size_t count);
// 0, or -1 when the handle is unknown, a write of the file failed or what was written could not
// be made durable (fsync).
int CVI_CloseFile(int handle);
// Writes a file whole or not at all: `write` fills a new file beside `path` through the handle
// it is given and returns false when it failed; only once that file is closed and on disk does it
// replace `path`, keeping the mode of the file it replaces. On any failure `path` is as it was
// and the new file is gone. A read-only `path` is left alone (EACCES), as is one that is no plain
// file ("Not a regular file", or EISDIR for a folder). The new file is hidden and named after the
// program and as much of the name of `path` as fits one name's limit, so that one left by a
// crash shows whose it is. 0, or -1.
int WriteFileWhole(const char* path, const std::function<bool(int handle)>& write);
// Writes a file whole, as WriteFileWhole, under the first of `names` (paths in one folder) where
// nothing stands, neither a file nor a link, a folder or anything else: the test and the move
// are one step, so nothing is ever replaced. The index of the name written, or -1: EEXIST when
// every name is taken, else the reason; nothing is left behind.
int WriteFileNew(const std::vector<std::string>& names,
                 const std::function<bool(int handle)>& write);

// 1 when the path exists (its size in bytes in *fileSize, when given), 0 when it does not, a
// negative code when the test itself failed.
int FileExists(const char* path, int* fileSize);
// 0, or a negative code (the folder exists already, or cannot be made).
int MakeDir(const char* path);
// Joins a folder and a name with one backslash into `result` (MAX_PATHNAME_LEN bytes); 0, or a
// negative code
// when the result would not fit (then `result` is untouched).
int MakePathname(const char* directory, const char* name, char* result);

// The errno-style code of the last failing call above, and its text (e.g. "Permission denied",
// "Not a regular file").
int GetFmtIOError();
const char* GetFmtIOErrorString(int error);
