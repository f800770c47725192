# Each source folder is one library. Sources are the folder's *.cpp files;
# files ending in _test.cpp become one test program each, named folder/file_test.
# A file ending in _fuzz.cpp is a libFuzzer target (built only with VMD_FUZZ).
# Tests named in PLAIN_TESTS (file names without .cpp) run under GoogleTest's own main()
# instead of TEST_MAIN. SUBDIRS names subfolders whose sources belong to the same library.

function(vmd_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;TEST_MAIN;PLAIN_TESTS;SUBDIRS" ${ARGN})
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB _sub CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    list(APPEND _all ${_sub})
  endforeach()
  set(_lib_sources "")
  set(_tests "")
  foreach(f IN LISTS _all)
    if(f MATCHES "_test\\.cpp$")
      list(APPEND _tests ${f})
    elseif(f MATCHES "_fuzz\\.cpp$")
      # fuzz targets are added by vmd_fuzz_targets
    elseif(f MATCHES "(^|/)main\\.cpp$")
      # program entry points belong to the executable, not the library
    else()
      list(APPEND _lib_sources ${f})
    endif()
  endforeach()
  if(NOT _lib_sources)
    # A folder whose library has no sources yet adds nothing.
    return()
  endif()
  add_library(${name} STATIC ${_lib_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})

  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT ARG_TEST_MAIN)
    set(ARG_TEST_MAIN GTest::gtest_main)
  endif()
  foreach(t IN LISTS _tests)
    get_filename_component(_base ${t} NAME_WE)
    set(_target ${_folder}_${_base})
    add_executable(${_target} ${t})
    set(_main ${ARG_TEST_MAIN})
    if(_base IN_LIST ARG_PLAIN_TESTS)
      set(_main GTest::gtest_main)
    endif()
    target_link_libraries(${_target} PRIVATE ${name} ${ARG_TEST_DEPS} ${_main} GTest::gtest GTest::gmock)
    # A test that scans with SANE's `test` backend gets what keeps that backend from
    # hanging (src/testsupport/sane_reader_left_to_end.cpp).
    file(STRINGS ${t} _scans REGEX "testsupport/test_scanners\\.h")
    if(_scans)
      target_link_libraries(${_target} PRIVATE vmd_sane_test_backend)
    endif()
    target_compile_definitions(${_target} PRIVATE
      VMD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      VMD_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(${_target} TEST_PREFIX "${_folder}/${_base}." DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${_folder})
  endforeach()

  if(VMD_FUZZ)
    file(GLOB _fuzz CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
    foreach(fz IN LISTS _fuzz)
      get_filename_component(_base ${fz} NAME_WE)
      add_executable(${_folder}_${_base} ${fz})
      target_compile_options(${_folder}_${_base} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_options(${_folder}_${_base} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_libraries(${_folder}_${_base} PRIVATE ${name})
    endforeach()
  endif()
endfunction()
