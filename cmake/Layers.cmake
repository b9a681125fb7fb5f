# The layers of the tree and what each may use: one row per folder that
# holds a library or a program. USES names the project folders whose
# libraries the folder may link and whose headers it may include (what those
# use in turn comes with them); EXTERNAL names the outside libraries it may
# link directly (regular expressions over the link item). A folder's own
# sub-folders without a row (an executable's main.cpp, a gallery) belong to it.
#
# Read at configure time (CheckLayering.cmake: every link of every target)
# and by the layering_includes test (CheckIncludes.cmake: every #include).
# A new folder needs a row here before it configures.

macro(layer folder)
  cmake_parse_arguments(_layer "" "" "USES;EXTERNAL" ${ARGN})
  string(MAKE_C_IDENTIFIER "${folder}" _layer_key)
  list(APPEND LAYER_FOLDERS ${folder})
  set(LAYER_EXTERNAL_${_layer_key} ${_layer_EXTERNAL})
  set(LAYER_USES_${_layer_key} ${_layer_USES})
endmacro()

set(LAYER_FOLDERS "")
# Outside libraries any folder may link: the release number and the
# translations compiled into a program.
set(LAYER_EXTERNAL_ANY "^program_version$" "_translations$" "^Threads::Threads$")

# Standard library only (plus Eigen in calc): fuzzable, fast, no Qt.
layer(lib)
layer(catalogue/model USES lib)
layer(catalogue/calc USES catalogue/model EXTERNAL "^Eigen3::Eigen$")
layer(catalogue/print USES catalogue/calc)
layer(servermanager/core USES lib)
# The adapters of outside libraries, each the only one that links its library.
layer(catalogue/gis USES catalogue/calc EXTERNAL "[Gg][Dd][Aa][Ll]" "[Pp][Rr][Oo][Jj]")
layer(catalogue/optimise USES catalogue/calc EXTERNAL "glpk")

# Qt Core and Gui helpers shared by both programs.
layer(common/qt_text USES lib EXTERNAL "^Qt6::Core$")
layer(common/qt_language USES lib EXTERNAL "^Qt6::Core$")
layer(common/termination_signals EXTERNAL "^Qt6::Core$")
layer(common/chinese_fonts EXTERNAL "^Qt6::Gui$")
layer(common/language_menu USES common/qt_language EXTERNAL "^Qt6::Widgets$")
layer(translations EXTERNAL "^Qt6::")

# Velmora's adapters and document floor (Qt Core and Gui, no widgets).
layer(catalogue/print/qt USES catalogue/print common/qt_text common/chinese_fonts
      EXTERNAL "^Qt6::(Core|Gui|PrintSupport|Charts|Svg)$")
layer(catalogue/immission USES catalogue/calc common/qt_text EXTERNAL "^Qt6::Core$")
layer(catalogue/ui/file_messages USES lib common/qt_text EXTERNAL "^Qt6::Core$")
layer(catalogue/document
      USES catalogue/calc catalogue/immission catalogue/gis catalogue/optimise
           catalogue/ui/file_messages common/qt_text
      EXTERNAL "^Qt6::(Core|Gui)$")
layer(catalogue/cli
      USES catalogue/print/qt catalogue/immission catalogue/gis catalogue/optimise common/qt_text
           common/qt_language catalogue/ui/file_messages translations
      EXTERNAL "^Qt6::(Core|Gui|Widgets)$")

# Widgets.
layer(controls USES common/qt_text EXTERNAL "^Qt6::(Core|Gui|Widgets)$")
layer(catalogue/ui/pages
      USES catalogue/document catalogue/print/qt catalogue/ui/file_messages controls common/qt_text
      EXTERNAL "^Qt6::(Widgets|Charts)$")
layer(catalogue/ui
      USES catalogue/ui/pages catalogue/document catalogue/print/qt catalogue/immission catalogue/gis
           catalogue/optimise catalogue/ui/file_messages controls common/qt_text common/qt_language
           common/language_menu common/chinese_fonts common/termination_signals translations
      EXTERNAL "^Qt6::(Widgets|Charts|PrintSupport|Svg)$")

# Ostrel.
layer(servermanager/net USES servermanager/core common/qt_text common/termination_signals
      EXTERNAL "^Qt6::(Core|Network)$")
layer(servermanager/ui USES servermanager/net controls common/qt_language common/language_menu
      common/chinese_fonts translations EXTERNAL "^Qt6::(Widgets|Network)$")
layer(servermanager/sim USES servermanager/core servermanager/net common/qt_language translations
      EXTERNAL "^Qt6::(Core|Network)$")
layer(servermanager/cli USES servermanager/net common/qt_language translations
      EXTERNAL "^Qt6::(Core|Network)$")

# Shipped files, no code.
layer(data)
layer(packaging)

# layer_closure(FOLDER OUT): the folders FOLDER may use, directly or through
# the folders it uses, FOLDER itself included.
function(layer_closure folder out)
  set(seen "")
  set(queue ${folder})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    string(MAKE_C_IDENTIFIER "${current}" key)
    list(APPEND queue ${LAYER_USES_${key}})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# layer_of(PATH OUT): the folder of the table that PATH (relative to the
# source root) lies in: the longest row that is a prefix of it, or empty.
function(layer_of path out)
  set(best "")
  foreach(folder IN LISTS LAYER_FOLDERS)
    string(LENGTH "${folder}" length)
    string(FIND "${path}/" "${folder}/" at)
    if(at EQUAL 0)
      string(LENGTH "${best}" best_length)
      if(length GREATER best_length)
        set(best ${folder})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()
