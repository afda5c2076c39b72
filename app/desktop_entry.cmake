# Run at install time: writes the desktop entry with the installed executable's full path and
# installs it. Exec holds the path as one quoted argument, as the desktop's rules for menu entries
# ask, so a prefix with a blank or a quote still starts; TryExec is a plain string.
set(exe "${CMAKE_INSTALL_PREFIX}/${QV_BINDIR}/qv538-monitor")
# Inside the quotes a backslash, double quote, backtick and dollar take a backslash, and a percent
# sign is doubled so it is not read as a field code.
string(REPLACE "\\" "\\\\" quoted "${exe}")
foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" quoted "${quoted}")
endforeach()
string(REPLACE "%" "%%" quoted "${quoted}")
# The file's string escapes come last: every backslash is written twice.
string(REPLACE "\\" "\\\\" QV_EXEC "\"${quoted}\"")
string(REPLACE "\\" "\\\\" QV_TRY_EXEC "${exe}")
configure_file("${QV_DESKTOP_IN}" "${QV_DESKTOP_OUT}" @ONLY)
file(INSTALL "${QV_DESKTOP_OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${QV_DATADIR}/applications")
