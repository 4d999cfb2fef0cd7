# Run by the install before it puts any file in place: notes which of the
# folders it is about to fill do not exist yet (the prefix and the folders
# above it included), so that scripts/uninstall.sh removes those and no
# folder that was there before. The record sits beside CMake's list of the
# files, named after it: install_folders.txt, or install_folders_<component>.txt.
#   In: QUILRA_INSTALL_FOLDERS, relative to the prefix; QUILRA_RECORD_DIR.
if(CMAKE_INSTALL_COMPONENT)
  set(record "${QUILRA_RECORD_DIR}/install_folders_${CMAKE_INSTALL_COMPONENT}.txt")
else()
  set(record "${QUILRA_RECORD_DIR}/install_folders.txt")
endif()
cmake_path(SET root NORMALIZE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/")

# Installing again into the same prefix makes nothing new: what an earlier
# install made on these paths stays on the record.
set(earlier "")
if(EXISTS "${record}")
  file(STRINGS "${record}" earlier)
endif()
set(made "")
foreach(relative IN LISTS QUILRA_INSTALL_FOLDERS)
  cmake_path(SET full NORMALIZE "${root}${relative}")
  string(REPLACE "/" ";" names "${full}")
  set(path "")
  foreach(name IN LISTS names)
    if(name STREQUAL "")
      continue()
    endif()
    string(APPEND path "/${name}")
    # The install's script runs without the project's policies: no IN_LIST.
    list(FIND earlier "${path}" at)
    if(NOT IS_DIRECTORY "${path}" OR at GREATER -1)
      list(APPEND made "${path}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
if(made)
  string(APPEND text "\n")
endif()
file(WRITE "${record}" "${text}")
