# Shared build helpers.
#
# Every target compiles with the same Qt module definitions, so that one
# precompiled header (built once by quill_pch) serves all of them.
add_compile_definitions(QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_XML_LIB
                        QT_PRINTSUPPORT_LIB QT_TESTLIB_LIB
                        QT_DEPRECATED_WARNINGS QT_NO_FOREACH)
set(QUILL_QT_LIBS Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Xml Qt5::PrintSupport)

add_library(quill_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(quill_pch PRIVATE ${QUILL_QT_LIBS})
target_precompile_headers(quill_pch PRIVATE
  <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtXml/QtXml>)

function(quill_use_pch target)
  target_precompile_headers(${target} REUSE_FROM quill_pch)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# quill_library(name DIR) : a static library of every source in the folder.
function(quill_library name)
  cmake_parse_arguments(QL "" "" "LIBS" ${ARGN})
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
  target_link_libraries(${name} PUBLIC ${QUILL_QT_LIBS} ${QL_LIBS})
  quill_use_pch(${name})
endfunction()

# quill_tests(LIBS ...) : one Qt Test executable per tst_*.cpp in the folder,
# each registered with CTest.
function(quill_tests)
  cmake_parse_arguments(QT "" "" "LIBS;EXTRA" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    add_executable(${_name} ${_t} ${QT_EXTRA})
    target_link_libraries(${_name} PRIVATE quill_testsupport ${QT_LIBS} Qt5::Test)
    target_compile_definitions(${_name} PRIVATE
      QUILL_TESTDATA="${PROJECT_SOURCE_DIR}/tests/data"
      QUILL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    quill_use_pch(${_name})
    add_test(NAME ${_name} COMMAND ${_name})
    set_tests_properties(${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  endforeach()
endfunction()
