# The programs find their assets beside themselves, so all of it goes into one folder, with links in bin.
include(GNUInstallDirs)
set(home lib/lunaveil)

install(TARGETS lunaveil lunaveil-server DESTINATION ${home})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets DESTINATION ${home} PATTERN ".*" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/assets/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
    RENAME lunaveil.png)
install(FILES docs/licences.md TYPE DOC)

# This runs at install time, when --prefix is known.
install(CODE "
    get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    configure_file(\"${PROJECT_SOURCE_DIR}/cmake/lunaveil.desktop.in\"
        \"\$ENV{DESTDIR}\${prefix}/${CMAKE_INSTALL_DATADIR}/applications/lunaveil.desktop\" @ONLY)
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${prefix}/bin\")
    foreach(program lunaveil lunaveil-server)
        file(CREATE_LINK ../${home}/\${program} \"\$ENV{DESTDIR}\${prefix}/bin/\${program}\" SYMBOLIC)
    endforeach()")
