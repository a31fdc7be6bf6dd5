# Installs the build into a fresh prefix, as a package would, and plays a
# scenario with the installed quillet-sim: its device must be made from the
# installed device tree. Arguments: BUILD, PREFIX, SCENARIO.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(tree "${PREFIX}/share/quillet/device-root")
foreach(file "Library/MobileSubstrate/DynamicLibraries/Quillet.dylib"
             "Library/MobileSubstrate/DynamicLibraries/Quillet.plist"
             "Library/Application Support/Quillet/icons/home")
  if(NOT EXISTS "${tree}/${file}")
    message(FATAL_ERROR "not installed: ${tree}/${file}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/quillet-sim" run "${SCENARIO}"
                RESULT_VARIABLE played OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the installed quillet-sim failed (${played}):\n${out}${errors}")
endif()
string(FIND "${out}" "made from ${tree}\n" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the device was not made from the installed tree:\n${out}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
