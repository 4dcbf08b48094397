# cmake -DJAVA=... -DARCHIVE=... -DLAUNCH="<VM options;class>" -DWORK=dir -DASSETS=dir -P make-archive.cmake
#
# Runs the Java launch headless for a few frames with -XX:ArchiveClassesAtExit
# and keeps the archive the VM writes at its exit. The VM writes into a
# temporary file that replaces ARCHIVE only once the run succeeded: a VM that
# maps a partly written archive crashes. A failed run leaves no archive (the
# launch then starts without one) and says where its log is; the build goes on.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(partial ${ARCHIVE}.partial)
file(REMOVE ${partial} ${ARCHIVE})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{PEL_ASSET_ROOT} ${ASSETS})
execute_process(
  COMMAND ${JAVA} -XX:ArchiveClassesAtExit=${partial} ${LAUNCH}
    --headless --unpaced --frames=30 --ad-delay-ms=0 --data-dir=${WORK}/data --gallery=${WORK}/photos
  RESULT_VARIABLE rc
  OUTPUT_FILE ${WORK}/run.log
  ERROR_FILE ${WORK}/run.log
  TIMEOUT 120)
set(size 0)
if(rc EQUAL 0 AND EXISTS ${partial})
  file(SIZE ${partial} size)
endif()
if(rc EQUAL 0 AND size GREATER 0)
  file(RENAME ${partial} ${ARCHIVE})
else()
  file(REMOVE ${partial})
  message(STATUS "The Java launch's class-data archive was not made (exit ${rc}; log: ${WORK}/run.log); "
    "the launch starts without it.")
endif()
