# Checks of what gets installed and packaged, on the plain build only (a
# sanitized or fuzzing build is no package). Labelled apart from unit, gui and e2e tests.
if(NOT TARGET quilra)
  return()
endif()
add_test(NAME Packaging.InstallsValidFiles COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check-install.sh ${CMAKE_BINARY_DIR})
add_test(NAME Packaging.DebianPackage COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check-deb.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
# The icons are committed; this fails when they no longer match the script.
add_test(NAME Packaging.IconsMatchTheirScript COMMAND python3 ${PROJECT_SOURCE_DIR}/app/resources/make_images.py --check)
set_tests_properties(Packaging.InstallsValidFiles Packaging.DebianPackage Packaging.IconsMatchTheirScript PROPERTIES
  LABELS package SKIP_RETURN_CODE 77 TIMEOUT 300)
# Both install from the same build folder.
set_tests_properties(Packaging.InstallsValidFiles Packaging.DebianPackage PROPERTIES RESOURCE_LOCK quilra_install)
