# Run by CPack on the staged installation, before it becomes a .deb: Debian
# wants manual pages and its changelog compressed without time stamps, the
# licence as a copyright file in its machine-readable form, and binaries
# without the compiler's notes (CPack has stripped their symbols already).
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/${CPACK_QUILRA_DOCDIR})

file(GLOB programs ${root}/bin/*)
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_QUILRA_OBJCOPY} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(GLOB_RECURSE pages ${root}/share/man/*.1)
file(COPY_FILE ${CPACK_QUILRA_DEBIAN_DIR}/changelog.Debian ${doc}/changelog.Debian)
foreach(file ${pages} ${doc}/changelog.Debian)
  execute_process(COMMAND gzip -9 --no-name --force ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(REMOVE ${doc}/LICENSE)
file(COPY_FILE ${CPACK_QUILRA_DEBIAN_DIR}/copyright ${doc}/copyright)
