# The layer graph, checked on the link graph at configure time:
# 1. every folder of the build has a row in cmake/Layers.cmake;
# 2. every target links only the libraries of its own folder and of the
#    folders its row uses (directly or through them), and the outside
#    libraries its row names;
# 3. the layers that must stay free of Qt reach no Qt target, directly or
#    through another library.
# The includes are checked against the same table by the test
# layering_includes (cmake/CheckIncludes.cmake).

include(Layers)

foreach(folder IN LISTS PROJECT_FOLDERS)
  if(NOT folder IN_LIST LAYER_FOLDERS)
    message(FATAL_ERROR "${folder} has no row in cmake/Layers.cmake: say what it may use")
  endif()
endforeach()

# The folder (a row of the table) a target was defined in.
function(target_layer target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${dir})
  layer_of("${relative}" folder)
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

function(check_target_links target)
  target_layer(${target} folder)
  if(folder STREQUAL "")
    return()  # tests, benchmarks, fuzzers: they may link what they test
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" key)
  layer_closure(${folder} allowed)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    # ::@(...) marks items added from another directory (apply_project_options).
    if(NOT link OR link MATCHES "NOTFOUND$" OR link MATCHES "^::@"
       OR link MATCHES "^project_(warnings|qt_hygiene|hardening)$")
      continue()
    endif()
    # $<LINK_ONLY:x> and similar wrappers of one item.
    if(link MATCHES "^\\$<[A-Z_]+:([^>]+)>$")
      set(link ${CMAKE_MATCH_1})
    endif()
    if(TARGET ${link})
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        target_layer(${link} used)
        if(NOT used STREQUAL "" AND NOT used IN_LIST allowed)
          message(FATAL_ERROR "${target} (${folder}) links ${link} (${used}), "
                              "which its row in cmake/Layers.cmake does not use")
        endif()
        continue()
      endif()
    endif()
    set(known FALSE)
    foreach(pattern IN LISTS LAYER_EXTERNAL_${key} LAYER_EXTERNAL_ANY)
      if(link MATCHES "${pattern}")
        set(known TRUE)
      endif()
    endforeach()
    if(NOT known)
      message(FATAL_ERROR "${target} (${folder}) links ${link}, "
                          "which its row in cmake/Layers.cmake does not name")
    endif()
  endforeach()
endfunction()

project_code_targets(${CMAKE_SOURCE_DIR} code_targets)
foreach(target IN LISTS code_targets)
  check_target_links(${target})
endforeach()

set(QT_FREE_TARGETS vesklib catalogue_model catalogue_calc catalogue_print servermanager_core
                    catalogue_gis catalogue_optimise)

function(collect_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(dep IN LISTS direct interface)
      if(dep AND NOT dep MATCHES "NOTFOUND$")
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

foreach(target IN LISTS QT_FREE_TARGETS)
  if(TARGET ${target})
    collect_link_closure(${target} closure)
    foreach(dep IN LISTS closure)
      if(dep MATCHES "^Qt6?::")
        message(FATAL_ERROR "${target} must not depend on Qt, but reaches ${dep}")
      endif()
    endforeach()
  endif()
endforeach()

if(BUILD_TESTING)
  # The checks of .clang-tidy where clang-tidy is installed (the test list
  # of scripts/bootstrap.sh has it).
  find_program(CLANG_TIDY_PROGRAM clang-tidy)
  if(CLANG_TIDY_PROGRAM)
    add_test(NAME clang_tidy
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/clang-tidy-check.sh ${CLANG_TIDY_PROGRAM}
                     ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
    set_tests_properties(clang_tidy PROPERTIES TIMEOUT 600)
  endif()
  add_test(NAME layering_includes
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake)
endif()
