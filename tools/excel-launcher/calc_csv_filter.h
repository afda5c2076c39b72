// The import options with which Excel.exe hands a data file to LibreOffice Calc.
//
// The data files are comma separated, UTF-8, with decimal points. Calc would read them by the
// user's locale and, under a decimal-comma locale, take every value for text; the options name
// the file's own conventions instead: separator 44 (comma), text delimiter 34 (quote), character
// set 76 (UTF-8), from line 1, default column formats, language 1033 (English, US).
#pragma once

namespace excel_launcher {

inline constexpr const char* kCalcCsvFilter = "CSV:44,34,76,1,,1033";

} // namespace excel_launcher
