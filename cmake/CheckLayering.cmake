# The layers that must stay free of Qt, checked on the link graph at
# configure time: none of these targets may reach a Qt target, directly or
# through another library.

set(QT_FREE_TARGETS vesklib catalogue_model catalogue_calc catalogue_print catalogue_gis
    servermanager_core)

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

# GDAL (and PROJ through it) enters at catalogue_gis only: the calculation
# and the other layers below the command line and the windows never reach it.
foreach(target IN ITEMS vesklib catalogue_model catalogue_calc catalogue_print catalogue_immission
                        catalogue_document)
  if(TARGET ${target})
    collect_link_closure(${target} closure)
    foreach(dep IN LISTS closure)
      if(dep MATCHES "GDAL")
        message(FATAL_ERROR "${target} must not depend on GDAL, but reaches ${dep}")
      endif()
    endforeach()
  endif()
endforeach()
