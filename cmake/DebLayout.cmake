# Run by CPack on the staged install before it builds the Debian package:
# what Debian's layout asks beyond `cmake --install`. The executable goes
# to /usr/games (its data folder, ../share/vexmire, is found from there just
# the same) and the desktop entry follows it; the copyright file and the
# changelog go with the documents, which do without a second licence file;
# the manual page and the changelog are compressed as Debian wants them.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${usr}/bin/vexmire")
  message(FATAL_ERROR "no usr/bin/vexmire in the staged install ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/vexmire" "${usr}/games/vexmire")
file(REMOVE_RECURSE "${usr}/bin")

file(GLOB entries "${usr}/share/applications/*.desktop")
foreach(entry ${entries})
  file(READ "${entry}" text)
  string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=/usr/games/vexmire" text "${text}")
  file(WRITE "${entry}" "${text}")
endforeach()

set(doc "${usr}/share/doc/vexmire")
file(REMOVE "${doc}/LICENSE")
file(COPY "${CPACK_VEXMIRE_DEB_DIST_DIR}/copyright" DESTINATION "${doc}")
file(COPY "${CPACK_VEXMIRE_DEB_DIST_DIR}/changelog" DESTINATION "${doc}")
file(RENAME "${doc}/changelog" "${doc}/changelog.Debian")
foreach(file "${doc}/changelog.Debian" "${usr}/share/man/man6/vexmire.6")
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()
# The package is published by the game's own team, not through Debian's
# archive, so its first changelog entry closes no request-for-packaging bug.
file(COPY "${CPACK_VEXMIRE_DEB_DIST_DIR}/lintian-overrides" DESTINATION "${usr}/share/lintian/overrides")
file(RENAME "${usr}/share/lintian/overrides/lintian-overrides" "${usr}/share/lintian/overrides/vexmire")

# Directories as Debian has them, whatever the umask of the build.
execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -type d -exec chmod 0755 {} +)
execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -type f -exec chmod go-w {} +)
