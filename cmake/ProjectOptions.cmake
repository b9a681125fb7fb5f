# Compiler settings for the project's own code.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)

# project_warnings: the warnings every target of the project builds with, in
# one interface target. apply_project_options() (at the end of the top-level
# CMakeLists) links it into every target the project defines, so a new folder
# cannot forget it.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Werror -Wformat-security
                                                  -Wno-error=deprecated-declarations)
# GCC 12 reports false "may be used uninitialized" warnings inside
# std::variant and std::optional at -O2; they stay warnings, not errors. At
# -O3 it reports false overlaps (-Wrestrict) inside the standard library's
# own string concatenation (a literal + a std::string, GCC bug 105329, mended
# in GCC 13): nothing in our code to change, so GCC 12 does not check it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(project_warnings INTERFACE -Wno-error=maybe-uninitialized)
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(project_warnings INTERFACE -Wno-restrict)
  endif()
endif()

# project_qt_hygiene: Qt's macros for signals and slots only in their Q_
# form (no "emit", "signals", "slots" or "foreach" taken from the language's
# name space), and no silent conversion of a QString into a QUrl. (Implicit
# conversions of 8-bit literals into QString stay allowed: the code builds
# its texts from ASCII literals in hundreds of places, each of them right.)
add_library(project_qt_hygiene INTERFACE)
target_compile_definitions(project_qt_hygiene INTERFACE QT_NO_KEYWORDS QT_NO_URL_CAST_FROM_STRING)

# project_hardening: the distribution hardening of every build and of the
# package: checked buffer functions, stack protector and stack-clash probes,
# control-flow protection where the processor has it, and a read-only
# relocation table bound at start-up.
add_library(project_hardening INTERFACE)
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "HAVE${flag}" have_flag)
  check_cxx_compiler_flag(${flag} ${have_flag})
  if(${have_flag})
    target_compile_options(project_hardening INTERFACE ${flag})
  endif()
endforeach()
target_link_options(project_hardening INTERFACE LINKER:-z,relro,-z,now)
# _FORTIFY_SOURCE needs the optimiser (glibc warns without it, and the
# warning is an error here) and is redundant under the sanitizers, which
# check every access themselves. Level 3 needs __builtin_dynamic_object_size
# (GCC 12, clang 9); a compiler that defines a level of its own (Ubuntu's
# GCC defines 3) gets ours instead of a "redefined" warning.
if(NOT SANITIZE AND NOT BUILD_FUZZERS)
  check_cxx_source_compiles(
    "int main(int argc, char**) { char b[4]; return (int)__builtin_dynamic_object_size(b + argc, 0); }"
    HAVE_DYNAMIC_OBJECT_SIZE)
  if(HAVE_DYNAMIC_OBJECT_SIZE)
    set(fortify_level 3)
  else()
    set(fortify_level 2)
  endif()
  target_compile_options(project_hardening INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=${fortify_level}>)
endif()

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# project_library(NAME) - a static library of the current folder: every .cpp
# of the folder (not its sub-folders), with the folder's parent tree as the
# include root so that code includes "catalogue/model/turbine_info.h".
function(project_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# project_code_targets(DIR OUT) - every library and program defined in DIR
# and below it.
function(project_code_targets dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    project_code_targets(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# apply_project_options(DIR) - links the warnings, the Qt hygiene and the
# hardening into every library and program defined in DIR and below it
# (privately: they are how the project's own code compiles, not part of any
# interface).
function(apply_project_options dir)
  project_code_targets(${dir} targets)
  foreach(target IN LISTS targets)
    target_link_libraries(${target} PRIVATE project_warnings project_qt_hygiene project_hardening)
  endforeach()
endfunction()

# The fuzz build instruments all code for coverage, so that the fuzzer is
# guided by the libraries' branches, not only the harnesses'.
if(BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
