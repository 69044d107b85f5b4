# Debian's QScintilla for Qt 6 ships neither a CMake package nor a pkg-config
# file: find the library and its header beside Qt 6's own headers.
get_target_property(_qs_qtcore_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
set(_qs_hints "")
foreach(_dir IN LISTS _qs_qtcore_includes)
  list(APPEND _qs_hints "${_dir}" "${_dir}/..")
endforeach()
find_path(QScintilla_INCLUDE_DIR Qsci/qsciscintilla.h HINTS ${_qs_hints})
find_library(QScintilla_LIBRARY NAMES qscintilla2_qt6)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(QScintilla REQUIRED_VARS QScintilla_LIBRARY QScintilla_INCLUDE_DIR)

if(QScintilla_FOUND AND NOT TARGET QScintilla::QScintilla)
  add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
  set_target_properties(QScintilla::QScintilla PROPERTIES
    IMPORTED_LOCATION "${QScintilla_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QScintilla_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "Qt6::Widgets;Qt6::PrintSupport")
endif()
