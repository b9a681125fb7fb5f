# What `cmake --install` and the package put where (GNUInstallDirs):
#   bin/                 the programs
#   share/velmora/       the user guides velmora.html (Chinese) and velmora.en.html,
#                        the demo catalogue Velmora.wt and its wind-farm layout
#   share/ostrel/        the default program settings ostrel.INI
#   share/applications, share/icons/hicolor, share/mime/packages,
#   share/metainfo, share/man/man1   the desktop integration (packaging/)
# The programs find their data under <prefix>/share from their own
# directory, so the data directory must keep its place relative to bin/.

file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
if(TARGET vesklib)
  target_compile_definitions(vesklib PRIVATE VESK_DATA_DIR_FROM_PROGRAM_DIR="${data_from_bin}")
endif()

foreach(program velmora velmora-cli ostrel ostrel-cli calcclient-sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(TARGET velmora)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/user-guide.html
          DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora RENAME velmora.html)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/user-guide.en.html
          DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora RENAME velmora.en.html)
endif()
if(TARGET demo_catalogue)
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Velmora.wt
                ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Velmora-demo.wtl
          DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
endif()
if(TARGET ostrel)
  install(FILES ${CMAKE_SOURCE_DIR}/data/ostrel.INI DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrel)
endif()
