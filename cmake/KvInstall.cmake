# Installation of the program under a prefix and the Debian package made from it.
#
#   cmake --install build --prefix /usr        (or DESTDIR=... for a staged tree)
#   cd build && cpack -G DEB                  (kasvolo_<version>_<arch>.deb)
#
# The layout is the one the program looks for (engine/storage/KVFolders.cpp): the program in
# <prefix>/bin, its shipped files in <prefix>/share/kasvolo beside it. The first start copies what
# the user needs from there into the user's own folders; nothing is written into the prefix at run
# time. The desktop gets the program's entry, icon, file types and software-centre data under
# <prefix>/share by the freedesktop.org rules. The folders are spelt out rather than taken from
# GNUInstallDirs: the program finds its files through exactly this bin/share pair.

set(KV_APP_ID nl.kasvolo.Kasvolo)
set(kv_share ${PROJECT_SOURCE_DIR}/share)

install(TARGETS kasvolo RUNTIME DESTINATION bin)
install(DIRECTORY ${kv_share}/kasvolo/ DESTINATION share/kasvolo PATTERN .gitkeep EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/kasvolo)
install(FILES ${kv_share}/applications/${KV_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${kv_share}/metainfo/${KV_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${kv_share}/mime/packages/${KV_APP_ID}.xml DESTINATION share/mime/packages)

# The icon is drawn once, as SVG; the fixed sizes of the icon theme are rendered from it.
set(kv_icon_svg ${kv_share}/icons/hicolor/scalable/apps/${KV_APP_ID}.svg)
install(FILES ${kv_icon_svg} DESTINATION share/icons/hicolor/scalable/apps)
find_program(KV_RSVG_CONVERT rsvg-convert REQUIRED)
set(kv_icon_pngs "")
foreach(size 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${KV_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${KV_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${kv_icon_svg}
    DEPENDS ${kv_icon_svg}
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND kv_icon_pngs ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(kasvolo_icons ALL DEPENDS ${kv_icon_pngs})

# The Debian package. Its dependencies are those of the shared libraries the program links
# (dpkg-shlibdeps), plus what it starts or loads by name: the desktop's opener of documents and
# web pages, the fonts its stored font names resolve to, Qt's platform plugins and Qt's Dutch
# texts. The desktop's caches (file types, icons, menu) are refreshed by the triggers of the
# packages that own them; the package needs no scripts of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kasvolo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Kasvolo)
set(CPACK_PACKAGE_CONTACT "Kasvolo <fouten@kasvolo.nl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bookkeeping for a private household (Dutch)")
# The control file's long description; its first line is the summary above.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Kasvolo keeps the books of a household: bank and savings accounts, loans,"
  "investments and the sources of income and expense are buttons on a"
  "worksheet, a transfer is booked by clicking two of them. It imports the"
  "statements of many banks, plans budgets and recurring transactions, and"
  "shows overviews and charts. Its user interface is in Dutch.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.kasvolo.nl/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded when a download runs, so the package tools do not see it among the libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcurl4 | libcurl4t64")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
