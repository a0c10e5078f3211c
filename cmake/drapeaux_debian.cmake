# The compiler and linker flags Debian builds its packages with (dpkg-buildflags, every
# hardening feature on): fortified functions, stack protector, read-only relocations bound at
# start, and debug information for the package's separate debug symbols. Left out of the
# sanitizer and fuzzing builds, which bring flags of their own.
option(ZADIMO_DRAPEAUX_DEBIAN "Build with Debian's flags from dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(ZADIMO_DRAPEAUX_DEBIAN AND DPKG_BUILDFLAGS AND NOT ZADIMO_SANITISEURS AND NOT ZADIMO_FUZZ)
  foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DPKG_BUILDFLAGS} --get ${variable}
        OUTPUT_VARIABLE drapeaux_${variable} OUTPUT_STRIP_TRAILING_WHITESPACE
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(drapeaux_${variable} UNIX_COMMAND "${drapeaux_${variable}}")
  endforeach()
  # These come after the build type's own flags: Debian's -O2, the level its packages are
  # built at, wins over the build type's optimisation level, as the compile lines show.
  add_compile_options(${drapeaux_CPPFLAGS} ${drapeaux_CXXFLAGS})
  add_link_options(${drapeaux_LDFLAGS})
endif()
