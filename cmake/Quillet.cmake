# quillet_library(NAME DEPS ...): a static library of the .cpp files beside
# the calling CMakeLists.txt, with the repository root as include root.
function(quillet_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# quillet_tests(NAME DEPS ...): one GoogleTest program of the *_test.cpp files
# beside the calling CMakeLists.txt.
function(quillet_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*Fixture.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock_main)
  # A test's name is its parameter's name, never the parameter's printed
  # value: the bytes of a value with no printer hold heap addresses, which
  # differ from build to build.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# quillet_subdirectories(a b c): adds each listed subfolder that has a
# CMakeLists.txt, in order (dependencies first).
function(quillet_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# The device root: every file the package puts on a device, at its device
# path. Each is staged in the build folder's device-root/ (quillet-sim uses it
# when it runs from the build folder) and installed below
# share/quillet/device-root/ beside an installed quillet-sim.
set(QUILLET_DEVICE_ROOT_DESTINATION share/quillet/device-root)
set(QUILLET_STAGED_DEVICE_ROOT ${PROJECT_BINARY_DIR}/device-root)

# quillet_device_files(DEVICE_FOLDER FILE ...): files the package installs
# into DEVICE_FOLDER (a device path such as "/Library/PreferenceBundles").
function(quillet_device_files device_folder)
  foreach(file ${ARGN})
    get_filename_component(source "${file}" ABSOLUTE)
    get_filename_component(name "${file}" NAME)
    set_property(GLOBAL APPEND PROPERTY QUILLET_DEVICE_FILE_SOURCES "${source}")
    set_property(GLOBAL APPEND PROPERTY QUILLET_DEVICE_FILE_TARGETS "${device_folder}/${name}")
    install(FILES "${source}" DESTINATION "${QUILLET_DEVICE_ROOT_DESTINATION}${device_folder}")
  endforeach()
endfunction()

# quillet_device_tree(FOLDER): every file below FOLDER, at its path relative
# to FOLDER on the device.
function(quillet_device_tree folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${folder}/*")
  foreach(file ${files})
    file(RELATIVE_PATH relative "${folder}" "${file}")
    get_filename_component(device_folder "/${relative}" DIRECTORY)
    if(device_folder STREQUAL "/")
      set(device_folder "")
    endif()
    quillet_device_files("${device_folder}" "${file}")
  endforeach()
endfunction()

# quillet_stage_device_root(): the target `quillet_device_root` that copies
# every device file named so far into the staged device root. Called once,
# after every part has named its files.
function(quillet_stage_device_root)
  get_property(sources GLOBAL PROPERTY QUILLET_DEVICE_FILE_SOURCES)
  get_property(targets GLOBAL PROPERTY QUILLET_DEVICE_FILE_TARGETS)
  set(staged_files "")
  foreach(source target IN ZIP_LISTS sources targets)
    set(staged "${QUILLET_STAGED_DEVICE_ROOT}${target}")
    add_custom_command(OUTPUT "${staged}"
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${staged}"
                       DEPENDS "${source}" VERBATIM)
    list(APPEND staged_files "${staged}")
  endforeach()
  add_custom_target(quillet_device_root ALL DEPENDS ${staged_files})
endfunction()
