# Copies the shipped files into the program folder. Files under Lists/ are the
# user's to edit: they are copied only when the program folder has none yet.
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(rel IN LISTS files)
  set(dst "${TARGET}/${rel}")
  if(rel MATCHES "^Lists/" AND EXISTS "${dst}")
    continue()
  endif()
  get_filename_component(dir "${dst}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SOURCE}/${rel}" "${dst}" ONLY_IF_DIFFERENT)
endforeach()
