# The JDK of the JNI bridge and the Android host's Java side. FindJNI and
# FindJava look at JAVA_HOME first; without it, the JDK is the one whose
# javac is on PATH, as scripts/ find it (Debian's /usr/bin/javac is a link
# into the JDK's bin/), so a plain `cmake -S . -B build` needs nothing set.
# Its own setting wins: a JAVA_HOME given is taken as it stands.
if("$ENV{JAVA_HOME}" STREQUAL "")
  find_program(VELMORA_JAVAC javac)
  if(VELMORA_JAVAC)
    file(REAL_PATH "${VELMORA_JAVAC}" javac_file)
    get_filename_component(jdk_bin "${javac_file}" DIRECTORY)
    get_filename_component(jdk "${jdk_bin}" DIRECTORY)
    set(ENV{JAVA_HOME} "${jdk}")
    message(STATUS "JDK: ${jdk} (the javac on PATH; set JAVA_HOME for another)")
  endif()
endif()

# Where no JDK was found: the one command that installs it.
set(VELMORA_NO_JDK "no JDK found. scripts/test installs one (openjdk-17-jdk-headless); \
or set JAVA_HOME to a JDK, or configure with -DVELMORA_JNI=OFF to leave")
