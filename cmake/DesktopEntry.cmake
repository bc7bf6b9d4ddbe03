# Writes the desktop entry `src` to `dest` with its Exec line naming the
# executable `exe` by its full path, quoted as the desktop entry format asks
# when the path holds a space or another reserved character.
function(vexmire_write_desktop_entry src dest exe)
  set(exec "${exe}")
  if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`]")
    foreach(ch "\\\\" "\"" "`" "$")
      string(REPLACE "${ch}" "\\${ch}" exec "${exec}")
    endforeach()
    set(exec "\"${exec}\"")
    # The value's own escaping: a backslash is written twice.
    string(REPLACE "\\" "\\\\" exec "${exec}")
  endif()
  file(READ "${src}" entry)
  string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=${exec}" entry "${entry}")
  get_filename_component(dir "${dest}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  message(STATUS "Installing: ${dest}")
  file(WRITE "${dest}" "${entry}")
endfunction()
