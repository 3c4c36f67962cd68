# Compiles the program's resources (pictures, pointer, icon, manifest, version) into a
# Windows target.
#
#   quellix_add_resources(<target>)
#
# adds them to an executable: IDI_QUELLIX, IDC_HAND_POINTER and the IDB_ bitmaps of
# resources/resource_ids.h, the manifest and the version block. Windows builds only.
#
# The pictures are kept as text in resources/pictures/; at build time
# cmake/picture_to_resource.pl turns each into a .bmp, .ico or .cur in
# <build>/resources/, where resources/quellix.rc.in is configured, with the project's
# version, into the resource script, and cmake/compact_manifest.cmake writes the manifest
# without its comments. The rules that draw the pictures belong to the target
# quellix_resources, made once here, so that any number of programs in any directories share
# one set of generated files.

cmake_path(SET QUELLIX_RESOURCE_SOURCE_DIR NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../resources")
set(QUELLIX_RESOURCE_BINARY_DIR "${CMAKE_BINARY_DIR}/resources")
set(QUELLIX_PICTURE_TOOL "${CMAKE_CURRENT_LIST_DIR}/picture_to_resource.pl")

# What resources/pictures/NAME.txt becomes; the extension must agree with the picture's own
# format line, which the converter checks.
set(QUELLIX_PICTURES
  quellix_icon.ico
  hand_pointer.cur
  help_button.bmp
  minimise_button.bmp
  close_button.bmp
  on_top.bmp
  waste_bin.bmp
  help_button_150.bmp
  minimise_button_150.bmp
  close_button_150.bmp
  on_top_150.bmp
  waste_bin_150.bmp)

if(WIN32)
  enable_language(RC)

  find_program(QUELLIX_PERL perl
    DOC "Perl, which turns the pictures kept as text into bitmaps, icons and cursors")
  if(NOT QUELLIX_PERL)
    message(FATAL_ERROR
      "Perl was not found. The Windows build needs it to turn resources/pictures/*.txt into "
      "bitmaps, icons and cursors (cmake/picture_to_resource.pl, core Perl only). Install "
      "Perl, or pass -DQUELLIX_PERL=/path/to/perl.")
  endif()

  set(QUELLIX_RESOURCE_FILES "")
  foreach(_quellix_picture IN LISTS QUELLIX_PICTURES)
    cmake_path(GET _quellix_picture STEM _quellix_name)
    set(_quellix_text "${QUELLIX_RESOURCE_SOURCE_DIR}/pictures/${_quellix_name}.txt")
    set(_quellix_drawn "${QUELLIX_RESOURCE_BINARY_DIR}/${_quellix_picture}")
    add_custom_command(
      OUTPUT "${_quellix_drawn}"
      COMMAND "${QUELLIX_PERL}" "${QUELLIX_PICTURE_TOOL}" "${_quellix_text}" "${_quellix_drawn}"
      DEPENDS "${_quellix_text}" "${QUELLIX_PICTURE_TOOL}"
      COMMENT "Drawing resources/${_quellix_picture} from its text"
      VERBATIM)
    list(APPEND QUELLIX_RESOURCE_FILES "${_quellix_drawn}")
  endforeach()
  unset(_quellix_name)
  unset(_quellix_text)
  unset(_quellix_drawn)
  set(_quellix_manifest "${QUELLIX_RESOURCE_BINARY_DIR}/Quellix.manifest")
  add_custom_command(
    OUTPUT "${_quellix_manifest}"
    COMMAND "${CMAKE_COMMAND}" "-DFROM=${QUELLIX_RESOURCE_SOURCE_DIR}/Quellix.manifest"
            "-DTO=${_quellix_manifest}" -P "${CMAKE_CURRENT_LIST_DIR}/compact_manifest.cmake"
    DEPENDS "${QUELLIX_RESOURCE_SOURCE_DIR}/Quellix.manifest" "${CMAKE_CURRENT_LIST_DIR}/compact_manifest.cmake"
    COMMENT "Compacting resources/Quellix.manifest"
    VERBATIM)
  list(APPEND QUELLIX_RESOURCE_FILES "${_quellix_manifest}")
  unset(_quellix_manifest)
  add_custom_target(quellix_resources DEPENDS ${QUELLIX_RESOURCE_FILES})

  # The version block follows project(... VERSION a.b.c).
  set(QUELLIX_VERSION_MAJOR "${PROJECT_VERSION_MAJOR}")
  set(QUELLIX_VERSION_MINOR "${PROJECT_VERSION_MINOR}")
  set(QUELLIX_VERSION_PATCH "${PROJECT_VERSION_PATCH}")
  foreach(_quellix_part MAJOR MINOR PATCH)
    if(NOT QUELLIX_VERSION_${_quellix_part} MATCHES "^[0-9]+$")
      set(QUELLIX_VERSION_${_quellix_part} 0)
    endif()
  endforeach()
  set(QUELLIX_VERSION_TEXT
    "${QUELLIX_VERSION_MAJOR}.${QUELLIX_VERSION_MINOR}.${QUELLIX_VERSION_PATCH}")
  configure_file("${QUELLIX_RESOURCE_SOURCE_DIR}/quellix.rc.in"
                 "${QUELLIX_RESOURCE_BINARY_DIR}/quellix.rc" @ONLY)
endif()

function(quellix_add_resources target)
  if(NOT WIN32)
    message(FATAL_ERROR "quellix_add_resources(${target}): resources exist only in Windows builds")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "quellix_add_resources(${target}): no such target")
  endif()

  set(script "${QUELLIX_RESOURCE_BINARY_DIR}/quellix.rc")
  target_sources(${target} PRIVATE "${script}")
  # Set in the target's own directory, wherever this is called from. OBJECT_DEPENDS: the
  # resource compiler reads these files, but nothing scans the script for them, so a
  # changed picture or manifest would otherwise not rebuild the resources.
  set_source_files_properties("${script}" TARGET_DIRECTORY ${target} PROPERTIES
    INCLUDE_DIRECTORIES "${QUELLIX_RESOURCE_SOURCE_DIR}"
    OBJECT_DEPENDS "${QUELLIX_RESOURCE_FILES};${QUELLIX_RESOURCE_SOURCE_DIR}/resource_ids.h")
  add_dependencies(${target} quellix_resources)

  if(MSVC)
    # The script brings the manifest; the linker must not add one of its own beside it.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
