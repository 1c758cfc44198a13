# cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin -DLIBDIR=lib -DDATADIR=share -P check_install.cmake
# Installs BUILD_DIR into PREFIX, then checks the layout, the RUNPATH of the programs, that the
# installed programs start and find the installed library, and the desktop and MIME files.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

foreach(file IN ITEMS
        ${BINDIR}/kolvware
        ${BINDIR}/kolvware-cli
        ${LIBDIR}/libvistrap15.so.15.0.0
        ${LIBDIR}/libvistrap15.so.15
        ${LIBDIR}/libvistrap15.so
        ${DATADIR}/applications/kolvware.desktop
        ${DATADIR}/mime/packages/kolvware.xml
        ${DATADIR}/icons/hicolor/scalable/apps/kolvware.svg
        ${DATADIR}/icons/hicolor/scalable/mimetypes/application-x-kolvware.svg
        "${DATADIR}/kolvware/templates/standard template.kvl")
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The capture library is versioned: the file carries the full version, the name the program
# loads (its soname) the major one, and the plain name is the link a developer builds against.
foreach(link IN ITEMS libvistrap15.so.15 libvistrap15.so)
    if(NOT IS_SYMLINK "${PREFIX}/${LIBDIR}/${link}")
        message(FATAL_ERROR "${LIBDIR}/${link} is not a symbolic link")
    endif()
endforeach()
file(READ_SYMLINK "${PREFIX}/${LIBDIR}/libvistrap15.so.15" target)
if(NOT target STREQUAL "libvistrap15.so.15.0.0")
    message(FATAL_ERROR "libvistrap15.so.15 points to '${target}'")
endif()
run(readelf -d "${PREFIX}/${LIBDIR}/libvistrap15.so.15.0.0")
if(NOT out MATCHES "\\(SONAME\\)[^\n]*\\[libvistrap15\\.so\\.15\\]")
    message(FATAL_ERROR "libvistrap15 has no SONAME libvistrap15.so.15:\n${out}")
endif()

# The program finds the capture library relative to itself, never in the build tree.
file(RELATIVE_PATH bin_to_lib "/${BINDIR}" "/${LIBDIR}")
run(readelf -d "${PREFIX}/${BINDIR}/kolvware")
if(NOT out MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN/${bin_to_lib}\\]")
    message(FATAL_ERROR "kolvware has no RUNPATH $ORIGIN/${bin_to_lib}:\n${out}")
endif()
string(FIND "${out}" "${BUILD_DIR}" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "kolvware still points into the build tree:\n${out}")
endif()
# Where the program uses the capture library, it loads the installed copy by its soname.
string(FIND "${out}" "[libvistrap15.so.15]" needs_capture)
run(ldd "${PREFIX}/${BINDIR}/kolvware")
string(FIND "${out}" "libvistrap15.so" loads_capture)
if(NOT needs_capture EQUAL -1 AND loads_capture EQUAL -1)
    message(FATAL_ERROR "ldd does not list libvistrap15.so.15:\n${out}")
endif()
string(FIND "${out}" "libvistrap15.so.15 => ${PREFIX}/${BINDIR}/${bin_to_lib}/libvistrap15.so.15"
       at)
if(NOT loads_capture EQUAL -1 AND at EQUAL -1)
    message(FATAL_ERROR "kolvware does not load the installed libvistrap15.so.15:\n${out}")
endif()

# The command line draws without Qt Widgets, so it needs neither them nor the capture library.
run(ldd "${PREFIX}/${BINDIR}/kolvware-cli")
if(out MATCHES "libQt6Widgets|libvistrap15")
    message(FATAL_ERROR "kolvware-cli loads Qt Widgets or the capture library:\n${out}")
endif()

# Both installed programs start.
run("${PREFIX}/${BINDIR}/kolvware" --help)
run("${PREFIX}/${BINDIR}/kolvware-cli" calc --type SRB --temp 22 --hours 24)
if(NOT out STREQUAL " 23.2 M cfu/ml\n")
    message(FATAL_ERROR "installed kolvware-cli printed '${out}'")
endif()

# The installed CLI finds the installed standard template from any folder, with an empty data
# folder, by default and by name.
set(home "${PREFIX}-home")
file(REMOVE_RECURSE "${home}")
file(MAKE_DIRECTORY "${home}")
foreach(template IN ITEMS "" "--template=standard template.kvl")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} --unset=XDG_DATA_HOME
                            "${PREFIX}/${BINDIR}/kolvware-cli" report rtf "${DATA_FILE}" --all
                            ${template}
                    WORKING_DIRECTORY "${home}" RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT result EQUAL 0 OR NOT out MATCHES "^{\\\\rtf1")
        message(FATAL_ERROR "installed kolvware-cli report rtf ${template} failed (${result}):\n${err}")
    endif()
endforeach()

# The desktop entry and the MIME package are valid where the tools to check them are present.
find_program(desktop_file_validate desktop-file-validate)
if(desktop_file_validate)
    run(${desktop_file_validate} "${PREFIX}/${DATADIR}/applications/kolvware.desktop")
endif()
find_program(update_mime_database update-mime-database)
if(update_mime_database)
    set(mime "${PREFIX}-mime")
    file(REMOVE_RECURSE "${mime}")
    file(COPY "${PREFIX}/${DATADIR}/mime/packages" DESTINATION "${mime}")
    run(${update_mime_database} "${mime}")
    file(STRINGS "${mime}/globs2" globs REGEX "^[0-9]+:application/x-kolvware:\\*\\.kv5$")
    file(STRINGS "${mime}/magic" magic REGEX "~<KOLVWAREV5>")
    if(NOT globs OR NOT magic)
        message(FATAL_ERROR "the MIME package does not describe .kv5 files")
    endif()
endif()
