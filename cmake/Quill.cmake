# Shared build helpers.
#
# Two layers of libraries, each with its own precompiled header:
#  - headless libraries (the record model and the numeric kernels) link Qt
#    Core, Gui and Xml only;
#  - widget libraries (panes, dialogs, the application) add Widgets; the
#    ones that print name Qt5::PrintSupport in their LIBS.
# Each target gets the Qt module definitions from the modules it links, so a
# precompiled header is reused only by targets of its own layer. The widget
# header is built with the definitions of Core, Gui, Xml and Widgets; a
# target linking more modules (PrintSupport, Test) still reuses it, because
# those extra definitions appear nowhere in the precompiled headers.
add_compile_definitions(QT_DEPRECATED_WARNINGS QT_NO_FOREACH)
set(QUILL_HEADLESS_QT_LIBS Qt5::Core Qt5::Gui Qt5::Xml)
set(QUILL_QT_LIBS ${QUILL_HEADLESS_QT_LIBS} Qt5::Widgets)

add_library(quill_pch_headless OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(quill_pch_headless PRIVATE ${QUILL_HEADLESS_QT_LIBS})
target_precompile_headers(quill_pch_headless PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtXml/QtXml>)

add_library(quill_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(quill_pch PRIVATE ${QUILL_HEADLESS_QT_LIBS} Qt5::Widgets)
target_precompile_headers(quill_pch PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtXml/QtXml>)
# They hold no class of their own: nothing for moc to do.
set_target_properties(quill_pch_headless quill_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

# quill_use_pch(target [HEADLESS]) : reuses the widget layer's precompiled
# header, or the headless one.
function(quill_use_pch target)
  cmake_parse_arguments(QP "HEADLESS" "" "" ${ARGN})
  if(QP_HEADLESS)
    target_precompile_headers(${target} REUSE_FROM quill_pch_headless)
  else()
    target_precompile_headers(${target} REUSE_FROM quill_pch)
  endif()
  # A header that no longer matches the target's flags is reported, not
  # silently parsed again in every file.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Winvalid-pch)
  # moc's unit of the target's headers includes those headers only, which
  # compile on their own (quill_check_headers): parsing the whole toolkit's
  # precompiled header for it costs seconds, compiling it alone a fraction.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# quill_check_headers(target LIBS lib... HEADERS header...) : builds one unit
# per header that includes that header alone, without a precompiled header,
# with the include folders and definitions of the libraries given (those of
# the library owning the headers). A header that uses a name it does not
# include fails the build. Only the parse matters: the units are compiled
# without optimisation, debug information or sanitizers. Part of the test
# build only: a build of the program alone does not pay for it.
function(quill_check_headers target)
  if(NOT QUILL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(QH "" "" "LIBS;HEADERS" ${ARGN})
  set(_units)
  foreach(_header ${QH_HEADERS})
    get_filename_component(_name ${_header} NAME_WE)
    set(_unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_headers/${_name}_h.cpp)
    file(CONFIGURE OUTPUT ${_unit} CONTENT "#include \"${_header}\"\n")
    list(APPEND _units ${_unit})
  endforeach()
  if(NOT _units)
    return()
  endif()
  add_library(${target}_headers OBJECT ${_units})
  set_target_properties(${target}_headers PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_include_directories(${target}_headers PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target}_headers PRIVATE ${QH_LIBS})
  target_compile_options(${target}_headers PRIVATE -O0 -g0 -fno-sanitize=all -Wall -Wextra)
endfunction()

# quill_library(name [HEADLESS] LIBS ...) : a static library of
# every source in the folder. By default a widget-layer library (Qt Core,
# Gui, Xml and Widgets; a library that prints adds Qt5::PrintSupport to
# LIBS); HEADLESS makes it a model-layer library that links Core, Gui and Xml
# only and may include no widget header.
function(quill_library name)
  cmake_parse_arguments(QL "HEADLESS" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${_src})
  # Ninja does not rerun moc when a glob brings a new header into an existing
  # build: when the file list changes, drop moc's stamp so that it runs again.
  string(SHA1 _list_hash "${_src}")
  if(NOT "${_list_hash}" STREQUAL "${QUILL_SOURCES_${name}}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    set(QUILL_SOURCES_${name} "${_list_hash}" CACHE INTERNAL "")
  endif()
  # Headers of dialogs include their generated forms, so whoever includes
  # them needs the folder uic writes the forms to.
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
                             ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
  if(QL_HEADLESS)
    target_link_libraries(${name} PUBLIC ${QUILL_HEADLESS_QT_LIBS} ${QL_LIBS})
    quill_use_pch(${name} HEADLESS)
  else()
    target_link_libraries(${name} PUBLIC ${QUILL_QT_LIBS} ${QL_LIBS})
    quill_use_pch(${name})
  endif()
  set(_headers ${_src})
  list(FILTER _headers INCLUDE REGEX "\\.h$")
  quill_check_headers(${name} LIBS ${name} HEADERS ${_headers})
endfunction()

# quill_check_headless(target) : fails the configure step when the target,
# through any of its links, reaches Qt Widgets or Qt PrintSupport.
function(quill_check_headless target)
  set(_seen)
  set(_todo ${target})
  set(_qt)
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t MATCHES "^Qt5::")
      list(APPEND _qt ${_t})
    endif()
    get_target_property(_type ${_t} TYPE)
    set(_links)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY" AND NOT _t MATCHES "^Qt5::")
      get_target_property(_direct ${_t} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    if(NOT _t MATCHES "^Qt5::")
      get_target_property(_iface ${_t} INTERFACE_LINK_LIBRARIES)
      if(_iface)
        list(APPEND _links ${_iface})
      endif()
    endif()
    foreach(_l ${_links})
      # Generator expressions such as $<LINK_ONLY:x> name a target too.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
      list(APPEND _todo ${_l})
    endforeach()
  endwhile()
  list(SORT _qt)
  message(STATUS "${target} links Qt modules: ${_qt}")
  foreach(_bad Qt5::Widgets Qt5::PrintSupport)
    if(_bad IN_LIST _qt)
      message(FATAL_ERROR "${target} must not link ${_bad}: it is a headless library")
    endif()
  endforeach()
endfunction()

# quill_run_headless(test...) : the tests run with no platform plugin and
# no display in their environment, whatever the caller's environment names,
# so a test that reached for a window would fail rather than pass offscreen.
function(quill_run_headless)
  set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT_MODIFICATION
    "QT_QPA_PLATFORM=unset:;DISPLAY=unset:;WAYLAND_DISPLAY=unset:")
endfunction()

# quill_tests([HEADLESS] LIBS ... [ONLY name...]) : one Qt Test executable per
# tst_*.cpp in the folder (or per named one), each registered with CTest.
# By default a program of the widget
# layer, run offscreen; HEADLESS makes each a program of the headless
# libraries only (checked at configure), run under a QCoreApplication with
# no platform plugin and no display.
function(quill_tests)
  cmake_parse_arguments(QT "HEADLESS" "" "LIBS;EXTRA;ONLY" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    if(QT_ONLY AND NOT _name IN_LIST QT_ONLY)
      continue()
    endif()
    add_executable(${_name} ${_t} ${QT_EXTRA})
    target_compile_definitions(${_name} PRIVATE
      QUILL_TESTDATA="${PROJECT_SOURCE_DIR}/tests/data"
      QUILL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${_name} COMMAND ${_name})
    set_tests_properties(${_name} PROPERTIES TIMEOUT 300)
    if(QT_HEADLESS)
      target_link_libraries(${_name} PRIVATE quill_testsupport_core ${QT_LIBS} Qt5::Test)
      quill_use_pch(${_name} HEADLESS)
      quill_check_headless(${_name})
      quill_run_headless(${_name})
    else()
      target_link_libraries(${_name} PRIVATE quill_testsupport ${QT_LIBS} Qt5::Test)
      quill_use_pch(${_name})
      set_tests_properties(${_name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endforeach()
endfunction()

# quill_check_widget_includes(DIRS dir... [EXCLUDE dir...]) : fails the
# configure step when a source or header under the folders (outside the
# excluded ones) includes a header of Qt Widgets or Qt PrintSupport, or a
# generated form (ui_*.h). Keeps the headless libraries free of widget code
# even where a header would happen to be reachable.
function(quill_check_widget_includes)
  cmake_parse_arguments(QC "" "" "DIRS;EXCLUDE" ${ARGN})
  set(_widget_headers)
  foreach(_module Widgets PrintSupport)
    get_target_property(_incs Qt5::${_module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(_inc ${_incs})
      if(_inc MATCHES "/Qt${_module}$")
        file(GLOB _headers RELATIVE ${_inc} ${_inc}/*)
        list(APPEND _widget_headers ${_headers})
      endif()
    endforeach()
  endforeach()
  set(_bad)
  foreach(_dir ${QC_DIRS})
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${_dir}/*.h ${_dir}/*.cpp)
    foreach(_file ${_files})
      set(_skip FALSE)
      foreach(_ex ${QC_EXCLUDE})
        string(FIND "${_file}" "${_ex}/" _at)
        if(_at EQUAL 0)
          set(_skip TRUE)
        endif()
      endforeach()
      if(_skip)
        continue()
      endif()
      file(STRINGS ${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(_line ${_lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" _name "${_line}")
        if(_name IN_LIST _widget_headers OR _name MATCHES "^(QtWidgets|QtPrintSupport)/"
           OR _name MATCHES "^ui_.*\\.h$")
          list(APPEND _bad "${_file}: ${_name}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(_bad)
    string(REPLACE ";" "\n  " _text "${_bad}")
    message(FATAL_ERROR "Widget headers included in a headless folder:\n  ${_text}")
  endif()
endfunction()
