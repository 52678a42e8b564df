# The three built-in fonts, embedded like the files under assets/ and reached through find_asset
# under assets/fonts/. No font file is committed: DotGothic16 comes from Debian's fonts-dotgothic16;
# Jersey 15 and Rubik Light are fetched once into the build tree with `npm pack` of their pinned
# @expo-google-fonts packages and checked against the SHA-256 sums below. Runs at configure time,
# before cmake/assets.cmake, which takes KELVANE_BUILD_ASSETS.
set(KELVANE_FONT_DIR ${PROJECT_BINARY_DIR}/fonts)
set(KELVANE_BUILD_ASSETS "")

# kelvane_build_asset(PATH FILE): embeds FILE (anywhere) under the asset path PATH.
macro(kelvane_build_asset path file)
  list(APPEND KELVANE_BUILD_ASSETS ${path})
  set(KELVANE_ASSET_SOURCE_${path} ${file})
endmacro()

# kelvane_npm_font(PACKAGE VERSION MEMBER SHA256): MEMBER of the package's tarball, fetched only
# when the build tree does not already hold a file with the pinned sum.
function(kelvane_npm_font package version member sha256)
  get_filename_component(name ${member} NAME)
  set(out ${KELVANE_FONT_DIR}/${name})
  set(have "")
  if(EXISTS ${out})
    file(SHA256 ${out} have)
  endif()
  if(NOT have STREQUAL sha256)
    find_program(KELVANE_NPM npm)
    if(NOT KELVANE_NPM)
      message(FATAL_ERROR "could not fetch the font package ${package}@${version}: npm is missing (scripts/deps installs it)")
    endif()
    set(work ${KELVANE_FONT_DIR}/fetch-${name})
    file(REMOVE_RECURSE ${work})
    file(MAKE_DIRECTORY ${work})
    message(STATUS "Fetching the font package ${package}@${version}")
    execute_process(
      COMMAND ${KELVANE_NPM} pack ${package}@${version} --loglevel=error
      WORKING_DIRECTORY ${work}
      RESULT_VARIABLE status
      OUTPUT_QUIET
      ERROR_VARIABLE errors
      ERROR_STRIP_TRAILING_WHITESPACE)
    file(GLOB tarball ${work}/*.tgz)
    if(NOT status EQUAL 0 OR NOT tarball)
      message(FATAL_ERROR "could not fetch the font package ${package}@${version}: ${errors}")
    endif()
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${work} PATTERNS package/${member})
    if(NOT EXISTS ${work}/package/${member})
      message(FATAL_ERROR "the font package ${package}@${version} has no ${member}")
    endif()
    file(SHA256 ${work}/package/${member} got)
    if(NOT got STREQUAL sha256)
      message(FATAL_ERROR "the font package ${package}@${version} holds ${member} with SHA-256 ${got}, not the pinned ${sha256}")
    endif()
    file(COPY_FILE ${work}/package/${member} ${out})
    file(REMOVE_RECURSE ${work})
  endif()
  kelvane_build_asset(assets/fonts/${name} ${out})
  set(KELVANE_BUILD_ASSETS ${KELVANE_BUILD_ASSETS} PARENT_SCOPE)
  set(KELVANE_ASSET_SOURCE_assets/fonts/${name} ${out} PARENT_SCOPE)
endfunction()

set(dot_gothic /usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf)
if(NOT EXISTS ${dot_gothic})
  message(FATAL_ERROR "${dot_gothic} is missing: it comes with the Debian package fonts-dotgothic16 (scripts/deps installs it)")
endif()
kelvane_build_asset(assets/fonts/DotGothic16-Regular.ttf ${dot_gothic})

kelvane_npm_font(@expo-google-fonts/jersey-15 0.4.1 400Regular/Jersey15_400Regular.ttf
                 ea9bc13a7c7412d3a9bb3e22cddf8b81c33b68599cb644f9fe79978655fa4afe)
kelvane_npm_font(@expo-google-fonts/rubik 0.4.2 300Light/Rubik_300Light.ttf
                 0166a843b2704b797842abc712f1c2a00d3c2ea429ef86a6bf300b25f76cb6d3)
