// File calls of the system: open, read, write, close, presence test, folders and path joining.
// Paths are the system's Windows-style paths, mapped by paths::toHost (drive C: below the data
// folder, relative paths below the resource folder).
//
// Everything runs on the one user-interface thread. Failures are negative results; the last
// failure's reason is kept for GetFmtIOError / GetFmtIOErrorString.
#pragma once

#include <cstddef>

enum { VAL_READ_WRITE = 0, VAL_READ_ONLY = 1, VAL_WRITE_ONLY = 2 };
enum { VAL_TRUNCATE = 0, VAL_APPEND = 1, VAL_OPEN_AS_IS = 2 };
enum { VAL_BINARY = 0, VAL_ASCII = 1 }; // no line-end translation happens either way

// A handle (> 0), or -1 when the file cannot be opened. The write modes create a missing file
// (truncate empties an existing one); read-only needs the file. Drive C:'s own folder is made
// on the first change below it.
int CVI_OpenFile(const char* fileName, int readWriteMode, int action, int fileType);
// Bytes read (0 at the end), or -1.
int CVI_ReadFile(int handle, char* buffer, std::size_t count);
// Bytes written (all of them on success), or -1.
int CVI_WriteFile(int handle, const char* buffer, std::size_t count);
// 0, or -1 when the handle is unknown or what was written could not be made durable (fsync).
int CVI_CloseFile(int handle);

// 1 when the path exists (its size in bytes in *fileSize, when given), 0 when it does not, a
// negative code when the test itself failed.
int FileExists(const char* path, int* fileSize);
// 0, or a negative code (the folder exists already, or cannot be made).
int MakeDir(const char* path);
// Joins a folder and a name with one backslash into `result` (260 bytes); 0, or a negative code
// when the result would not fit (then `result` is untouched).
int MakePathname(const char* directory, const char* name, char* result);
// Moves `from` onto `to`, replacing `to` at once (never a half-written `to`); 0 or negative.
int RenameFile(const char* from, const char* to);
// 0 or negative.
int DeleteFile(const char* path);

// The errno-style code of the last failing call above, and its text (e.g. "Permission denied").
int GetFmtIOError();
const char* GetFmtIOErrorString(int error);
