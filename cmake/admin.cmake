# KELVANE_ADMIN_HASH: the Argon2 hash (PHC string) of the admin passcode, fixed into the build.
# Empty builds a program without Admin. Debug-type builds default to the development hash (its
# passcode is written in the tests); a release build sets its own:
# -DKELVANE_ADMIN_HASH='$argon2id$v=19$m=19456,t=2,p=1$<salt>$<digest>'.
# The value reaches the code as a generated header rather than a -D definition: its "$" signs do
# not survive every generator's and shell's quoting.
set(KELVANE_ADMIN_DEVELOPMENT_HASH
    "$argon2id$v=19$m=19456,t=2,p=1$AzWKWpSjf4+aZJDVudKelA$DSCbhEOm/kq9o8ljPML2//FUAT1R+gO7oPO2QO++jfY")
# The development passcode is no secret, so a Release build has no Admin unless it is given a hash.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(admin_default "")
else()
  set(admin_default "${KELVANE_ADMIN_DEVELOPMENT_HASH}")
endif()
set(KELVANE_ADMIN_HASH "${admin_default}" CACHE STRING
    "Argon2 PHC string of the admin passcode (empty: no Admin)")

if(NOT KELVANE_ADMIN_HASH STREQUAL "" AND NOT KELVANE_ADMIN_HASH MATCHES
   "^\\$argon2(id|i|d)\\$(v=[0-9]+\\$)?m=[0-9]+,t=[0-9]+,p=[0-9]+\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$")
  message(FATAL_ERROR "KELVANE_ADMIN_HASH is not an Argon2 PHC string: ${KELVANE_ADMIN_HASH}")
endif()
if(KELVANE_ADMIN_HASH STREQUAL KELVANE_ADMIN_DEVELOPMENT_HASH AND CMAKE_BUILD_TYPE STREQUAL "Release")
  message(WARNING "KELVANE_ADMIN_HASH is the development hash, whose passcode is no secret: "
                  "set your own for a build that leaves this machine")
endif()

if(KELVANE_ADMIN_HASH STREQUAL "")
  set(KELVANE_ADMIN_HASH_LINE "// This build has no Admin.")
else()
  set(KELVANE_ADMIN_HASH_LINE "#define KELVANE_ADMIN_HASH \"${KELVANE_ADMIN_HASH}\"")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/admin_hash.h CONTENT
     "#pragma once\n// Generated from the build input KELVANE_ADMIN_HASH (cmake/admin.cmake).\n@KELVANE_ADMIN_HASH_LINE@\n"
     @ONLY)
