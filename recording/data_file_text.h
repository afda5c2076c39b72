// The text of the measured data file: 14 header lines, then one row per stored code.
#pragma once

// Writes the whole text into an open file; false at the first write that failed, after which
// nothing more is written. The store is left as it was, so the text can be written again.
bool writeDataFile(int handle);
