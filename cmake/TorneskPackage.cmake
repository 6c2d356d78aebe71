# The Debian package that scripts/package.sh makes: CPack's DEB generator over
# the install rules, installed under /usr, its dependencies read from the
# programs by dpkg-shlibdeps. The desktop's caches (MIME types, menu entries,
# icons) are brought up to date by those packages' own dpkg triggers, so the
# package needs no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tornesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tornesk)
set(CPACK_PACKAGE_CONTACT "Tornesk maintainers <maintainers@tornesk.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the 3-D scans of a stereo-vision camera")
# Lines of at most 80 characters: the control file keeps them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tornesk shows what a stereo-vision camera measured: a point file with its"
  "edge list, triangle list and camera picture, as points, edges and textured"
  "or shaded triangles. A second scan can be aligned with the first by hand"
  "and the alignment saved as a 4 x 4 matrix."
  "."
  "The batch command tornesk-export prints summaries, writes the viewer's"
  "exports (VRML 2.0, Rhino command lists, RAW triangles) and draws pictures"
  "of the scene offscreen, without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tornesk.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
