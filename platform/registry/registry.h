// Read-only registry calls of the system.
#pragma once

enum { REGKEY_HKCR = 0, REGKEY_HKCU = 1, REGKEY_HKLM = 2, REGKEY_HKU = 3 };

enum RegistryError {
    REG_NOT_FOUND = -1, // no such key or value, not a string, or too long for the buffer
    REG_BAD_ARGUMENT = -2,
};

// Copies the string value with its terminating zero into `buffer` when it fits in `bufferSize`
// bytes, and its size with the terminator into `*realSize` (when given). 0 or a negative error;
// on error the buffer is untouched.
int RegReadString(int rootKey, const char* subkey, const char* valueName, unsigned char* buffer,
                  unsigned int bufferSize, unsigned int* realSize);
