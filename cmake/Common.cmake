# Shared settings and helpers for both builds.
set(SS_ROOT ${CMAKE_SOURCE_DIR})

# The project's version, one line "major.minor.patch" in VERSION: mkpackage --version, the setup
# program's version resource and the kit's name all come from it (ss_version offers Version.h).
file(STRINGS ${SS_ROOT}/VERSION SS_VERSION LIMIT_COUNT 1)
set_property(DIRECTORY ${SS_ROOT} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SS_ROOT}/VERSION)
if(NOT SS_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "VERSION: '${SS_VERSION}' is not major.minor.patch")
endif()
set(SS_VERSION_MAJOR ${CMAKE_MATCH_1})
set(SS_VERSION_MINOR ${CMAKE_MATCH_2})
set(SS_VERSION_PATCH ${CMAKE_MATCH_3})
configure_file(${SS_ROOT}/cmake/Version.h.in ${CMAKE_BINARY_DIR}/generated/version/Version.h @ONLY)
add_library(ss_version INTERFACE)
target_include_directories(ss_version INTERFACE ${CMAKE_BINARY_DIR}/generated/version)

if(WIN32)
  set(SS_WINDOWS ON)
  add_compile_definitions(NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 STRICT)
  # Every call that names a file or shows a text takes UTF-16: names and texts in any alphabet, whatever
  # the system's ANSI code page. A call written without its W or A suffix is the wide one.
  add_compile_definitions(UNICODE _UNICODE)
  add_compile_options(-Wall -Wextra -ffunction-sections -fdata-sections)
  # Every object carries the compiler's intermediate code beside its machine code: the setup program is
  # optimised as a whole when it is linked (ss_small_executable), everything else links the machine code.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-flto> $<$<COMPILE_LANGUAGE:CXX>:-ffat-lto-objects>)
  # Without RTTI: the type information of every polymorphic class and dynamic_cast's run time cost the stub
  # about 9 KB. The framework asks components and windows what they are through virtual functions
  # (AsContainer, AsWinControl, AsForm, ...); thrown exceptions keep the type information they need.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
  # At -Os GCC gives every constructor and destructor one shared body that each object file keeps as a
  # local function: PE has no aliases to share it across files, so the whole-program step found 15 copies
  # of the string constructors alone. Without it the usual complete and base variants are shared like any
  # inline function, and each setup program is about 7.5 KB smaller.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-declone-ctor-dtor>)
  add_link_options(-fno-lto)
  add_link_options(-static -Wl,--gc-sections)
  # Reproducible: the same commit gives the same bytes whatever folders it is built from and in. No link
  # time stamp, and neither folder in the binary (__FILE__, debug information); the build folder's map
  # comes last so that it wins for a build folder inside the source folder.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
  add_link_options(-Wl,--no-insert-timestamp)
  if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE MinSizeRel)
  endif()
  # Size first even where -Os would take a longer, faster instruction: 1.5 KB off each setup program,
  # and neither its start nor its installation run measured slower.
  string(REPLACE "-Os" "-Oz" CMAKE_CXX_FLAGS_MINSIZEREL "${CMAKE_CXX_FLAGS_MINSIZEREL}")
  # The processor the application manifests name: Windows refuses to start a program whose manifest
  # names another one than its own.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(SS_MANIFEST_ARCHITECTURE amd64)
  else()
    set(SS_MANIFEST_ARCHITECTURE x86)
  endif()
  # libjpeg-turbo, cross-built by scripts/setup and cached outside the tree.
  if(NOT SSETUP_JPEG_PREFIX)
    message(FATAL_ERROR "SSETUP_JPEG_PREFIX: the cross-built libjpeg-turbo (scripts/build sets it)")
  endif()
  add_library(ss_libjpeg STATIC IMPORTED GLOBAL)
  set_target_properties(ss_libjpeg PROPERTIES
    IMPORTED_LOCATION ${SSETUP_JPEG_PREFIX}/lib/libjpeg.a
    INTERFACE_INCLUDE_DIRECTORIES ${SSETUP_JPEG_PREFIX}/include)
else()
  set(SS_WINDOWS OFF)
  add_compile_options(-Wall -Wextra)
  option(SS_SANITIZE "Build the host build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
  if(SS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Debug)
  endif()
  find_package(JPEG REQUIRED)
  add_library(ss_libjpeg INTERFACE IMPORTED GLOBAL)
  target_link_libraries(ss_libjpeg INTERFACE JPEG::JPEG)
endif()

# GoogleTest from Debian's source package, built for whichever target this build is for.
set(SS_GTEST_SRC /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${SS_GTEST_SRC} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# One test program = one CTest test (Wine's start-up cost is per process).
# ss_add_test(NAME name SOURCES ... LIBS ... [TIMEOUT s] [GUI])
function(ss_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # A test sees the headers of its own folder.
  file(GLOB own_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(own_headers)
    ss_headers(${T_NAME} *.h)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# The headers a target offers: ss_headers(<target> <header or pattern>...), names relative to the current
# folder (or absolute), patterns such as *.h allowed. Code includes every header by its path from the
# repository root ("platform/core/Stream.h"), yet no target has the root on its include path: each target's
# headers are linked into the build folder's include/<target>/, under the same paths, and that folder is the
# target's include usage (public for a library, private for a program). So code sees only the headers of
# its own target and of what it links, and an include across the layers fails to build.
function(ss_headers target)
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  get_target_property(staged ${target} SS_HEADERS_STAGED)
  if(NOT staged)
    file(REMOVE_RECURSE ${stage}) # no header left over from an earlier list
    set_target_properties(${target} PROPERTIES SS_HEADERS_STAGED ON)
  endif()
  foreach(pattern IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH pattern BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    file(GLOB headers CONFIGURE_DEPENDS ${pattern})
    if(NOT headers)
      message(FATAL_ERROR "ss_headers(${target}): no header ${pattern}")
    endif()
    foreach(header IN LISTS headers)
      cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${SS_ROOT} OUTPUT_VARIABLE relative)
      cmake_path(GET relative PARENT_PATH folder)
      file(MAKE_DIRECTORY ${stage}/${folder})
      file(CREATE_LINK ${header} ${stage}/${relative} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${stage})
  elseif(type STREQUAL EXECUTABLE)
    target_include_directories(${target} PRIVATE ${stage})
  else()
    target_include_directories(${target} PUBLIC ${stage})
  endif()
endfunction()

# Portable library: builds for both targets. ss_portable_library(<name> <sources>... [HEADERS <header>...])
function(ss_portable_library name)
  cmake_parse_arguments(L "" "" "HEADERS" ${ARGN})
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  ss_headers(${name} ${L_HEADERS})
endfunction()

# Adds every direct subfolder that has a CMakeLists.txt, so a new module needs no edit here.
macro(ss_add_subdirs)
  file(GLOB _ss_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _ss_children)
  foreach(_ss_child IN LISTS _ss_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_ss_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_ss_child}/CMakeLists.txt)
      add_subdirectory(${_ss_child})
    endif()
  endforeach()
endmacro()

# An executable that travels inside every setup program (Install.exe): optimised for size as one whole
# at link time, symbols stripped, the quiet terminate handler in place of the one that links the name
# demangler, one-thread versions of the run time's locks in place of the POSIX thread layer, the
# standard library's error reports without its second string implementation, the C++ exception
# personality answering for the C one that the whole-program step hands out (CxxPersonality.cpp) and, on
# 32-bit, a search of the program's one frame table in place of the run time's registry
# (OneFrameTable.cpp). The link map beside it (<name>.map) says where the bytes come from (scripts/bench
# size). It links with its own linker script, the smallest sections merged into their neighbours
# (MergedSections.cmake), and without the start-up's pseudo-relocation pass. The whole-program step runs
# as one partition: split into several, GCC 12 for MinGW stops with an internal error.
if(SS_WINDOWS)
  include(${SS_ROOT}/cmake/MergedSections.cmake)
  set(SS_MERGED_SECTIONS_SCRIPT ${CMAKE_BINARY_DIR}/generated/merged-sections.ld)
  ss_merged_sections_script(${SS_MERGED_SECTIONS_SCRIPT})
endif()
function(ss_small_executable target)
  if(SS_WINDOWS)
    target_sources(${target} PRIVATE ${SS_ROOT}/platform/system/QuietTerminate.cpp
                                      ${SS_ROOT}/platform/system/OneThreadRuntime.cpp
                                      ${SS_ROOT}/platform/system/StandardLibraryErrors.cpp
                                      ${SS_ROOT}/platform/system/NoPseudoRelocations.cpp
                                      ${SS_ROOT}/platform/system/CxxPersonality.cpp)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      target_sources(${target} PRIVATE ${SS_ROOT}/platform/system/OneFrameTable.cpp)
      target_link_libraries(${target} PRIVATE ss_unwind)
    endif()
    target_link_options(${target} PRIVATE -flto -flto-partition=one -s -Wl,-T,${SS_MERGED_SECTIONS_SCRIPT}
                        -Wl,-Map,$<TARGET_FILE_DIR:${target}>/${target}.map)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SS_MERGED_SECTIONS_SCRIPT})
  endif()
endfunction()
