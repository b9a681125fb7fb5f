# Compiler settings for the project's own code.

add_compile_options(-Wall -Wextra -Werror -Wno-error=deprecated-declarations)
# GCC 12 reports false "may be used uninitialized" warnings inside
# std::variant and std::optional at -O2, and at -O3 false overlaps
# (-Wrestrict) in the library's string concatenation (a literal + a
# std::string, GCC bug 105329); they stay warnings, not errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-error=maybe-uninitialized)
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
  endif()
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

# The fuzz build instruments all code for coverage, so that the fuzzer is
# guided by the libraries' branches, not only the harnesses'.
if(BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
